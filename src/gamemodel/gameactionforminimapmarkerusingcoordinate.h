/*
 * Shared base for minimap-marker actions that need only a map coordinate. Subclasses fix the type
 * code and the coordinate is kept as a value of its own.
 */
#pragma once

#include "gamemodel/igameaction.h"
#include "gamemodel/worldmapcoordinate.h"

namespace quelm::input
{

class TGameActionForMinimapMarkerUsingCoordinate : public IGameAction
{
public:
    // The coordinate is stored in a member of its own, so the caller's object may change or go
    // away afterwards.
    TGameActionForMinimapMarkerUsingCoordinate(std::int32_t Type,
                                               const worldmap::TWorldMapCoordinate& Coordinate)
        : m_Type(Type), m_Coordinate(Coordinate)
    {
    }

    std::int32_t getType() const override { return m_Type; }

    // Returns a reference into this action; it is valid only while the action lives.
    const worldmap::TWorldMapCoordinate& getCoordinate() const { return m_Coordinate; }

private:
    std::int32_t m_Type;
    worldmap::TWorldMapCoordinate m_Coordinate;
};

} // namespace quelm::input
