#pragma once

#include <QColor>
#include <QtGlobal>

namespace quelm::minimap
{

// What the minimap keeps of one field of the world map.
struct TMinimapDataOfOneField
{
    static constexpr quint8 UnknownWaypointCost = 254;
    static constexpr quint8 HighestWaypointCost = 250;

    QColor colour;
    quint8 waypointCost = UnknownWaypointCost;
    // The field cannot be walked now or holds something to avoid.
    bool isBlocked = true;
    // The field holds an unpassable object that is not a creature.
    bool isUnpassable = true;
};

} // namespace quelm::minimap
