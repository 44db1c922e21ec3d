#pragma once

#include "gamemodel/worldmapextent.h"
#include "gamemodel/worldmapsubfieldcoordinate.h"
#include "shared/coordinate.h"

#include <QMetaType>

#include <cstddef>

namespace quelm::worldmap
{

// A field of the world map: x east, y south, z the floor (0 highest, 7 the surface, 15 deepest).
// The field (x, y, z) is drawn at the screen place of (x + d, y + d, z - d), d floors higher.
// Arithmetic wraps like plain 32-bit integers.
class TWorldMapCoordinate : public ::shared::TCoordinate
{
public:
    TWorldMapCoordinate() = default;
    TWorldMapCoordinate(qint32 X, qint32 Y, qint32 Z);
    // Implicit: every plain coordinate (a protocol position, a sum of the base type) is a field.
    TWorldMapCoordinate(const ::shared::TCoordinate& Coordinate);
    ~TWorldMapCoordinate() override;

    TWorldMapCoordinate(const TWorldMapCoordinate&) = default;
    TWorldMapCoordinate& operator=(const TWorldMapCoordinate&) = default;

    TWorldMapCoordinate operator+(const ::shared::TExtent& Extent) const;
    // The component-wise difference as a coordinate.
    TWorldMapCoordinate operator-(const TWorldMapCoordinate& Other) const;
    // This minus Other.
    TWorldMapExtent extentFrom(const TWorldMapCoordinate& Other) const;
    TWorldMapCoordinate minimum(const TWorldMapCoordinate& Other) const;
    TWorldMapCoordinate maximum(const TWorldMapCoordinate& Other) const;
    // Lexicographic on x, then y, then z: the key order of every map keyed by coordinate.
    bool operator<(const TWorldMapCoordinate& Other) const;

    // The field on this coordinate's own floor that is drawn where the field (x, y) of Floor is:
    // (x + Floor - z, y + Floor - z, z).
    TWorldMapCoordinate projectedFromFloor(qint32 Floor) const;
    // The inverse shift: (x + z - Floor, y + z - Floor, z).
    TWorldMapCoordinate projectedToFloor(qint32 Floor) const;
    // Both keep the screen place.
    void moveUpOneFloor();
    void moveDownOneFloor();

    TWorldMapSubfieldCoordinate toSubfieldCoordinate() const;
    TWorldMapSubfieldCoordinate toSubfieldCoordinateWithOffset(qint32 OffsetX, qint32 OffsetY) const;
    // Pixels to fields with a division that truncates toward zero (pixel -1 is field 0).
    static TWorldMapCoordinate fromSubfieldCoordinate(const ::shared::TCoordinate& Pixel);
};

// x * 999983 + y * 997 + z in wrapping 32-bit arithmetic.
struct TWorldMapCoordinateHashFunctor
{
    std::size_t operator()(const TWorldMapCoordinate& Coordinate) const;
};

} // namespace quelm::worldmap

Q_DECLARE_METATYPE(quelm::worldmap::TWorldMapCoordinate)
