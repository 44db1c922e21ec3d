#include "gamemodel/worldmapcuboid.h"

namespace quelm::worldmap
{

TWorldMapCuboid::TWorldMapCuboid(const TWorldMapCoordinate& Origin, const TWorldMapExtent& Extent)
    : m_Origin(Origin), m_Extent(Extent), m_End(Origin.x + Extent.x, Origin.y + Extent.y, Origin.z + Extent.z)
{
}

bool TWorldMapCuboid::contains(const TWorldMapCoordinate& Coordinate) const
{
    const TWorldMapCoordinate Projected = projectedFromFloor(Coordinate, m_Origin.z);
    // 64-bit differences: coordinates come from the server and may lie anywhere in 32 bits.
    const qint64 DX = qint64(Projected.x) - m_Origin.x;
    const qint64 DY = qint64(Projected.y) - m_Origin.y;
    return DX >= 0 && DX < m_Extent.x && DY >= 0 && DY < m_Extent.y;
}

} // namespace quelm::worldmap
