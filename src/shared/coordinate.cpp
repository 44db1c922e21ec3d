#include "shared/coordinate.h"

#include <algorithm>
#include <ostream>

namespace shared
{

namespace
{

// Wrapping instead of signed overflow, which would be undefined.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t wrappingSubtract(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace

TCoordinate::TCoordinate(std::int32_t x, std::int32_t y, std::int32_t z) : x(x), y(y), z(z) {}

TCoordinate::~TCoordinate() = default;

bool TCoordinate::operator==(const TCoordinate& other) const
{
    return x == other.x && y == other.y && z == other.z;
}

bool TCoordinate::operator!=(const TCoordinate& other) const
{
    return !(*this == other);
}

TCoordinate TCoordinate::add(const TExtent& extent) const
{
    return TCoordinate(wrappingAdd(x, extent.x), wrappingAdd(y, extent.y), wrappingAdd(z, extent.z));
}

TCoordinate TCoordinate::subtract(const TExtent& extent) const
{
    return TCoordinate(wrappingSubtract(x, extent.x), wrappingSubtract(y, extent.y),
                       wrappingSubtract(z, extent.z));
}

TExtent TCoordinate::operator-(const TCoordinate& other) const
{
    return TExtent(wrappingSubtract(x, other.x), wrappingSubtract(y, other.y), wrappingSubtract(z, other.z));
}

TExtent TCoordinate::extentTo(const TCoordinate& other) const
{
    return other - *this;
}

TCoordinate TCoordinate::componentMin(const TCoordinate& other) const
{
    return TCoordinate(std::min(x, other.x), std::min(y, other.y), std::min(z, other.z));
}

TCoordinate TCoordinate::componentMax(const TCoordinate& other) const
{
    return TCoordinate(std::max(x, other.x), std::max(y, other.y), std::max(z, other.z));
}

std::ostream& operator<<(std::ostream& stream, const TCoordinate& coordinate)
{
    return stream << coordinate.x << ',' << coordinate.y << ',' << coordinate.z;
}

QDebug operator<<(QDebug debug, const TCoordinate& coordinate)
{
    debug << coordinate.x << "," << coordinate.y << "," << coordinate.z;
    return debug;
}

} // namespace shared
