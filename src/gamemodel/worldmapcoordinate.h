#pragma once

#include "shared/coordinate.h"

#include <tuple>

namespace quelm::worldmap
{

// A field of the world map: x east, y south, z the floor (0 highest, 7 the surface, 15 deepest).
using TWorldMapCoordinate = ::shared::TCoordinate;

// The strict order of coordinates used where they key a map: by x, then y, then z.
struct TWorldMapCoordinateLess
{
    bool operator()(const TWorldMapCoordinate& Left, const TWorldMapCoordinate& Right) const
    {
        return std::tie(Left.x, Left.y, Left.z) < std::tie(Right.x, Right.y, Right.z);
    }
};

// The field that covers the same spot of the screen on floor f: (x + f - z, y + f - z, f).
inline TWorldMapCoordinate projectedFromFloor(const TWorldMapCoordinate& Coordinate, qint32 Floor)
{
    return TWorldMapCoordinate(Coordinate.x + Floor - Coordinate.z, Coordinate.y + Floor - Coordinate.z,
                               Floor);
}

// x * 999983 + y * 997 + z in wrapping 32-bit arithmetic.
struct TWorldMapCoordinateHashFunctor
{
    std::size_t operator()(const TWorldMapCoordinate& Coordinate) const
    {
        return std::size_t(quint32(Coordinate.x) * 999983u + quint32(Coordinate.y) * 997u +
                           quint32(Coordinate.z));
    }
};

} // namespace quelm::worldmap
