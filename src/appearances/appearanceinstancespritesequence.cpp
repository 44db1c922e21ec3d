/*
 * Takes the sprite infos of one pattern from a type's group and pairs them with an animator that
 * picks the shown phase. updateSpriteInfos fills the infos, from the group's shared list or as a
 * copy of their own. It then rebuilds or adjusts the animator. Moving sequences keep their
 * moving-outfit animator and only update its phase count, while others get a new animator on each
 * update.
 */
#include "appearances/appearanceinstancespritesequence.h"

#include "animation/animator.h"
#include "animation/movingoutfitanimator.h"

#include <algorithm>
#include <stdexcept>

namespace quelm::appearances
{

namespace
{

const TSpriteInfoPointer& emptySpriteInfo()
{
    // A static empty pointer gives the reference-returning methods something to return when there
    // are no sprites.
    static const TSpriteInfoPointer Empty;
    return Empty;
}

} // namespace

TAppearanceInstanceSpriteSequence::TAppearanceInstanceSpriteSequence(
    std::shared_ptr<const TAppearanceTypeSpritesInfo> pSpritesInfo, bool Moving)
    : m_pSpritesInfo(std::move(pSpritesInfo)), m_Moving(Moving)
{
    if (!m_pSpritesInfo)
    {
        throw std::invalid_argument("pSpritesInfo == nullptr");
    }
}

TAppearanceInstanceSpriteSequence::~TAppearanceInstanceSpriteSequence() = default;

void TAppearanceInstanceSpriteSequence::updateAnimator(qint64 Time)
{
    // A non-animated group leaves any existing animator as it is.
    if (!m_pSpritesInfo->isAnimated())
    {
        return;
    }
    if (m_Moving)
    {
        const qint32 Phases = qint32(m_pSpritesInfo->animation().size());
        // Keeps the same animator object across pattern changes, so what setMovement gave it stays
        // in place.
        if (auto pMoving = std::dynamic_pointer_cast<animation::TMovingOutfitAnimator>(m_pAnimator))
        {
            pMoving->setPhaseCount(Phases);
        }
        else
        {
            m_pAnimator = std::make_shared<animation::TMovingOutfitAnimator>(Phases, MinimumWalkCycleDuration,
                                                                             MaximumWalkCycleDuration);
        }
        return;
    }
    // Non-moving sequences get a fresh animator started at Time on every update.
    m_pAnimator = std::make_shared<animation::TAnimator>(m_pSpritesInfo->animation(), Time);
}

void TAppearanceInstanceSpriteSequence::updateSpriteInfos(quint32 X, quint32 Y, quint32 Z, qint64 Time)
{
    m_pSharedSpriteInfos = m_pSpritesInfo->sharedSpriteInfosOfPattern(X, Y, Z);
    if (m_pSharedSpriteInfos != nullptr)
    {
        // The own copy is cleared when the group has a shared list for the pattern.
        m_SpriteInfos.clear();
    }
    else
    {
        // The result is dereferenced, so the group must return a list whenever it has no shared
        // one for the pattern.
        m_SpriteInfos = *m_pSpritesInfo->spriteInfosOfPattern(X, Y, Z);
    }
    // Runs after the infos are set, using the same time.
    updateAnimator(Time);
}

std::vector<TSpriteInfoPointer> TAppearanceInstanceSpriteSequence::spriteInfos() const
{
    // Returns a copy of the vector.
    return shownSpriteInfos();
}

const TSpriteInfoPointer& TAppearanceInstanceSpriteSequence::currentSpriteInfo() const
{
    const std::vector<TSpriteInfoPointer>& Infos = shownSpriteInfos();
    if (Infos.empty())
    {
        return emptySpriteInfo();
    }
    if (!m_pAnimator)
    {
        // Without an animator the first sprite is always shown.
        return Infos.front();
    }
    // Data whose animation has more phases than sprite phases must not read past the list.
    const qint32 Phase = std::clamp<qint32>(m_pAnimator->currentPhase(), 0, qint32(Infos.size()) - 1);
    // With 3 infos, a phase of 5 clamps to index 2 and a negative phase to index 0.
    return Infos[std::size_t(Phase)];
}

const TSpriteInfoPointer& TAppearanceInstanceSpriteSequence::firstSpriteInfo() const
{
    const std::vector<TSpriteInfoPointer>& Infos = shownSpriteInfos();
    return Infos.empty() ? emptySpriteInfo() : Infos.front();
}

std::shared_ptr<animation::TAnimator> TAppearanceInstanceSpriteSequence::animator() const
{
    return m_pAnimator;
}

void TAppearanceInstanceSpriteSequence::advanceAnimation(qint64 Time)
{
    if (m_pAnimator)
    {
        // Without an animator this does nothing.
        m_pAnimator->advance(Time);
    }
}

void TAppearanceInstanceSpriteSequence::setMovement(qint64 StepDuration, qint64 Time)
{
    // Only a moving-outfit animator takes movement; any other sequence ignores the call.
    if (auto pMoving = std::dynamic_pointer_cast<animation::TMovingOutfitAnimator>(m_pAnimator))
    {
        pMoving->setMovement(StepDuration, Time);
    }
}

} // namespace quelm::appearances
