#pragma once

#include "animation/animationstaticdata.h"
#include "appearances/iappearanceinstancespriteinfo.h"
#include "sprites/spritefromspritesheetinfo.h"

#include <QRect>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace quelm::appearances
{

// The sprite data of one frame group, shared read-only by every instance of its type.
// The sprite list runs by phase, then pattern z, y, x, then layer (layer fastest).
class TAppearanceTypeSpritesInfo
{
public:
    using TSpritePointer = std::shared_ptr<sprites::TSpriteFromSpritesheetInfo>;

    // Pattern 1 x 1 x 1, one layer, one sprite entry that refers to no sprite: what a frame group
    // that cannot be drawn is replaced by.
    static const TAppearanceTypeSpritesInfo& defaultFrameGroupData();

    quint32 patternWidth() const { return m_PatternWidth; }
    quint32 patternHeight() const { return m_PatternHeight; }
    quint32 patternDepth() const { return m_PatternDepth; }
    quint32 layers() const { return m_Layers; }
    bool isAnimated() const { return m_Animated; }
    bool isOpaque() const { return m_Opaque; }

    // The number of sprites of one phase: width x height x depth x layers (0 for unusable data).
    quint64 spritesPerPhase() const;
    // The number of phases; 0 when the pattern product is 0.
    quint32 numberOfPhases() const;
    // True when the pattern product is not 0 and the sprite count is a whole number, at least one,
    // of phases.
    bool isConsistent() const;

    std::vector<TSpritePointer> sprites() const { return m_Sprites; }
    std::size_t numberOfSprites() const { return m_Sprites.size(); }
    std::vector<QRect> boundingBoxes() const { return m_BoundingBoxes; }
    const animation::TAnimationStaticData& animation() const { return m_Animation; }

    // One record per phase for the pattern and layer; the default record where the index lies
    // beyond the list.
    std::vector<TSpritePointer> spritesOfPattern(quint32 X, quint32 Y, quint32 Z, quint32 Layer) const;
    // One record, or an empty pointer when the index lies beyond the list.
    TSpritePointer spriteOfPattern(quint32 X, quint32 Y, quint32 Z, quint32 Layer, quint32 Phase) const;
    QRect boundingBoxOfPattern(quint32 X) const;
    // The sheet sprite infos of layer 0 of a pattern, one per phase, each with the pattern's
    // bounding box. Once the data is shared (shareSpriteInfos), the infos of a pattern are made on
    // first request and every later caller gets the same list; otherwise each call makes new ones.
    // The list lives as long as this data is not changed or destroyed.
    std::shared_ptr<const std::vector<TSpriteInfoPointer>> spriteInfosOfPattern(quint32 X, quint32 Y,
                                                                                quint32 Z) const;
    // Lets every caller of spriteInfosOfPattern share one list per pattern; any setter ends it.
    void shareSpriteInfos();

    void setPattern(quint32 Width, quint32 Height, quint32 Depth, quint32 Layers);
    void setSprites(std::vector<TSpritePointer> Sprites)
    {
        m_Sprites = std::move(Sprites);
        m_pSharedSpriteInfos.reset();
    }
    void setBoundingBoxes(std::vector<QRect> Boxes)
    {
        m_BoundingBoxes = std::move(Boxes);
        m_pSharedSpriteInfos.reset();
    }
    void setAnimation(const animation::TAnimationStaticData& Animation);
    void setOpaque(bool Opaque) { m_Opaque = Opaque; }

private:
    class TSharedSpriteInfos;

    std::vector<TSpriteInfoPointer> makeSpriteInfosOfPattern(quint32 X, quint32 Y, quint32 Z) const;
    quint64 spriteIndex(quint32 X, quint32 Y, quint32 Z, quint32 Layer, quint32 Phase) const;

    quint32 m_PatternWidth = 0;
    quint32 m_PatternHeight = 0;
    quint32 m_PatternDepth = 0;
    quint32 m_Layers = 0;
    std::vector<QRect> m_BoundingBoxes;
    std::vector<TSpritePointer> m_Sprites;
    bool m_Animated = false;
    bool m_Opaque = false;
    animation::TAnimationStaticData m_Animation;
    // Copies share it: they hold the same data until one of them is changed.
    std::shared_ptr<TSharedSpriteInfos> m_pSharedSpriteInfos;
};

} // namespace quelm::appearances
