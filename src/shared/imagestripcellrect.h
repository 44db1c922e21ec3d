#pragma once

#include <QtCore/QRect>

#include <cstdint>

namespace shared {

// The cell of sprite `spriteId` inside its 384-pixel-wide sprite sheet, filled row by row from
// the top left starting with `firstSpriteId`. The cell size follows the sheet's sprite layout:
// 0 -> 32x32, 1 -> 32x64, 2 -> 64x32, 3 -> 64x64; other layouts use 32x32.
QRect imageStripCellRect(std::uint32_t spriteId, std::uint32_t firstSpriteId, int spriteLayout);

}  // namespace shared
