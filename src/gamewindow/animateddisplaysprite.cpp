/*
 * Keeps an appearance instance and a wrapper of the sprite last shown. advance moves the animation
 * on and replaces the wrapper only when the current sprite differs; toVariant hands that wrapper
 * to the view.
 */
#include "gamewindow/animateddisplaysprite.h"

#include "appearances/appearanceinstance.h"
#include "appearances/appearanceinstancespriteinfowrapper.h"

namespace quelm::gamewindow
{

TAnimatedDisplaySprite::TAnimatedDisplaySprite()
{
    appearances::TAppearanceInstanceSpriteInfoWrapper::registerMetaType();
}

TAnimatedDisplaySprite::~TAnimatedDisplaySprite() = default;

void TAnimatedDisplaySprite::setInstance(std::shared_ptr<appearances::TAppearanceInstance> pInstance)
{
    m_pInstance = std::move(pInstance);
    // Taken at once, so isShown is true right after a non-null instance is set.
    m_pShown = m_pInstance ? std::make_shared<appearances::TAppearanceInstanceSpriteInfoWrapper>(
                                 m_pInstance->currentSpriteInfo())
                           : nullptr;
}

bool TAnimatedDisplaySprite::advance(qint64 CurrentTimeMilliseconds)
{
    if (!m_pInstance)
    {
        return false;
    }
    m_pInstance->advanceAnimation(CurrentTimeMilliseconds);
    const appearances::TAppearanceInstanceSpriteInfoWrapper current(m_pInstance->currentSpriteInfo());
    if (m_pShown && *m_pShown == current)
    {
        return false;
    }
    // A new wrapper object rather than an update of the old one, so a view holding the previous
    // variant sees a different value.
    m_pShown = std::make_shared<appearances::TAppearanceInstanceSpriteInfoWrapper>(current);
    return true;
}

QVariant TAnimatedDisplaySprite::toVariant() const
{
    return m_pShown ? QVariant::fromValue(m_pShown) : QVariant();
}

} // namespace quelm::gamewindow
