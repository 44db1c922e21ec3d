#pragma once

#include "gamemodel/worldmapsubfieldextent.h"

#include <QtCore/QtGlobal>

namespace quelm::worldmap
{

// The map's drawing and its protocol share these few numbers and helpers.
inline constexpr qint32 FieldPixels = TWorldMapSubfieldExtent::PixelsPerField;
// Floors from this one down lie under the ground floor: the view shows them alone.
inline constexpr qint32 FirstUndergroundFloor = 8;

// Rounds towards negative infinity, unlike `/`, so that cells left of or above the origin count
// from -1 and not from 0.
inline qint64 floorDivide(qint64 Value, qint64 Divisor)
{
    const qint64 Quotient = Value / Divisor;
    return (Value % Divisor != 0 && Value < 0) ? Quotient - 1 : Quotient;
}

} // namespace quelm::worldmap
