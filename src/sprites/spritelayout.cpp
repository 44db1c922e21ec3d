/*
 * Maps a sheet layout number to one sprite's size through the shared strip cell size.
 */
#include "sprites/spritelayout.h"

namespace quelm::sprites
{

QSize spriteSizeForLayout(qint32 Layout)
{
    return ::shared::imageStripLayoutCellSize(Layout);
}

} // namespace quelm::sprites
