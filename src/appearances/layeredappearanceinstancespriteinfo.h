#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <vector>

namespace quelm::appearances
{

// Sprite infos drawn on top of each other, bottom first (kind 2): an outfit with its addons.
class TLayeredAppearanceInstanceSpriteInfo final : public IAppearanceInstanceSpriteInfo
{
public:
    TLayeredAppearanceInstanceSpriteInfo(std::vector<TSpriteInfoPointer> Layers, const QRect& BoundingBox);

    qint32 kind() const override { return KindLayered; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    QRect boundingBox() const override { return m_BoundingBox; }
    QSize spriteSize() const override;
    quint32 hash() const override;

    const std::vector<TSpriteInfoPointer>& layers() const { return m_Layers; }

private:
    std::vector<TSpriteInfoPointer> m_Layers;
    QRect m_BoundingBox;
};

} // namespace quelm::appearances
