#pragma once

#include "creatures/icreatureworldmapstorage.h"

namespace quelm::creatures
{

// What the player's movement needs of the world-map storage on top of a creature's walk: whether a
// field can be stepped on, whether it is known at all and whether it lies in the stored volume.
class IPlayerMovementWorldMapStorage : public ICreatureWorldMapStorage
{
public:
    // 0 walkable, 1 blocked, 2 no ground; 1 for a field that is not stored.
    virtual int walkabilityAt(const worldmap::TWorldMapCoordinate& Coordinate) const = 0;
    virtual bool hasField(const worldmap::TWorldMapCoordinate& Coordinate) const = 0;
    virtual bool isInStoredVolume(const worldmap::TWorldMapCoordinate& Coordinate) const = 0;
};

} // namespace quelm::creatures
