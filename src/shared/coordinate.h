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
    TCoordinate(std::int32_t x, std::int32_t y, std::int32_t z);
    virtual ~TCoordinate();

    TCoordinate(const TCoordinate&) = default;
    TCoordinate(TCoordinate&&) = default;
    TCoordinate& operator=(const TCoordinate&) = default;
    TCoordinate& operator=(TCoordinate&&) = default;

    bool operator==(const TCoordinate& other) const;
    bool operator!=(const TCoordinate& other) const;

    virtual TCoordinate add(const TExtent& extent) const;
    TCoordinate subtract(const TExtent& extent) const;
    // this - other
    TExtent operator-(const TCoordinate& other) const;
    // other - this: the step that leads from here to `other`.
    TExtent extentTo(const TCoordinate& other) const;
    TCoordinate componentMin(const TCoordinate& other) const;
    TCoordinate componentMax(const TCoordinate& other) const;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

// "x,y,z" in decimal without spaces.
std::ostream& operator<<(std::ostream& stream, const TCoordinate& coordinate);
QDebug operator<<(QDebug debug, const TCoordinate& coordinate);

} // namespace shared

// Either header gives both types, since each one's operations return the other.
#include "shared/extent.h"
