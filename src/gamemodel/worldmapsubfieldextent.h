#pragma once

#include "shared/extent.h"

namespace quelm::worldmap
{

// An offset on the map in pixels (x, y) with an elevation in pixels (z).
class TWorldMapSubfieldExtent : public ::shared::TExtent
{
public:
    static constexpr qint32 PixelsPerField = 32;

    TWorldMapSubfieldExtent() = default;
    TWorldMapSubfieldExtent(qint32 DX, qint32 DY, qint32 DZ);
    explicit TWorldMapSubfieldExtent(const ::shared::TExtent& Extent);
    ~TWorldMapSubfieldExtent() override;

    TWorldMapSubfieldExtent(const TWorldMapSubfieldExtent&) = default;
    TWorldMapSubfieldExtent& operator=(const TWorldMapSubfieldExtent&) = default;

    // From a distance given in (fractional) fields: each component times 32, truncated toward
    // zero. A named maker, so that integer pixel offsets never pick it by accident.
    static TWorldMapSubfieldExtent fromFields(double X, double Y, double Z);
    static TWorldMapSubfieldExtent fromSum(const TWorldMapSubfieldExtent& Left,
                                           const TWorldMapSubfieldExtent& Right);
};

} // namespace quelm::worldmap
