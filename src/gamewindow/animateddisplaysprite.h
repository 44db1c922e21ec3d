#pragma once

#include <QtCore/QVariant>

#include <memory>

namespace quelm::appearances
{
class TAppearanceInstance;
class TAppearanceInstanceSpriteInfoWrapper;
} // namespace quelm::appearances

namespace quelm::gamewindow
{

// The picture a dialog shows of an appearance instance: the instance's current sprite, replaced only
// when the animation moves on to another sprite, so that the view redraws no more than needed.
class TAnimatedDisplaySprite
{
public:
    TAnimatedDisplaySprite();
    ~TAnimatedDisplaySprite();

    // Shows the instance's current sprite; without an instance nothing is shown.
    void setInstance(std::shared_ptr<appearances::TAppearanceInstance> pInstance);
    // True when the shown sprite changed.
    bool advance(qint64 CurrentTimeMilliseconds);

    bool isShown() const { return m_pShown != nullptr; }
    // The shown sprite for the sprite viewer; an invalid value when nothing is shown.
    QVariant toVariant() const;

private:
    std::shared_ptr<appearances::TAppearanceInstance> m_pInstance;
    std::shared_ptr<appearances::TAppearanceInstanceSpriteInfoWrapper> m_pShown;
};

} // namespace quelm::gamewindow
