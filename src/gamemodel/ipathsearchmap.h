#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QtCore/QtGlobal>

#include <unordered_map>
#include <unordered_set>

namespace quelm::input
{

using TWaypointCosts =
    std::unordered_map<worldmap::TWorldMapCoordinate, quint16, worldmap::TWorldMapCoordinateHashFunctor>;
using TBlockedFields =
    std::unordered_set<worldmap::TWorldMapCoordinate, worldmap::TWorldMapCoordinateHashFunctor>;

// How far, in fields along each axis, the path search looks from the player; the map it reads must
// hold the explored fields of that square.
constexpr int PathSearchMaximumDistance = 110;

// What the path search knows of the map: the waypoint cost of every explored field (255 for an
// unpassable one) and the fields that something currently blocks. The minimap tile storage keeps both.
class IPathSearchMap
{
public:
    virtual ~IPathSearchMap() = default;

    virtual const TWaypointCosts& waypointCosts() const = 0;
    virtual const TBlockedFields& blockedFields() const = 0;
};

} // namespace quelm::input
