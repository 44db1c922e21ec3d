/*
 * Maps a sprite id to its cell rectangle in the 384-pixel square sheet, from the layout's cell
 * size and row-by-row order.
 */
#include "shared/imagestripcellrect.h"

namespace shared
{

QSize imageStripLayoutCellSize(int SpriteLayout)
{
    switch (SpriteLayout)
    {
    case 0:
        return QSize(32, 32);
    case 1:
        return QSize(32, 64);
    case 2:
        return QSize(64, 32);
    case 3:
        return QSize(64, 64);
    default:
        return QSize(0, 0);
    }
}

QRect imageStripCellRect(std::uint32_t SpriteId, std::uint32_t FirstSpriteId, int SpriteLayout)
{
    QSize cell = imageStripLayoutCellSize(SpriteLayout);
    if (cell.isEmpty())
    {
        cell = QSize(32, 32);
    }
    const auto width = static_cast<std::uint32_t>(cell.width());
    const auto height = static_cast<std::uint32_t>(cell.height());
    // With 64x32 cells there are 384/64 = 6 columns. Sprite 13 with first id 0 is column 1 and row
    // 2, which gives QRect(64, 64, 64, 32).
    const std::uint32_t columns = static_cast<std::uint32_t>(kImageStripEdgeLength) / width;
    // An id below FirstSpriteId wraps around in unsigned arithmetic to a very large index.
    const std::uint32_t index = SpriteId - FirstSpriteId;
    // 64-bit so that an id outside the sheet gives a far-off rectangle, not an overflow.
    const std::uint64_t x = std::uint64_t(index % columns) * width;
    const std::uint64_t y = std::uint64_t(index / columns) * height;
    return QRect(static_cast<int>(x), static_cast<int>(y), cell.width(), cell.height());
}

} // namespace shared
