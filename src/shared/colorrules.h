#pragma once

#include <QtGui/QColor>

#include <cstdint>

namespace shared
{

// The server's 8-bit colour: six levels per channel in steps of 51, red changing slowest;
// indexes 216 and above are opaque black.
QColor eightBitColor(std::uint8_t Index);

// The outfit palette: 7 rows of 19 (a grey column first, then hues in eighteenths of the circle)
// and index 133; indexes 134 and above, and negative ones, are white.
QColor outfitColor(int Index);

// The colour of a health bar for a fraction of 0.0 to 1.0.
QColor healthBarColor(float HealthFraction);

} // namespace shared
