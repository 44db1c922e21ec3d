#pragma once

#include "gamemodel/worldmapsubfieldextent.h"
#include "shared/coordinate.h"

namespace quelm::worldmap
{

class TWorldMapCoordinate;

// A pixel position on the map: x and y in pixels (32 per field), z the floor.
class TWorldMapSubfieldCoordinate : public ::shared::TCoordinate
{
public:
    TWorldMapSubfieldCoordinate() = default;
    TWorldMapSubfieldCoordinate(qint32 X, qint32 Y, qint32 Z);
    explicit TWorldMapSubfieldCoordinate(const ::shared::TCoordinate& Coordinate);
    ~TWorldMapSubfieldCoordinate() override;

    TWorldMapSubfieldCoordinate(const TWorldMapSubfieldCoordinate&) = default;
    TWorldMapSubfieldCoordinate& operator=(const TWorldMapSubfieldCoordinate&) = default;

    TWorldMapSubfieldCoordinate operator+(const TWorldMapSubfieldExtent& Extent) const;

    // The field's pixel position moved by the displacement; its elevation dz lifts the position
    // up and to the left by dz pixels on both axes.
    static TWorldMapSubfieldCoordinate
    fromCoordinateAndDisplacement(const TWorldMapCoordinate& Coordinate,
                                  const TWorldMapSubfieldExtent& Displacement);
};

} // namespace quelm::worldmap
