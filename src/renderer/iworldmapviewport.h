#pragma once

#include "gamemodel/worldmapcuboid.h"

namespace quelm::renderer
{

// What the render volume needs of the world-map viewport (the world map implements it).
class IWorldMapViewport
{
public:
    virtual ~IWorldMapViewport() = default;

    // The field under the viewport's centre pixel (pixel centre / 32).
    virtual worldmap::TWorldMapCoordinate centreField() const = 0;
    // The viewport's cuboid of fields.
    virtual worldmap::TWorldMapCuboid volume() const = 0;
    // The volume the player sees from the centre.
    virtual worldmap::TWorldMapCuboid visibleVolume() const = 0;
};

} // namespace quelm::renderer
