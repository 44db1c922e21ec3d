/*
 * Derives every volume from the visible cuboid alone. Its origin and extent come from the player's
 * position, and each edge slice or floor slice is cut from that cuboid, so all of them move
 * together when the rule for what is visible changes.
 */
#include "gamemodel/worldmapvolumes.h"

#include <algorithm>

namespace quelm::worldmap
{

namespace
{

constexpr qint32 LowestSurfaceFloor = 7;
constexpr qint32 DeepestFloor = 15;
constexpr qint32 VisibleWidth = 18;
constexpr qint32 VisibleHeight = 14;

// Returned for moves that bring no new floor into view: an empty extent at (0, 0, 0).
const TWorldMapCuboid NoField(TWorldMapCoordinate(0, 0, 0), TWorldMapExtent(0, 0, 0));

} // namespace

TWorldMapExtent visibleExtent(const TWorldMapCoordinate& Player)
{
    // On the surface there are always eight floors. Underground at floor 10 the depth is min(5, 2)
    // + 3 = 5 floors; at floor 14 it shrinks to 4, and at 15 to 3.
    if (Player.z <= LowestSurfaceFloor)
    {
        return TWorldMapExtent(VisibleWidth, VisibleHeight, LowestSurfaceFloor + 1);
    }
    // In 64 bits: a server position may hold any floor.
    return TWorldMapExtent(VisibleWidth, VisibleHeight,
                           qint32(std::min<qint64>(qint64(DeepestFloor) - Player.z, 2) + 3));
}

TWorldMapCoordinate visibleOrigin(const TWorldMapCoordinate& Player)
{
    // Wrapping sums: a position from the server must not make the arithmetic undefined.
    TWorldMapCoordinate Origin = Player + TWorldMapExtent(-8, -6, -2);
    // A player at (100, 100, 10) gives the origin (92, 94, 8); at (100, 100, 7) the floor is set
    // to 0 so the volume starts on floor 0.
    if (Player.z <= LowestSurfaceFloor)
    {
        Origin.z = 0;
    }
    return Origin.projectedFromFloor(Player.z);
}

TWorldMapCuboid visibleCuboid(const TWorldMapCoordinate& Player)
{
    return TWorldMapCuboid(visibleOrigin(Player), visibleExtent(Player));
}

TWorldMapCuboid fullMapCuboid(const TWorldMapCoordinate& Player)
{
    // Identical to the visible cuboid: a full map message covers everything the model keeps.
    return visibleCuboid(Player);
}

TWorldMapCuboid leftColumnCuboid(const TWorldMapCoordinate& Player)
{
    const TWorldMapCuboid Visible = visibleCuboid(Player);
    return TWorldMapCuboid(Visible.origin(), TWorldMapExtent(1, Visible.extent().y, Visible.extent().z));
}

TWorldMapCuboid rightColumnCuboid(const TWorldMapCoordinate& Player)
{
    const TWorldMapCuboid Visible = visibleCuboid(Player);
    // With a width of 18 the column sits 17 fields right of the origin; every floor of the visible
    // volume is included.
    const TWorldMapCoordinate Origin = Visible.origin() + TWorldMapExtent(Visible.extent().x - 1, 0, 0);
    return TWorldMapCuboid(Origin, TWorldMapExtent(1, Visible.extent().y, Visible.extent().z));
}

TWorldMapCuboid topRowCuboid(const TWorldMapCoordinate& Player)
{
    const TWorldMapCuboid Visible = visibleCuboid(Player);
    return TWorldMapCuboid(Visible.origin(), TWorldMapExtent(Visible.extent().x, 1, Visible.extent().z));
}

TWorldMapCuboid bottomRowCuboid(const TWorldMapCoordinate& Player)
{
    const TWorldMapCuboid Visible = visibleCuboid(Player);
    const TWorldMapCoordinate Origin = Visible.origin() + TWorldMapExtent(0, Visible.extent().y - 1, 0);
    return TWorldMapCuboid(Origin, TWorldMapExtent(Visible.extent().x, 1, Visible.extent().z));
}

TWorldMapCuboid topFloorCuboid(const TWorldMapCoordinate& Player)
{
    const TWorldMapCuboid Visible = visibleCuboid(Player);
    const TWorldMapExtent Extent = Visible.extent();
    // Underground, only the single floor at the visible origin is new. On reaching floor 7, the
    // six floors starting at the origin are new. Above floor 7 nothing is new.
    if (Player.z > LowestSurfaceFloor)
    {
        return TWorldMapCuboid(Visible.origin(), TWorldMapExtent(Extent.x, Extent.y, 1));
    }
    if (Player.z == LowestSurfaceFloor)
    {
        return TWorldMapCuboid(Visible.origin(), TWorldMapExtent(Extent.x, Extent.y, 6));
    }
    return NoField;
}

TWorldMapCuboid bottomFloorCuboid(const TWorldMapCoordinate& Player)
{
    const TWorldMapCuboid Visible = visibleCuboid(Player);
    const TWorldMapExtent Extent = Visible.extent();
    // Floors 9 to 13 take the last floor of the visible volume. At floor 8, three floors are
    // taken, shifted by -2 fields on x and y and by 2 floors from the origin. Floors 14 and 15 and
    // the surface return NoField.
    if (Player.z >= 9 && Player.z <= 13)
    {
        return TWorldMapCuboid(Visible.lastFloorOrigin(), TWorldMapExtent(Extent.x, Extent.y, 1));
    }
    if (Player.z == 8)
    {
        return TWorldMapCuboid(Visible.origin() + TWorldMapExtent(-2, -2, 2),
                               TWorldMapExtent(Extent.x, Extent.y, 3));
    }
    return NoField;
}

} // namespace quelm::worldmap
