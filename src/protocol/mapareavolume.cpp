/*
 * Builds the map area volumes and maps a field index to its coordinate. The named constructors
 * take their cuboids from the world map's own volume functions and copy origin and extent; only
 * singleField is built here directly. fieldAt guards the empty case and leaves the arithmetic to
 * fieldPositionAt in the header.
 */
#include "protocol/mapareavolume.h"

#include "gamemodel/worldmapvolumes.h"

#include <stdexcept>

namespace quelm::protocol
{

namespace
{

// The world map's own volumes, so that the translator and the map model cannot disagree.
TMapAreaVolume fromCuboid(const worldmap::TWorldMapCuboid& Cuboid)
{
    // Extent x, y and z become width, height and depth.
    const worldmap::TWorldMapExtent Extent = Cuboid.extent();
    return TMapAreaVolume(Cuboid.origin(), Extent.x, Extent.y, Extent.z);
}

} // namespace

TMapAreaVolume::TMapAreaVolume(const ::shared::TCoordinate& Origin, std::int32_t Width, std::int32_t Height,
                               std::int32_t Depth)
    : m_Origin(Origin), m_Width(Width), m_Height(Height), m_Depth(Depth)
{
}

TMapAreaVolume TMapAreaVolume::visible(const ::shared::TCoordinate& Position)
{
    return fromCuboid(worldmap::visibleCuboid(Position));
}

TMapAreaVolume TMapAreaVolume::leftColumn(const ::shared::TCoordinate& Position)
{
    return fromCuboid(worldmap::leftColumnCuboid(Position));
}

TMapAreaVolume TMapAreaVolume::rightColumn(const ::shared::TCoordinate& Position)
{
    return fromCuboid(worldmap::rightColumnCuboid(Position));
}

TMapAreaVolume TMapAreaVolume::topRow(const ::shared::TCoordinate& Position)
{
    return fromCuboid(worldmap::topRowCuboid(Position));
}

TMapAreaVolume TMapAreaVolume::bottomRow(const ::shared::TCoordinate& Position)
{
    return fromCuboid(worldmap::bottomRowCuboid(Position));
}

TMapAreaVolume TMapAreaVolume::topFloor(const ::shared::TCoordinate& Position)
{
    return fromCuboid(worldmap::topFloorCuboid(Position));
}

TMapAreaVolume TMapAreaVolume::bottomFloor(const ::shared::TCoordinate& Position)
{
    return fromCuboid(worldmap::bottomFloorCuboid(Position));
}

TMapAreaVolume TMapAreaVolume::singleField(const ::shared::TCoordinate& Position)
{
    // One field at the position itself, so fieldAt(0, either order) gives back Position.
    return TMapAreaVolume(Position, 1, 1, 1);
}

std::int64_t TMapAreaVolume::fieldCount() const
{
    // An extent of zero or below makes the volume empty, however large the other two are.
    if (m_Width <= 0 || m_Height <= 0 || m_Depth <= 0)
    {
        return 0;
    }
    // The first operand is widened to 64 bits, so the product is taken in 64-bit arithmetic; for
    // example, 18, 14 and 8 give 2016.
    return static_cast<std::int64_t>(m_Width) * m_Height * m_Depth;
}

::shared::TCoordinate TMapAreaVolume::fieldAt(std::int64_t Index, bool SurfaceOrder) const
{
    // Checked first because fieldPositionAt divides by the height and the width and uses the depth
    // as a modulus, which a zero extent would break.
    if (fieldCount() == 0)
    {
        throw std::out_of_range("cuboid holds no field");
    }
    const TFieldPosition position = fieldPositionAt(Index, SurfaceOrder);
    return ::shared::TCoordinate(position.x, position.y, position.z);
}

} // namespace quelm::protocol
