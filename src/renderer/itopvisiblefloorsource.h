#pragma once

#include "gamemodel/worldmapcoordinate.h"

namespace quelm::renderer
{

// What the render volume needs of the world-map storage: the first floor drawn above a field
// (the world-map storage implements it).
class ITopVisibleFloorSource
{
public:
    virtual ~ITopVisibleFloorSource() = default;
    virtual qint32 computeTopVisibleFloor(const worldmap::TWorldMapCoordinate& Coordinate) const = 0;
};

} // namespace quelm::renderer
