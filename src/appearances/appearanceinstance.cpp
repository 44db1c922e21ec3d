#include "appearances/appearanceinstance.h"

#include "appearances/appearanceinstancespritesequence.h"
#include "appearances/appearancetype.h"

#include <stdexcept>

namespace quelm::appearances
{

TAppearanceInstance::TAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime,
                                         quint32 StartPhase)
    : TAppearanceInstance(pType, AnimationStartTime, StartPhase, TPatternChosenLater())
{
    m_pSequence->updateSpriteInfos(0, 0, 0, m_AnimationStartTime);
}

TAppearanceInstance::TAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime,
                                         quint32 StartPhase, TPatternChosenLater)
    : m_pType(pType), m_AnimationStartTime(AnimationStartTime), m_StartPhase(StartPhase)
{
    if (m_pType == nullptr)
    {
        throw std::invalid_argument("pType == nullptr");
    }
    // Shared with every instance of the type: the sequence only reads it.
    auto pSpritesInfo = m_pType->sharedFrameGroup(TAppearanceType::FrameGroupObjectInitial);
    m_pSequence = std::make_shared<TAppearanceInstanceSpriteSequence>(std::move(pSpritesInfo), false);
}

TAppearanceInstance::~TAppearanceInstance() = default;

const TAppearanceType* TAppearanceInstance::appearanceType() const
{
    return m_pType;
}

TSpriteInfoPointer TAppearanceInstance::currentSpriteInfo() const
{
    return m_pSequence->currentSpriteInfo();
}

void TAppearanceInstance::advanceAnimation(qint64 Time)
{
    m_pSequence->advanceAnimation(Time);
}

quint8 TAppearanceInstance::elevation() const
{
    return m_Elevation;
}

void TAppearanceInstance::setElevation(quint8 Elevation)
{
    m_Elevation = Elevation;
}

worldmap::TWorldMapSubfieldExtent TAppearanceInstance::displacement() const
{
    return worldmap::TWorldMapSubfieldExtent(m_pType->m_ShiftX, m_pType->m_ShiftY, m_Elevation);
}

worldmap::TWorldMapSubfieldExtent TAppearanceInstance::movementOffset() const
{
    return worldmap::TWorldMapSubfieldExtent(0, 0, 0);
}

bool TAppearanceInstance::isOutfit() const
{
    return false;
}

void TAppearanceInstance::updateSpriteInfos(quint32 X, quint32 Y, quint32 Z)
{
    m_pSequence->updateSpriteInfos(X, Y, Z, m_AnimationStartTime);
}

quint32 TAppearanceInstance::patternModulo(qint64 Value, quint32 Size)
{
    return Size == 0 ? 0 : quint32(Value) % Size;
}

} // namespace quelm::appearances
