#include "appearances/tutorialfieldeffectinstance.h"

#include "animation/animator.h"
#include "appearances/appearanceinstancespritesequence.h"

namespace quelm::appearances
{

TTutorialFieldEffectInstance::TTutorialFieldEffectInstance(const TAppearanceType* pType,
                                                           const ::shared::TCoordinate& Field,
                                                           quint8 Elevation, qint64 AnimationStartTime)
    : TFieldEffectInstance(pType, Field, Elevation, AnimationStartTime)
{
    // The marker loops without end whatever its frame group says, so that it stays until ended:
    // its sequence is rebuilt on a copy of the sprite data with an endless loop.
    const auto pData = spriteSequence()->spritesInfo();
    if (pData->isAnimated())
    {
        auto pEndless = std::make_shared<TAppearanceTypeSpritesInfo>(*pData);
        animation::TAnimationStaticData Animation = pEndless->animation();
        Animation.setLoopType(animation::TAnimationStaticData::ELoopType::Infinite);
        pEndless->setAnimation(Animation);
        m_pSequence = std::make_shared<TAppearanceInstanceSpriteSequence>(std::move(pEndless), false);
        updateSpriteInfos(patternModulo(Field.x, pData->patternWidth()),
                          patternModulo(Field.y, pData->patternHeight()),
                          patternModulo(Field.z, pData->patternDepth()));
    }
}

bool TTutorialFieldEffectInstance::isFinished() const
{
    // Without an animation the marker would count as finished at once; it stays until ended.
    return m_End || (spriteSequence()->animator() && TFieldEffectInstance::isFinished());
}

} // namespace quelm::appearances
