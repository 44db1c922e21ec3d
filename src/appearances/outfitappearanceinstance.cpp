/*
 * Builds a creature's picture from two sprite sequences, one over the idle frame group and one
 * over the moving group, each set to the current direction and mount state. setDirections rebuilds
 * both only on a change or a reset, advanceAnimation steps both, and setMovement drives only the
 * moving one. A still picture facing south is taken from the own sequence's sprite data.
 */
#include "appearances/outfitappearanceinstance.h"

#include "appearances/appearanceinstancespritesequence.h"
#include "appearances/appearancetype.h"

namespace quelm::appearances
{

namespace
{

std::shared_ptr<TAppearanceInstanceSpriteSequence> plainSequence(const TAppearanceType& Type, qint32 Key,
                                                                 bool Moving)
{
    return std::make_shared<TAppearanceInstanceSpriteSequence>(
        std::make_shared<TAppearanceTypeSpritesInfo>(Type.frameGroup(Key)), Moving);
}

const TAppearanceType& checkedType(const TAppearanceType* pType)
{
    if (pType == nullptr)
    {
        // Throws before any sequence is built, since the delegating constructor dereferences the
        // type while building its arguments.
        throw std::invalid_argument("pType == nullptr");
    }
    return *pType;
}

} // namespace

bool TOutfitAppearanceInstance::movesWithSteps(const TAppearanceTypeSpritesInfo& MovingGroup)
{
    // A synchronized walking animation keeps its own plain animator.
    return !(MovingGroup.isAnimated() && MovingGroup.animation().synchronized());
}

TOutfitAppearanceInstance::TOutfitAppearanceInstance(
    const TAppearanceType* pType, qint64 AnimationStartTime, quint32 StartPhase,
    std::shared_ptr<TAppearanceInstanceSpriteSequence> pIdleSequence,
    std::shared_ptr<TAppearanceInstanceSpriteSequence> pMovingSequence)
    : TAppearanceInstance(pType, AnimationStartTime, StartPhase), m_pIdleSequence(std::move(pIdleSequence)),
      m_pMovingSequence(std::move(pMovingSequence))
{
    // Replaces the base class's own sequence, so m_pSequence refers to the idle sequence from here
    // on.
    m_pSequence = m_pIdleSequence;
}

// Both sequences share the base class's own sequence, which the base constructor has already set
// when these initializers run.
TOutfitAppearanceInstance::TOutfitAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime,
                                                     quint32 StartPhase, bool)
    : TAppearanceInstance(pType, AnimationStartTime, StartPhase), m_pIdleSequence(m_pSequence),
      m_pMovingSequence(m_pSequence)
{
}

TOutfitAppearanceInstance::TOutfitAppearanceInstance(const TAppearanceType* pType, quint8 Direction,
                                                     qint64 AnimationStartTime, quint32 StartPhase)
    : TOutfitAppearanceInstance(
          pType, AnimationStartTime, StartPhase,
          plainSequence(checkedType(pType), TAppearanceType::FrameGroupOutfitIdle, false),
          plainSequence(checkedType(pType), TAppearanceType::FrameGroupOutfitMoving,
                        movesWithSteps(
                            checkedType(pType).frameGroupReference(TAppearanceType::FrameGroupOutfitMoving))))
{
    TOutfitAppearanceInstance::updateStillSpriteInfo();
    // Reset forces the first rebuild even though Direction may equal the default 0.
    TOutfitAppearanceInstance::setDirections(Direction, Direction, false, true);
}

void TOutfitAppearanceInstance::advanceAnimation(qint64 Time)
{
    m_pIdleSequence->advanceAnimation(Time);
    // Skipped when both point to one sequence, so a shared sequence is not advanced twice per
    // call.
    if (m_pMovingSequence != m_pIdleSequence)
    {
        m_pMovingSequence->advanceAnimation(Time);
    }
}

bool TOutfitAppearanceInstance::isOutfit() const
{
    return true;
}

void TOutfitAppearanceInstance::storeAndRebuild(quint8 Direction, quint8 WalkDirection, bool Mounted)
{
    // The values are stored first so the next setDirections can compare; the idle sequence takes
    // Direction as its column, the moving one WalkDirection, and both use z 1 when mounted.
    m_Direction = Direction;
    m_WalkDirection = WalkDirection;
    m_Mounted = Mounted;
    // Pattern y stays 0: the customizable sequence draws the addons from rows 1 and 2 itself.
    m_pIdleSequence->updateSpriteInfos(Direction, 0, Mounted ? 1 : 0, 0);
    m_pMovingSequence->updateSpriteInfos(WalkDirection, 0, Mounted ? 1 : 0, 0);
}

void TOutfitAppearanceInstance::setDirections(quint8 Direction, quint8 WalkDirection, bool Mounted,
                                              bool Reset)
{
    if (!Reset && Direction == m_Direction && WalkDirection == m_WalkDirection && Mounted == m_Mounted)
    {
        return;
    }
    storeAndRebuild(Direction, WalkDirection, Mounted);
}

TSpriteInfoPointer TOutfitAppearanceInstance::idleSpriteInfo() const
{
    return m_pIdleSequence->currentSpriteInfo();
}

TSpriteInfoPointer TOutfitAppearanceInstance::movingSpriteInfo() const
{
    return m_pMovingSequence->currentSpriteInfo();
}

TSpriteInfoPointer TOutfitAppearanceInstance::stillSpriteInfo() const
{
    return m_pStillSpriteInfo;
}

void TOutfitAppearanceInstance::setMovement(qint64 StepDuration, qint64 StepStartTime)
{
    // Only the moving sequence gets step timing; the idle sequence is left as it is.
    m_pMovingSequence->setMovement(StepDuration, StepStartTime);
}

void TOutfitAppearanceInstance::updateStillSpriteInfo()
{
    // A temporary non-moving sequence over the same sprite data leaves the live sequences' pattern
    // and animation untouched; column 2 is south, and its first sprite info is kept.
    TAppearanceInstanceSpriteSequence Still(m_pSequence->spritesInfo(), false);
    Still.updateSpriteInfos(2, 0, 0, 0);
    m_pStillSpriteInfo = Still.firstSpriteInfo();
}

} // namespace quelm::appearances
