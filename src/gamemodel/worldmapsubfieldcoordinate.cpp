/*
 * Makes pixel positions from components or from a base coordinate. Adding a pixel extent wraps the
 * base class sum back into this type, and the displacement maker lifts a field's pixel position by
 * its elevation.
 */
#include "gamemodel/worldmapsubfieldcoordinate.h"

#include "gamemodel/worldmapcoordinate.h"

namespace quelm::worldmap
{

TWorldMapSubfieldCoordinate::TWorldMapSubfieldCoordinate(qint32 X, qint32 Y, qint32 Z)
    : ::shared::TCoordinate(X, Y, Z)
{
}

TWorldMapSubfieldCoordinate::TWorldMapSubfieldCoordinate(const ::shared::TCoordinate& Coordinate)
    : ::shared::TCoordinate(Coordinate)
{
}

TWorldMapSubfieldCoordinate::~TWorldMapSubfieldCoordinate() = default;

TWorldMapSubfieldCoordinate
TWorldMapSubfieldCoordinate::operator+(const TWorldMapSubfieldExtent& Extent) const
{
    return TWorldMapSubfieldCoordinate(add(Extent));
}

TWorldMapSubfieldCoordinate
TWorldMapSubfieldCoordinate::fromCoordinateAndDisplacement(const TWorldMapCoordinate& Coordinate,
                                                           const TWorldMapSubfieldExtent& Displacement)
{
    const TWorldMapSubfieldCoordinate Pixel = Coordinate.toSubfieldCoordinate();
    // Only x and y take the lift: a displacement (5, 7, 3) gives Lift (2, 4, 0), so the pixel
    // position moves by (2, 4) and keeps its floor.
    const ::shared::TCoordinate Lift =
        Displacement.subtract(::shared::TExtent(Displacement.z, Displacement.z, Displacement.z));
    return TWorldMapSubfieldCoordinate(Pixel.add(::shared::TExtent(Lift.x, Lift.y, 0)));
}

} // namespace quelm::worldmap
