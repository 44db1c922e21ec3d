#pragma once

#include <QtCore/QDebug>

#include <cstdint>
#include <iosfwd>

namespace shared
{

class TExtent;

// A three-dimensional integer position; on the world map x grows east, y south and z is the
// floor. The world map derives its own coordinate types from it, so every operation reads only
// x, y and z and ignores the dynamic class. Arithmetic wraps like plain 32-bit integers.
class TCoordinate
{
public:
    TCoordinate() = default;
    TCoordinate(std::int32_t X, std::int32_t Y, std::int32_t Z);
    virtual ~TCoordinate();

    TCoordinate(const TCoordinate&) = default;
    TCoordinate(TCoordinate&&) = default;
    TCoordinate& operator=(const TCoordinate&) = default;
    TCoordinate& operator=(TCoordinate&&) = default;

    bool operator==(const TCoordinate& Other) const;
    bool operator!=(const TCoordinate& Other) const;

    virtual TCoordinate add(const TExtent& Extent) const;
    TCoordinate subtract(const TExtent& Extent) const;
    // this - other
    TExtent operator-(const TCoordinate& Other) const;
    // other - this: the step that leads from here to `other`.
    TExtent extentTo(const TCoordinate& Other) const;
    TCoordinate componentMin(const TCoordinate& Other) const;
    TCoordinate componentMax(const TCoordinate& Other) const;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

// "x,y,z" in decimal without spaces.
std::ostream& operator<<(std::ostream& Stream, const TCoordinate& Coordinate);
QDebug operator<<(QDebug Debug, const TCoordinate& Coordinate);

} // namespace shared

// Either header gives both types, since each one's operations return the other.
#include "shared/extent.h"
