#pragma once

#include "sprites/sprite.h"
#include "sprites/spritesheettypes.h"

#include <QRect>

namespace quelm::sprites
{

// A rectangle of a decoded sheet; the sheet is shared, not copied, until image() is asked for.
class TSpriteInSpritesheet : public TSprite
{
public:
    TSpriteInSpritesheet(TSpritesheetPointer pSpritesheet, const QRect& Rectangle);

    QImage image() const override;

private:
    TSpritesheetPointer m_pSpritesheet;
    QRect m_Rectangle;
};

} // namespace quelm::sprites
