#include "appearances/appearancetypespritesinfo.h"

#include <limits>

namespace quelm::appearances
{

const TAppearanceTypeSpritesInfo& TAppearanceTypeSpritesInfo::defaultFrameGroupData()
{
    static const TAppearanceTypeSpritesInfo Default = []
    {
        TAppearanceTypeSpritesInfo Data;
        Data.setPattern(1, 1, 1, 1);
        Data.setSprites({sprites::TSpriteFromSpritesheetInfo::defaultSprite()});
        Data.setBoundingBoxes({QRect(0, 0, 32, 32)});
        return Data;
    }();
    return Default;
}

quint64 TAppearanceTypeSpritesInfo::spritesPerPhase() const
{
    // Saturates instead of wrapping: the sizes come from the asset file.
    quint64 Product = 1;
    for (const quint32 Factor : {m_PatternWidth, m_PatternHeight, m_PatternDepth, m_Layers})
    {
        if (Factor == 0)
        {
            return 0;
        }
        if (Product > std::numeric_limits<quint64>::max() / Factor)
        {
            return std::numeric_limits<quint64>::max();
        }
        Product *= Factor;
    }
    return Product;
}

quint32 TAppearanceTypeSpritesInfo::numberOfPhases() const
{
    const quint64 PerPhase = spritesPerPhase();
    return PerPhase == 0 ? 0 : quint32(m_Sprites.size() / PerPhase);
}

bool TAppearanceTypeSpritesInfo::isConsistent() const
{
    const quint64 PerPhase = spritesPerPhase();
    return PerPhase != 0 && m_Sprites.size() >= PerPhase && m_Sprites.size() % PerPhase == 0;
}

quint64 TAppearanceTypeSpritesInfo::spriteIndex(quint32 X, quint32 Y, quint32 Z, quint32 Layer,
                                                quint32 Phase) const
{
    // A position outside the pattern (a direction beyond a one-column placeholder, a mounted
    // picture of a group without mount row) is wrapped into it instead of reaching into the
    // sprites of another position or phase.
    const auto wrap = [](quint32 Value, quint32 Size) { return Size == 0 ? 0 : Value % Size; };
    X = wrap(X, m_PatternWidth);
    Y = wrap(Y, m_PatternHeight);
    Z = wrap(Z, m_PatternDepth);
    Layer = wrap(Layer, m_Layers);
    // 64-bit arithmetic: the pattern sizes come from the asset file and must not wrap around.
    return ((((quint64(Phase) * m_PatternDepth + Z) * m_PatternHeight + Y) * m_PatternWidth + X) * m_Layers) +
           Layer;
}

std::vector<TAppearanceTypeSpritesInfo::TSpritePointer>
TAppearanceTypeSpritesInfo::spritesOfPattern(quint32 X, quint32 Y, quint32 Z, quint32 Layer) const
{
    std::vector<TSpritePointer> Result;
    const quint32 Phases = numberOfPhases();
    Result.reserve(Phases);
    for (quint32 Phase = 0; Phase < Phases; ++Phase)
    {
        const quint64 Index = spriteIndex(X, Y, Z, Layer, Phase);
        Result.push_back(Index < m_Sprites.size() ? m_Sprites[Index]
                                                  : sprites::TSpriteFromSpritesheetInfo::defaultSprite());
    }
    return Result;
}

TAppearanceTypeSpritesInfo::TSpritePointer TAppearanceTypeSpritesInfo::spriteOfPattern(quint32 X, quint32 Y,
                                                                                       quint32 Z,
                                                                                       quint32 Layer,
                                                                                       quint32 Phase) const
{
    const quint64 Index = spriteIndex(X, Y, Z, Layer, Phase);
    return Index < m_Sprites.size() ? m_Sprites[Index] : TSpritePointer();
}

QRect TAppearanceTypeSpritesInfo::boundingBoxOfPattern(quint32 X) const
{
    if (X < m_BoundingBoxes.size())
    {
        return m_BoundingBoxes[X];
    }
    if (m_Sprites.empty())
    {
        return QRect(0, 0, 32, 32);
    }
    return QRect(0, 0, m_Sprites.front()->width(), m_Sprites.front()->height());
}

void TAppearanceTypeSpritesInfo::setPattern(quint32 Width, quint32 Height, quint32 Depth, quint32 Layers)
{
    m_PatternWidth = Width;
    m_PatternHeight = Height;
    m_PatternDepth = Depth;
    m_Layers = Layers;
}

void TAppearanceTypeSpritesInfo::setAnimation(const animation::TAnimationStaticData& Animation)
{
    m_Animation = Animation;
    m_Animated = true;
}

} // namespace quelm::appearances
