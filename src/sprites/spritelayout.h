#pragma once

#include "shared/imagestripcellrect.h"

#include <QSize>
#include <QtGlobal>

namespace quelm::sprites
{

// Every sprite sheet is this wide and high; its sprites fill it row by row.
constexpr int SpritesheetEdgeLength = ::shared::kImageStripEdgeLength;

// The size of one sprite of a sheet layout: 0 32 x 32, 1 32 x 64, 2 64 x 32, 3 64 x 64; 0 x 0 otherwise.
QSize spriteSizeForLayout(qint32 Layout);

} // namespace quelm::sprites
