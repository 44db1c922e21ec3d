/*
 * Describes an outfit sprite coloured through a mask sprite and identifies it by base sprite ID,
 * mask sprite ID and colour key, so equal combinations compare and hash alike.
 */
#include "appearances/maskedappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

// A missing base or mask becomes the default sprite, so the methods below dereference both
// pointers without further checks.
TMaskedAppearanceInstanceSpriteInfo::TMaskedAppearanceInstanceSpriteInfo(
    std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pBase,
    std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pMask, const TOutfitColorKey& ColorKey,
    const QRect& BoundingBox)
    : m_pBase(pBase ? std::move(pBase) : sprites::TSpriteFromSpritesheetInfo::defaultSprite()),
      m_pMask(pMask ? std::move(pMask) : sprites::TSpriteFromSpritesheetInfo::defaultSprite()),
      m_ColorKey(ColorKey), m_BoundingBox(BoundingBox)
{
}

bool TMaskedAppearanceInstanceSpriteInfo::equals(const IAppearanceInstanceSpriteInfo& Other) const
{
    const auto* pMasked = dynamic_cast<const TMaskedAppearanceInstanceSpriteInfo*>(&Other);
    if (pMasked == nullptr)
    {
        return false;
    }
    const auto& Masked = *pMasked;
    return Masked.m_ColorKey == m_ColorKey && Masked.m_pBase->spriteID() == m_pBase->spriteID() &&
           Masked.m_pMask->spriteID() == m_pMask->spriteID();
}

QSize TMaskedAppearanceInstanceSpriteInfo::spriteSize() const
{
    return QSize(m_pBase->width(), m_pBase->height());
}

quint32 TMaskedAppearanceInstanceSpriteInfo::hash() const
{
    quint32 Seed = hashCombine(0, m_pBase->spriteID());
    Seed = hashCombine(Seed, m_pMask->spriteID());
    // The key's stored signed hash is mixed in as unsigned; the bounding box takes part in neither
    // the hash nor equals.
    return hashCombine(Seed, quint32(m_ColorKey.m_Hash));
}

} // namespace quelm::appearances
