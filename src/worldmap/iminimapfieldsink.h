#pragma once

#include "gamemodel/worldmapcoordinate.h"

namespace quelm::worldmap
{

// What the map protocol handler tells the minimap tile storage (which implements it): the
// player's floor and every changed field.
class IMinimapFieldSink
{
public:
    virtual ~IMinimapFieldSink() = default;

    virtual void setCurrentFloor(qint32 Floor) = 0;
    // Reads the field from the world-map storage when it lies on the current floor.
    virtual void pullFieldIfOnCurrentFloor(const TWorldMapCoordinate& Coordinate) = 0;
};

} // namespace quelm::worldmap
