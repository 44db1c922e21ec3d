/*
 * Implements equality, size and identity of a sheet sprite for appearance instances, all keyed on
 * the sprite id.
 */
#include "sprites/spritesheetappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

TSpritesheetAppearanceInstanceSpriteInfo::TSpritesheetAppearanceInstanceSpriteInfo(
    std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pSprite, const QRect& BoundingBox)
    : m_pSprite(std::move(pSprite))
    , m_BoundingBox(BoundingBox)
{
}

bool TSpritesheetAppearanceInstanceSpriteInfo::equals(const IAppearanceInstanceSpriteInfo& Other) const
{
    // The kind is checked first, so the static_cast only runs on an object of this class.
    return Other.kind() == KindSpritesheet
           && static_cast<const TSpritesheetAppearanceInstanceSpriteInfo&>(Other).spriteID() == spriteID();
}

QSize TSpritesheetAppearanceInstanceSpriteInfo::spriteSize() const
{
    // Without a sprite the size is 0 x 0.
    return m_pSprite ? QSize(m_pSprite->width(), m_pSprite->height()) : QSize(0, 0);
}

} // namespace quelm::appearances
