/*
 * Implements a projected box of fields: floors below the origin floor are shifted one field
 * up-left per floor. Every query, from containment to field indexing, undoes that shift before
 * comparing against the extent.
 */
#include "gamemodel/worldmapcuboid.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quelm::worldmap
{

TWorldMapCuboid::TWorldMapCuboid(const TWorldMapCoordinate& Origin, const TWorldMapExtent& Extent)
    : m_Origin(Origin), m_End(Origin + Extent), m_Extent(Extent)
{
}

bool TWorldMapCuboid::isEmpty() const
{
    return m_Extent.x <= 0 || m_Extent.y <= 0 || m_Extent.z <= 0;
}

qint64 TWorldMapCuboid::numberOfFields() const
{
    // The product is taken in 64 bits, since three 32-bit extents can overflow 32 bits.
    return isEmpty() ? 0 : qint64(m_Extent.x) * m_Extent.y * m_Extent.z;
}

bool TWorldMapCuboid::contains(const TWorldMapCoordinate& Coordinate) const
{
    // In 64 bits: server coordinates may lie anywhere in 32 bits, and the end must not wrap.
    const qint64 Shift = qint64(Coordinate.z) - m_Origin.z;
    // Example: origin (100, 100, 7) and extent (10, 10, 2). The field (99, 99, 8) gives Shift 1
    // and X = Y = 0, so it is inside; (95, 95, 8) gives X = -4, so it is outside.
    const qint64 X = Coordinate.x + Shift - m_Origin.x;
    const qint64 Y = Coordinate.y + Shift - m_Origin.y;
    return X >= 0 && X < m_Extent.x && Y >= 0 && Y < m_Extent.y && Shift >= 0 && Shift < m_Extent.z;
}

TWorldMapCuboid TWorldMapCuboid::intersected(const TWorldMapCuboid& Other) const
{
    const TWorldMapCoordinate Origin = m_Origin.maximum(Other.m_Origin);
    return TWorldMapCuboid(Origin, m_End.minimum(Other.m_End).extentFrom(Origin));
}

TWorldMapCuboid TWorldMapCuboid::restrictedToFloors(qint32 FirstFloor, qint32 Count) const
{
    constexpr qint32 Unbounded = std::numeric_limits<qint32>::max();
    return intersected(
        TWorldMapCuboid(TWorldMapCoordinate(0, 0, FirstFloor), TWorldMapExtent(Unbounded, Unbounded, Count)));
}

TWorldMapCoordinate TWorldMapCuboid::lastFloorOrigin() const
{
    // Example: origin (100, 100, 7) with depth 3 gives (98, 98, 9).
    return TWorldMapCoordinate(m_Origin.x, m_Origin.y, m_Origin.z + m_Extent.z - 1)
        .projectedFromFloor(m_Origin.z);
}

TWorldMapCoordinate TWorldMapCuboid::fieldCoordinateAt(quint32 Index) const
{
    return fieldCoordinate(Index, false);
}

TWorldMapCoordinate TWorldMapCuboid::fieldCoordinateAtTopDown(quint32 Index) const
{
    return fieldCoordinate(Index, true);
}

TWorldMapCoordinate TWorldMapCuboid::fieldCoordinate(quint32 Index, bool DeepestFloorFirst) const
{
    if (isEmpty())
    {
        throw std::out_of_range("cuboid holds no field");
    }
    // The sizes are widened to 64 bits so that Width * Height cannot overflow when it divides the
    // index.
    const quint64 Width = quint64(m_Extent.x);
    const quint64 Height = quint64(m_Extent.y);
    const quint64 Depth = quint64(m_Extent.z);
    // Example: extent (2, 3, 2) and index 7 give DY 1, DX 0 and floor 1; with origin (100, 100,
    // 7), the field is (99, 100, 8).
    const qint32 DY = qint32(Index % Height);
    const qint32 DX = qint32((Index / Height) % Width);
    const qint32 Floor = qint32((Index / (Width * Height)) % Depth);
    const qint32 DZ = DeepestFloorFirst ? qint32(Depth) - 1 - Floor : Floor;
    return (m_Origin + ::shared::TExtent(DX, DY, DZ)).projectedFromFloor(m_Origin.z);
}

} // namespace quelm::worldmap
