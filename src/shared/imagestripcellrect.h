#pragma once

#include <QtCore/QRect>
#include <QtCore/QSize>

#include <cstdint>

namespace shared
{

// Every sprite sheet is this wide and high; its cells fill it row by row.
constexpr int kImageStripEdgeLength = 384;

// The cell size of a sprite layout: 0 -> 32x32, 1 -> 32x64, 2 -> 64x32, 3 -> 64x64; 0x0 for any
// other layout, so callers can tell an unknown layout apart.
QSize imageStripLayoutCellSize(int SpriteLayout);

// The cell of sprite `spriteId` inside its 384-pixel-wide sprite sheet, filled row by row from
// the top left starting with `firstSpriteId`. The cell size follows imageStripLayoutCellSize;
// unknown layouts use 32x32.
QRect imageStripCellRect(std::uint32_t SpriteId, std::uint32_t FirstSpriteId, int SpriteLayout);

} // namespace shared
