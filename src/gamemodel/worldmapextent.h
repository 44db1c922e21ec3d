#pragma once

#include "shared/extent.h"

#include <QMetaType>

namespace quelm::worldmap
{

// A size or a difference in fields: x the width, y the height, z the number of floors.
class TWorldMapExtent : public ::shared::TExtent
{
public:
    TWorldMapExtent() = default;
    TWorldMapExtent(qint32 X, qint32 Y, qint32 Z);
    // Implicit, like the coordinate's conversion from its base; a coordinate difference
    // (a - b) is an extent too.
    TWorldMapExtent(const ::shared::TCoordinate& Extent);
    ~TWorldMapExtent() override;

    TWorldMapExtent(const TWorldMapExtent&) = default;
    TWorldMapExtent& operator=(const TWorldMapExtent&) = default;
};

} // namespace quelm::worldmap
