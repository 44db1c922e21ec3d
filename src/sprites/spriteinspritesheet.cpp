#include "sprites/spriteinspritesheet.h"

namespace quelm::sprites
{

TSpriteInSpritesheet::TSpriteInSpritesheet(TSpritesheetPointer pSpritesheet, const QRect& Rectangle)
    : TSprite(Rectangle.size()), m_pSpritesheet(std::move(pSpritesheet)), m_Rectangle(Rectangle)
{
}

QImage TSpriteInSpritesheet::image() const
{
    // Parts of the rectangle outside the sheet come out transparent.
    return m_pSpritesheet ? m_pSpritesheet->copy(m_Rectangle) : QImage();
}

} // namespace quelm::sprites
