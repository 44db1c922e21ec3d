/*
 * Declares the masked sprite info, kind 1: a base sprite and a mask sprite from the spritesheet,
 * the outfit colour key applied through the mask, and a bounding box.
 */
#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "appearances/outfitcolorkey.h"
#include "sprites/spritefromspritesheetinfo.h"

namespace quelm::appearances
{

// An outfit sprite coloured through its mask sprite (kind 1).
class TMaskedAppearanceInstanceSpriteInfo final : public IAppearanceInstanceSpriteInfo
{
public:
    // Null base or mask pointers are accepted; each becomes the default sprite.
    TMaskedAppearanceInstanceSpriteInfo(std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pBase,
                                        std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pMask,
                                        const TOutfitColorKey& ColorKey, const QRect& BoundingBox);

    qint32 kind() const override { return KindMasked; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    QRect boundingBox() const override { return m_BoundingBox; }
    // Taken from the base sprite only; the mask's size is not consulted.
    QSize spriteSize() const override;
    quint32 hash() const override;

    const std::shared_ptr<sprites::TSpriteFromSpritesheetInfo>& baseSprite() const { return m_pBase; }
    const std::shared_ptr<sprites::TSpriteFromSpritesheetInfo>& maskSprite() const { return m_pMask; }
    const TOutfitColorKey& colorKey() const { return m_ColorKey; }

private:
    std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> m_pBase;
    std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> m_pMask;
    // Compared by its four colours in equals; its stored hash feeds hash().
    TOutfitColorKey m_ColorKey;
    QRect m_BoundingBox;
};

} // namespace quelm::appearances
