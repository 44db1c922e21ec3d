#pragma once

#include "sprites/iappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

// Another info drawn highlighted. The inner info must be set.
class TWorldmapHighlightSpriteInfo : public IAppearanceInstanceSpriteInfo
{
public:
    explicit TWorldmapHighlightSpriteInfo(TAppearanceInstanceSpriteInfoPointer pInner);

    qint32 kind() const override { return KindHighlight; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    QRect boundingBox() const override { return m_pInner->boundingBox(); }
    QSize spriteSize() const override { return m_pInner->spriteSize(); }
    quint32 hash() const override { return m_pInner->hash() + 1; }
    const TAppearanceInstanceSpriteInfoPointer& payload() const { return m_pInner; }

private:
    TAppearanceInstanceSpriteInfoPointer m_pInner;
};

} // namespace quelm::appearances
