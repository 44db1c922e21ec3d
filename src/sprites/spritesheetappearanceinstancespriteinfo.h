/*
 * Ties an appearance instance to one sheet sprite and a bounding box. Equality and the hash both
 * use only the sprite id, so instances that compare equal always hash equal and the bounding box
 * never splits them. The sprite is shared through the pointer; a missing sprite counts as id 0.
 */
#pragma once

#include "sprites/iappearanceinstancespriteinfo.h"
#include "sprites/spritefromspritesheetinfo.h"

namespace quelm::appearances
{

// One sprite of one sheet; equal to another of the same sprite id whatever the bounding box.
class TSpritesheetAppearanceInstanceSpriteInfo : public IAppearanceInstanceSpriteInfo
{
public:
    TSpritesheetAppearanceInstanceSpriteInfo(std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> pSprite,
                                             const QRect& BoundingBox);

    qint32 kind() const override { return KindSpritesheet; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    QRect boundingBox() const override { return m_BoundingBox; }
    QSize spriteSize() const override;
    // The same id as equals compares, so equal objects hash alike.
    quint32 hash() const override { return spriteID(); }
    quint32 payload() const { return spriteID(); }

    const std::shared_ptr<sprites::TSpriteFromSpritesheetInfo>& sprite() const { return m_pSprite; }

private:
    // A missing sprite counts as id 0, so it compares equal to another missing sprite or to sprite
    // 0.
    quint32 spriteID() const { return m_pSprite ? m_pSprite->spriteID() : 0; }

    std::shared_ptr<sprites::TSpriteFromSpritesheetInfo> m_pSprite;
    QRect m_BoundingBox;
};

} // namespace quelm::appearances
