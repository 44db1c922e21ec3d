/*
 * Holds an ordered list of layer infos of any kind, together with a bounding box passed in at
 * construction and returned as stored.
 */
#pragma once

#include "sprites/iappearanceinstancespriteinfo.h"

#include <vector>

namespace quelm::appearances
{

// Sprites drawn over each other, bottom first.
class TLayeredAppearanceInstanceSpriteInfo : public IAppearanceInstanceSpriteInfo
{
public:
    TLayeredAppearanceInstanceSpriteInfo(std::vector<TAppearanceInstanceSpriteInfoPointer> Layers, const QRect& BoundingBox);

    qint32 kind() const override { return KindLayered; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    QRect boundingBox() const override { return m_BoundingBox; }
    QSize spriteSize() const override;
    quint32 hash() const override;

    // Returned by reference, valid as long as this info lives; the layers are shared pointers, not
    // copies of the infos.
    const std::vector<TAppearanceInstanceSpriteInfoPointer>& layers() const { return m_Layers; }

private:
    std::vector<TAppearanceInstanceSpriteInfoPointer> m_Layers;
    QRect m_BoundingBox;
};

} // namespace quelm::appearances
