#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

// One of the eight frames of the highlight base plate.
class TWorldmapHighlightBaseplateSpriteInfo final : public IAppearanceInstanceSpriteInfo
{
public:
    // Only the frame index's lowest three bits are kept.
    explicit TWorldmapHighlightBaseplateSpriteInfo(quint32 FrameIndex);

    qint32 kind() const override { return KindHighlightBaseplate; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    QRect boundingBox() const override { return QRect(QPoint(0, 0), spriteSize()); }
    QSize spriteSize() const override { return QSize(32, 32); }
    quint32 hash() const override { return m_FrameIndex; }
    quint8 payload() const { return m_FrameIndex; }

private:
    quint8 m_FrameIndex;
};

} // namespace quelm::appearances
