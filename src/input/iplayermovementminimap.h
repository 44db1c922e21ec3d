#pragma once

#include "gamemodel/ipathsearchmap.h"

namespace quelm::input
{

// The explored map as the movement intent handler reads it: the path search's view plus the cost
// of one field and the dropping of blocked fields that have gone stale.
class IPlayerMovementMinimap : public IPathSearchMap
{
public:
    // 0 to 250 for explored ground, 255 unpassable; unexplored fields have their own cost.
    virtual quint16 waypointCost(const worldmap::TWorldMapCoordinate& Coordinate) const = 0;
    virtual void pruneBlockedFields() = 0;
};

} // namespace quelm::input
