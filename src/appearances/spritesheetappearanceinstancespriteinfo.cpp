/*
 * Implements the sprite info for one sprite of a sheet. A null sprite is swapped for the default
 * sprite when the info is built, and equality and hash both rest on the sprite id alone.
 */
#include "appearances/spritesheetappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

TSpritesheetAppearanceInstanceSpriteInfo::TSpritesheetAppearanceInstanceSpriteInfo(
    std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pSprite, const QRect& BoundingBox)
    : m_pSprite(pSprite ? std::move(pSprite) : sprites::TSpriteFromSpritesheetInfo::defaultSprite()),
      m_BoundingBox(BoundingBox)
{
}

bool TSpritesheetAppearanceInstanceSpriteInfo::equals(const IAppearanceInstanceSpriteInfo& Other) const
{
    const auto* pOther = dynamic_cast<const TSpritesheetAppearanceInstanceSpriteInfo*>(&Other);
    // An info of any other class never equals this one, and two sheet infos with the same id are
    // equal even when their bounding boxes differ.
    return pOther != nullptr && pOther->spriteID() == spriteID();
}

QSize TSpritesheetAppearanceInstanceSpriteInfo::spriteSize() const
{
    return QSize(m_pSprite->width(), m_pSprite->height());
}

quint32 TSpritesheetAppearanceInstanceSpriteInfo::hash() const
{
    // Agrees with equals: equal infos share a sprite id, so they also share a hash.
    return spriteID();
}

} // namespace quelm::appearances
