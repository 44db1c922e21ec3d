#include "gamemodel/worldmapextent.h"

namespace quelm::worldmap
{

TWorldMapExtent::TWorldMapExtent(qint32 X, qint32 Y, qint32 Z) : ::shared::TExtent(X, Y, Z) {}

TWorldMapExtent::TWorldMapExtent(const ::shared::TExtent& Extent) : ::shared::TExtent(Extent) {}

TWorldMapExtent::~TWorldMapExtent() = default;

} // namespace quelm::worldmap
