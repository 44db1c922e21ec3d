/*
 * Identifies a masked sprite by its base sprite, its mask sprite and its outfit colour key. It
 * compares and hashes on exactly those three, so equal infos always hash equal.
 */
#include "sprites/maskedappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

TMaskedAppearanceInstanceSpriteInfo::TMaskedAppearanceInstanceSpriteInfo(
    std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pBase, std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pMask,
    const TOutfitColorKey& ColorKey, const QRect& BoundingBox)
    : m_pBase(std::move(pBase))
    , m_pMask(std::move(pMask))
    , m_ColorKey(ColorKey)
    , m_BoundingBox(BoundingBox)
{
}

bool TMaskedAppearanceInstanceSpriteInfo::equals(const IAppearanceInstanceSpriteInfo& Other) const
{
    if (Other.kind() != KindMasked)
    {
        return false;
    }
    const auto& Masked = static_cast<const TMaskedAppearanceInstanceSpriteInfo&>(Other);
    // Sprites count as equal when idOf gives the same value, whether or not the pointers are the
    // same.
    return Masked.m_ColorKey == m_ColorKey && idOf(Masked.m_pBase) == idOf(m_pBase) && idOf(Masked.m_pMask) == idOf(m_pMask);
}

QSize TMaskedAppearanceInstanceSpriteInfo::spriteSize() const
{
    // A missing base gives a 0×0 size.
    return m_pBase ? QSize(m_pBase->width(), m_pBase->height()) : QSize(0, 0);
}

quint32 TMaskedAppearanceInstanceSpriteInfo::hash() const
{
    quint32 Seed = hashCombine(0, idOf(m_pBase));
    Seed = hashCombine(Seed, idOf(m_pMask));
    return hashCombine(Seed, quint32(m_ColorKey.hash()));
}

} // namespace quelm::appearances
