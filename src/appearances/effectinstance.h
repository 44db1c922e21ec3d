#pragma once

#include "appearances/patternobjectappearanceinstance.h"

namespace quelm::appearances
{

// A graphical effect or missile: drawn at a pixel position until it reports itself finished.
class TEffectInstance : public TPatternObjectAppearanceInstance
{
public:
    using TPatternObjectAppearanceInstance::TPatternObjectAppearanceInstance;

    // Map pixels: x and y are field coordinate * 32 minus an elevation, z the floor.
    virtual ::shared::TCoordinate pixelPosition() const = 0;
    virtual bool isFinished() const = 0;
};

} // namespace quelm::appearances
