/*
 * Makes pixel offsets from integer pixels, from the sum of two offsets, or from distances in
 * fields. Field distances are scaled by 32 and clamped into 32 bits so no cast can overflow.
 */
#include "gamemodel/worldmapsubfieldextent.h"

#include <cmath>
#include <limits>

namespace quelm::worldmap
{

namespace
{

// Truncates toward zero; values beyond 32 bits (or NaN) end at the nearest limit instead of
// being undefined.
qint32 truncatedPixels(double Fields)
{
    // 1.5 fields give 48 pixels; -0.99 fields give -31.68, which truncates to -31.
    const double Pixels = std::trunc(Fields * double(TWorldMapSubfieldExtent::PixelsPerField));
    // NaN also lands here, because it fails every comparison, and so returns 0; a value at or
    // below the 32-bit minimum returns the minimum.
    if (!(Pixels > double(std::numeric_limits<qint32>::min())))
    {
        return Pixels < 0 ? std::numeric_limits<qint32>::min() : 0;
    }
    if (Pixels >= double(std::numeric_limits<qint32>::max()))
    {
        return std::numeric_limits<qint32>::max();
    }
    return qint32(Pixels);
}

} // namespace

TWorldMapSubfieldExtent::TWorldMapSubfieldExtent(qint32 DX, qint32 DY, qint32 DZ)
    : ::shared::TExtent(DX, DY, DZ)
{
}

TWorldMapSubfieldExtent::TWorldMapSubfieldExtent(const ::shared::TExtent& Extent) : ::shared::TExtent(Extent)
{
}

TWorldMapSubfieldExtent::~TWorldMapSubfieldExtent() = default;

TWorldMapSubfieldExtent TWorldMapSubfieldExtent::fromFields(double X, double Y, double Z)
{
    return TWorldMapSubfieldExtent(truncatedPixels(X), truncatedPixels(Y), truncatedPixels(Z));
}

TWorldMapSubfieldExtent TWorldMapSubfieldExtent::fromSum(const TWorldMapSubfieldExtent& Left,
                                                         const TWorldMapSubfieldExtent& Right)
{
    return TWorldMapSubfieldExtent(Left + Right);
}

} // namespace quelm::worldmap
