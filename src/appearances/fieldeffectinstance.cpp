/*
 * Fixes an effect at one field's pixel position and counts it finished when its sequence has no
 * animator or the animator is finished.
 */
#include "appearances/fieldeffectinstance.h"

#include "animation/animator.h"
#include "appearances/appearanceinstancespritesequence.h"

namespace quelm::appearances
{

// Example: field (10, 4, 7) at elevation 8 draws at pixels (312, 120, 7).
TFieldEffectInstance::TFieldEffectInstance(const TAppearanceType* pType, const ::shared::TCoordinate& Field,
                                           quint8 Elevation, qint64 AnimationStartTime)
    : TEffectInstance(pType, Field, AnimationStartTime, 0),
      m_PixelPosition(Field.x * 32 - Elevation, Field.y * 32 - Elevation, Field.z)
{
}

::shared::TCoordinate TFieldEffectInstance::pixelPosition() const
{
    return m_PixelPosition;
}

bool TFieldEffectInstance::isFinished() const
{
    const auto pAnimator = spriteSequence()->animator();
    return !pAnimator || pAnimator->isFinished();
}

} // namespace quelm::appearances
