/*
 * Names one entry of the stack on a world map field as the place an action concerns: the field's
 * coordinate plus a stack position. Both are stored by value.
 */
#pragma once

#include "gamemodel/igameactioncontext.h"
#include "gamemodel/worldmapcoordinate.h"

#include <cstdint>

namespace quelm::input
{

class TLocationWorldMapCoordinateWithStackPositionContext : public IGameActionContext
{
public:
    TLocationWorldMapCoordinateWithStackPositionContext(const worldmap::TWorldMapCoordinate& Coordinate,
                                                        std::uint8_t StackPosition)
        : m_Coordinate(Coordinate), m_StackPosition(StackPosition)
    {
    }

    std::int32_t getType() const override { return GameActionContextWorldMapCoordinateWithStackPosition; }

    const worldmap::TWorldMapCoordinate& getCoordinate() const { return m_Coordinate; }
    // The stack position is one byte, so only positions 0 to 255 can be named.
    std::uint8_t getStackPosition() const { return m_StackPosition; }

private:
    worldmap::TWorldMapCoordinate m_Coordinate;
    std::uint8_t m_StackPosition;
};

} // namespace quelm::input
