/*
 * Declares a highlight info that takes its size and bounding box from the info it wraps and
 * differs from it in kind and hash.
 */
#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

// Another info drawn highlighted. The inner info must be set.
class TWorldmapHighlightSpriteInfo final : public IAppearanceInstanceSpriteInfo
{
public:
    explicit TWorldmapHighlightSpriteInfo(TSpriteInfoPointer pInner);

    qint32 kind() const override { return KindHighlight; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    QRect boundingBox() const override { return m_pInner->boundingBox(); }
    QSize spriteSize() const override { return m_pInner->spriteSize(); }
    // Adding 1 separates a highlight from its inner info: inner hash 7 gives 8, which may still
    // meet another info hashing to 8.
    quint32 hash() const override { return m_pInner->hash() + 1; }
    const TSpriteInfoPointer& payload() const { return m_pInner; }

private:
    TSpriteInfoPointer m_pInner;
};

} // namespace quelm::appearances
