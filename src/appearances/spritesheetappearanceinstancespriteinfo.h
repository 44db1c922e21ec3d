/*
 * Declares the sprite info of a sheet sprite, used through the shared sprite-info interface. It
 * holds the sprite by shared pointer together with the bounding box given at construction, and it
 * reports the sheet kind.
 */
#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "sprites/spritefromspritesheetinfo.h"

namespace quelm::appearances
{

// One sprite of a sheet (kind 0); equal by sprite id alone.
class TSpritesheetAppearanceInstanceSpriteInfo final : public IAppearanceInstanceSpriteInfo
{
public:
    // A null pSprite is replaced by the default sprite, so m_pSprite is set from either the
    // argument or the default.
    TSpritesheetAppearanceInstanceSpriteInfo(std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pSprite,
                                             const QRect& BoundingBox);

    qint32 kind() const override { return KindSpritesheet; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    QRect boundingBox() const override { return m_BoundingBox; }
    QSize spriteSize() const override;
    quint32 hash() const override;

    // Both equals and hash read the id through this call, so the id alone decides equality.
    quint32 spriteID() const { return m_pSprite->spriteID(); }
    const std::shared_ptr<sprites::TSpriteFromSpritesheetInfo>& sprite() const { return m_pSprite; }

private:
    std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> m_pSprite;
    QRect m_BoundingBox;
};

} // namespace quelm::appearances
