#include "sprites/spritelayout.h"

namespace quelm::sprites
{

QSize spriteSizeForLayout(qint32 Layout)
{
    switch (Layout)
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

} // namespace quelm::sprites
