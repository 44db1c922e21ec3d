/*
 * Reports a problem at one map field, carrying the field's coordinate next to a fixed type code.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/worldmapcoordinate.h"

namespace quelm::input
{

class TGameActionReportMapBug : public TGameActionSimple
{
public:
    // The coordinate is held in a member of its own, so later changes to the caller's coordinate
    // do not reach this action.
    explicit TGameActionReportMapBug(const worldmap::TWorldMapCoordinate& Coordinate)
        : TGameActionSimple(GameActionReportMapBug), m_Coordinate(Coordinate)
    {
    }

    // The reference points into this action.
    const worldmap::TWorldMapCoordinate& getCoordinate() const { return m_Coordinate; }

private:
    worldmap::TWorldMapCoordinate m_Coordinate;
};

} // namespace quelm::input
