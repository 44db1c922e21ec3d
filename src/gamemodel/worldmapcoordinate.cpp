/*
 * Implements field arithmetic on top of the base coordinate type: each operation runs the base
 * calculation and wraps the result back into a field or extent type. It also shifts fields between
 * floors while keeping their screen place, converts fields to pixels and back, and hashes
 * coordinates for unordered containers.
 */
#include "gamemodel/worldmapcoordinate.h"

#include <algorithm>
#include <tuple>

namespace quelm::worldmap
{

namespace
{

// Multiplies in unsigned 32-bit arithmetic so an overflow wraps instead of being undefined, then
// casts back; for example, -1 times a factor F gives -F.
qint32 wrappingMultiply(qint32 Value, quint32 Factor)
{
    return qint32(quint32(Value) * Factor);
}

} // namespace

TWorldMapCoordinate::TWorldMapCoordinate(qint32 X, qint32 Y, qint32 Z) : ::shared::TCoordinate(X, Y, Z) {}

TWorldMapCoordinate::TWorldMapCoordinate(const ::shared::TCoordinate& Coordinate)
    : ::shared::TCoordinate(Coordinate)
{
}

TWorldMapCoordinate::~TWorldMapCoordinate() = default;

TWorldMapCoordinate TWorldMapCoordinate::operator+(const ::shared::TExtent& Extent) const
{
    return TWorldMapCoordinate(add(Extent));
}

TWorldMapCoordinate TWorldMapCoordinate::operator-(const TWorldMapCoordinate& Other) const
{
    return TWorldMapCoordinate(::shared::TCoordinate::operator-(Other));
}

TWorldMapExtent TWorldMapCoordinate::extentFrom(const TWorldMapCoordinate& Other) const
{
    return TWorldMapExtent(::shared::TCoordinate::operator-(Other));
}

TWorldMapCoordinate TWorldMapCoordinate::minimum(const TWorldMapCoordinate& Other) const
{
    return TWorldMapCoordinate(componentMin(Other));
}

TWorldMapCoordinate TWorldMapCoordinate::maximum(const TWorldMapCoordinate& Other) const
{
    return TWorldMapCoordinate(componentMax(Other));
}

bool TWorldMapCoordinate::operator<(const TWorldMapCoordinate& Other) const
{
    return std::tie(x, y, z) < std::tie(Other.x, Other.y, Other.z);
}

TWorldMapCoordinate TWorldMapCoordinate::projectedFromFloor(qint32 Floor) const
{
    // Example: (100, 100, 8) from floor 7 gives Shift 1 and the result (99, 99, 8), the field
    // drawn where (100, 100) of floor 7 is.
    const qint32 Shift = subtract(::shared::TExtent(0, 0, Floor)).z; // z - Floor, wrapping
    return TWorldMapCoordinate(subtract(::shared::TExtent(Shift, Shift, 0)));
}

TWorldMapCoordinate TWorldMapCoordinate::projectedToFloor(qint32 Floor) const
{
    const qint32 Shift = subtract(::shared::TExtent(0, 0, Floor)).z;
    // Example: (99, 99, 8) to floor 7 gives Shift 1 and, back again, (100, 100, 8).
    return TWorldMapCoordinate(add(::shared::TExtent(Shift, Shift, 0)));
}

// Example: (100, 100, 7) becomes (101, 101, 6); moveDownOneFloor undoes it.
void TWorldMapCoordinate::moveUpOneFloor()
{
    *this = TWorldMapCoordinate(add(::shared::TExtent(1, 1, -1)));
}

void TWorldMapCoordinate::moveDownOneFloor()
{
    *this = TWorldMapCoordinate(add(::shared::TExtent(-1, -1, 1)));
}

TWorldMapSubfieldCoordinate TWorldMapCoordinate::toSubfieldCoordinate() const
{
    return toSubfieldCoordinateWithOffset(0, 0);
}

TWorldMapSubfieldCoordinate TWorldMapCoordinate::toSubfieldCoordinateWithOffset(qint32 OffsetX,
                                                                                qint32 OffsetY) const
{
    constexpr quint32 Pixels = TWorldMapSubfieldExtent::PixelsPerField;
    // Only x and y are scaled to pixels; the floor stays, and the offset is added in pixels after
    // scaling.
    const ::shared::TCoordinate Pixel(wrappingMultiply(x, Pixels), wrappingMultiply(y, Pixels), z);
    return TWorldMapSubfieldCoordinate(Pixel.add(::shared::TExtent(OffsetX, OffsetY, 0)));
}

TWorldMapCoordinate TWorldMapCoordinate::fromSubfieldCoordinate(const ::shared::TCoordinate& Pixel)
{
    constexpr qint32 Pixels = TWorldMapSubfieldExtent::PixelsPerField;
    return TWorldMapCoordinate(Pixel.x / Pixels, Pixel.y / Pixels, Pixel.z);
}

std::size_t TWorldMapCoordinateHashFunctor::operator()(const TWorldMapCoordinate& Coordinate) const
{
    // Unsigned arithmetic keeps the wrap defined; for example, (1, 2, 3) hashes to 999983 + 1994 +
    // 3 = 1001980.
    const quint32 Hash =
        quint32(Coordinate.x) * 999983u + quint32(Coordinate.y) * 997u + quint32(Coordinate.z);
    return std::size_t(Hash);
}

} // namespace quelm::worldmap
