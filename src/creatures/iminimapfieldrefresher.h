#pragma once

#include "gamemodel/worldmapcoordinate.h"

namespace quelm::creatures
{

// What the creature handler needs of the minimap tile storage (later in the build order): after
// a step it has the minimap read the field again from the world map.
class IMinimapFieldRefresher
{
public:
    virtual ~IMinimapFieldRefresher() = default;

    // Re-reads the field when it lies on the minimap's current floor, else does nothing.
    virtual void pullFieldIfOnCurrentFloor(const worldmap::TWorldMapCoordinate& Coordinate) = 0;
};

} // namespace quelm::creatures
