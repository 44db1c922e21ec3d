#pragma once

#include "animation/animationstaticdata.h"
#include "appearances/iappearanceinstancespriteinfo.h"
#include "sprites/spritefromspritesheetinfo.h"

#include <QRect>
#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

namespace quelm::appearances
{

// The sprite data of one frame group, shared read-only by every instance of its type.
// The sprite list runs by phase, then pattern z, y, x, then layer (layer fastest).
// Copies share one immutable record, so that copying a frame group costs two reference counts
// instead of a copy of its sprite list; a setter gives the changed copy a record of its own.
class TAppearanceTypeSpritesInfo
{
public:
    using TSpritePointer = std::shared_ptr<sprites::TSpriteFromSpritesheetInfo>;

    // Pattern 1 x 1 x 1, one layer, one sprite entry that refers to no sprite: what a frame group
    // that cannot be drawn is replaced by.
    static const TAppearanceTypeSpritesInfo& defaultFrameGroupData();

    quint32 patternWidth() const { return data().m_PatternWidth; }
    quint32 patternHeight() const { return data().m_PatternHeight; }
    quint32 patternDepth() const { return data().m_PatternDepth; }
    quint32 layers() const { return data().m_Layers; }
    bool isAnimated() const { return data().m_Animated; }
    bool isOpaque() const { return data().m_Opaque; }

    // The number of sprites of one phase: width x height x depth x layers (0 for unusable data).
    quint64 spritesPerPhase() const;
    // The number of phases; 0 when the pattern product is 0.
    quint32 numberOfPhases() const;
    // True when the pattern product is not 0 and the sprite count is a whole number, at least one,
    // of phases.
    bool isConsistent() const;

    std::vector<TSpritePointer> sprites() const;
    std::size_t numberOfSprites() const { return data().m_Sprites.size(); }
    // The sprite records without a pointer for each: for readers that only look at them.
    const std::vector<sprites::TSpriteFromSpritesheetInfo>& spriteRecords() const { return data().m_Sprites; }
    std::vector<QRect> boundingBoxes() const;
    const animation::TAnimationStaticData& animation() const { return data().m_Animation; }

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
    // The shared list of the pattern without a share of its ownership: valid while this data is
    // neither changed nor destroyed. Null where spriteInfosOfPattern would make a new list.
    const std::vector<TSpriteInfoPointer>* sharedSpriteInfosOfPattern(quint32 X, quint32 Y, quint32 Z) const;
    // Lets every caller of spriteInfosOfPattern share one list per pattern; any setter ends it.
    void shareSpriteInfos();
    // Ends the sharing of shareSpriteInfos for this copy alone.
    void unshareSpriteInfos() { m_pSharedSpriteInfos.reset(); }

    void setPattern(quint32 Width, quint32 Height, quint32 Depth, quint32 Layers);
    void setSprites(const std::vector<TSpritePointer>& Sprites);
    void setSpriteRecords(std::vector<sprites::TSpriteFromSpritesheetInfo> Sprites);
    void setBoundingBoxes(const std::vector<QRect>& Boxes);
    void setBoundingBoxes(const QRect* pBoxes, std::size_t Count);
    void setAnimation(const animation::TAnimationStaticData& Animation);
    void setOpaque(bool Opaque);

private:
    class TSharedSpriteInfos;

    struct TData
    {
        quint32 m_PatternWidth = 0;
        quint32 m_PatternHeight = 0;
        quint32 m_PatternDepth = 0;
        quint32 m_Layers = 0;
        // One box per direction: the first four in place, since nearly every group has at most
        // four directions.
        std::array<QRect, 4> m_NearBoundingBoxes;
        std::vector<QRect> m_FarBoundingBoxes;
        std::size_t m_NumberOfBoundingBoxes = 0;
        std::vector<sprites::TSpriteFromSpritesheetInfo> m_Sprites;
        bool m_Animated = false;
        bool m_Opaque = false;
        animation::TAnimationStaticData m_Animation;
    };

    static const TData& emptyData();
    const TData& data() const { return m_pData ? *m_pData : emptyData(); }
    // The record to change: this copy's own, made anew when another copy or a handed-out sprite
    // pointer still shares it. Ends the sharing of sprite infos.
    TData& changeableData();
    // Points into the record and keeps it alive.
    TSpritePointer spritePointer(std::size_t Index) const;
    std::vector<TSpriteInfoPointer> makeSpriteInfosOfPattern(quint32 X, quint32 Y, quint32 Z) const;
    quint64 spriteIndex(quint32 X, quint32 Y, quint32 Z, quint32 Layer, quint32 Phase) const;

    std::shared_ptr<TData> m_pData;
    // Copies share it: they hold the same data until one of them is changed.
    std::shared_ptr<TSharedSpriteInfos> m_pSharedSpriteInfos;
};

} // namespace quelm::appearances
