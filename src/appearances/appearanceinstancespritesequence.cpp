#include "appearances/appearanceinstancespritesequence.h"

#include "animation/animator.h"
#include "animation/movingoutfitanimator.h"
#include "appearances/spritesheetappearanceinstancespriteinfo.h"

#include <algorithm>
#include <stdexcept>

namespace quelm::appearances
{

namespace
{

const TSpriteInfoPointer& emptySpriteInfo()
{
    static const TSpriteInfoPointer Empty;
    return Empty;
}

} // namespace

TAppearanceInstanceSpriteSequence::TAppearanceInstanceSpriteSequence(
    std::shared_ptr<TAppearanceTypeSpritesInfo> pSpritesInfo, bool Moving)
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
    if (!m_pSpritesInfo->isAnimated())
    {
        return;
    }
    if (m_Moving)
    {
        const qint32 Phases = qint32(m_pSpritesInfo->animation().size());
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
    m_pAnimator = std::make_shared<animation::TAnimator>(m_pSpritesInfo->animation(), Time);
}

void TAppearanceInstanceSpriteSequence::updateSpriteInfos(quint32 X, quint32 Y, quint32 Z, qint64 Time)
{
    m_SpriteInfos.clear();
    const QRect Box = m_pSpritesInfo->boundingBoxOfPattern(X);
    for (const auto& pSprite : m_pSpritesInfo->spritesOfPattern(X, Y, Z, 0))
    {
        m_SpriteInfos.push_back(std::make_shared<TSpritesheetAppearanceInstanceSpriteInfo>(pSprite, Box));
    }
    updateAnimator(Time);
}

std::vector<TSpriteInfoPointer> TAppearanceInstanceSpriteSequence::spriteInfos() const
{
    return m_SpriteInfos;
}

const TSpriteInfoPointer& TAppearanceInstanceSpriteSequence::currentSpriteInfo() const
{
    if (m_SpriteInfos.empty())
    {
        return emptySpriteInfo();
    }
    if (!m_pAnimator)
    {
        return m_SpriteInfos.front();
    }
    // Data whose animation has more phases than sprite phases must not read past the list.
    const qint32 Phase = std::clamp<qint32>(m_pAnimator->currentPhase(), 0, qint32(m_SpriteInfos.size()) - 1);
    return m_SpriteInfos[std::size_t(Phase)];
}

const TSpriteInfoPointer& TAppearanceInstanceSpriteSequence::firstSpriteInfo() const
{
    return m_SpriteInfos.empty() ? emptySpriteInfo() : m_SpriteInfos.front();
}

std::shared_ptr<animation::TAnimator> TAppearanceInstanceSpriteSequence::animator() const
{
    return m_pAnimator;
}

void TAppearanceInstanceSpriteSequence::advanceAnimation(qint64 Time)
{
    if (m_pAnimator)
    {
        m_pAnimator->advance(Time);
    }
}

void TAppearanceInstanceSpriteSequence::setMovement(qint64 StepDuration, qint64 Time)
{
    if (auto pMoving = std::dynamic_pointer_cast<animation::TMovingOutfitAnimator>(m_pAnimator))
    {
        pMoving->setMovement(StepDuration, Time);
    }
}

} // namespace quelm::appearances
