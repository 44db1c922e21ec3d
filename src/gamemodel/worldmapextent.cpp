/*
 * Builds world map extents from three components or from a coordinate, copying its x, y and z
 * unchanged.
 */
#include "gamemodel/worldmapextent.h"

namespace quelm::worldmap
{

TWorldMapExtent::TWorldMapExtent(qint32 X, qint32 Y, qint32 Z) : ::shared::TExtent(X, Y, Z) {}

TWorldMapExtent::TWorldMapExtent(const ::shared::TCoordinate& Extent)
    : ::shared::TExtent(Extent.x, Extent.y, Extent.z)
{
}

TWorldMapExtent::~TWorldMapExtent() = default;

} // namespace quelm::worldmap
