#include "appearances/tutorialfieldeffectinstance.h"

#include "animation/animator.h"
#include "appearances/appearanceinstancespritesequence.h"

namespace quelm::appearances
{

TTutorialFieldEffectInstance::TTutorialFieldEffectInstance(const TAppearanceType* pType,
                                                           const ::shared::TCoordinate& Field, quint8 Elevation,
                                                           qint64 AnimationStartTime)
    : TFieldEffectInstance(pType, Field, Elevation, AnimationStartTime)
{
    if (const auto pAnimator = spriteSequence()->animator())
    {
        pAnimator->loopForever();
    }
}

bool TTutorialFieldEffectInstance::isFinished() const
{
    // Without an animation the marker would count as finished at once; it stays until ended.
    return m_End || (spriteSequence()->animator() && TFieldEffectInstance::isFinished());
}

} // namespace quelm::appearances
