/*
 * Names a world map field as the place an action concerns. The coordinate is stored by value, so
 * later changes to the caller's coordinate do not reach the context.
 */
#pragma once

#include "gamemodel/igameactioncontext.h"
#include "gamemodel/worldmapcoordinate.h"

namespace quelm::input
{

class TLocationWorldMapCoordinateContext : public IGameActionContext
{
public:
    explicit TLocationWorldMapCoordinateContext(const worldmap::TWorldMapCoordinate& Coordinate)
        : m_Coordinate(Coordinate)
    {
    }

    std::int32_t getType() const override { return GameActionContextWorldMapCoordinate; }

    const worldmap::TWorldMapCoordinate& getCoordinate() const { return m_Coordinate; }

private:
    worldmap::TWorldMapCoordinate m_Coordinate;
};

} // namespace quelm::input
