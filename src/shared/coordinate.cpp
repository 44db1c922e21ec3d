/*
 * Implements the value operations of a three-dimensional integer coordinate. Equality compares the
 * three components, `add` and `subtract` move a coordinate by an extent, and the two differences
 * turn a pair of coordinates into an extent, all through the wrapping helpers. `componentMin` and
 * `componentMax` pick each axis separately. There is text output for standard streams and for
 * QDebug.
 */
#include "shared/coordinate.h"
#include "shared/wrappingarithmetic.h"

#include <algorithm>
#include <ostream>

namespace shared
{

TCoordinate::TCoordinate(std::int32_t X, std::int32_t Y, std::int32_t Z) : x(X), y(Y), z(Z) {}

TCoordinate::~TCoordinate() = default;

bool TCoordinate::operator==(const TCoordinate& Other) const
{
    return x == Other.x && y == Other.y && z == Other.z;
}

bool TCoordinate::operator!=(const TCoordinate& Other) const
{
    return !(*this == Other);
}

TCoordinate TCoordinate::add(const TExtent& Extent) const
{
    // Each axis is moved separately. For example, (1,2,3) moved by the extent (4,5,6) gives
    // (5,7,9).
    return TCoordinate(wrappingAdd(x, Extent.x), wrappingAdd(y, Extent.y), wrappingAdd(z, Extent.z));
}

TCoordinate TCoordinate::subtract(const TExtent& Extent) const
{
    return TCoordinate(wrappingSubtract(x, Extent.x), wrappingSubtract(y, Extent.y),
                       wrappingSubtract(z, Extent.z));
}

TExtent TCoordinate::operator-(const TCoordinate& Other) const
{
    return TExtent(wrappingSubtract(x, Other.x), wrappingSubtract(y, Other.y), wrappingSubtract(z, Other.z));
}

TExtent TCoordinate::extentTo(const TCoordinate& Other) const
{
    // This is the reverse of `operator-`. From (1,1,0) to (4,3,0) the extent is (3,2,0).
    return Other - *this;
}

TCoordinate TCoordinate::componentMin(const TCoordinate& Other) const
{
    // Axes are chosen independently, so the result can be neither input. The minimum of (1,5,0)
    // and (3,2,0) is (1,2,0); together with `componentMax` this gives the corners of a bounding
    // box.
    return TCoordinate(std::min(x, Other.x), std::min(y, Other.y), std::min(z, Other.z));
}

TCoordinate TCoordinate::componentMax(const TCoordinate& Other) const
{
    return TCoordinate(std::max(x, Other.x), std::max(y, Other.y), std::max(z, Other.z));
}

std::ostream& operator<<(std::ostream& Stream, const TCoordinate& Coordinate)
{
    return Stream << Coordinate.x << ',' << Coordinate.y << ',' << Coordinate.z;
}

QDebug operator<<(QDebug Debug, const TCoordinate& Coordinate)
{
    // QDebug puts spaces between inserted items by default, so this output does not match the
    // "x,y,z" text of the stream operator.
    Debug << Coordinate.x << "," << Coordinate.y << "," << Coordinate.z;
    return Debug;
}

} // namespace shared
