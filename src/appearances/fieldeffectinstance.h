#pragma once

#include "appearances/effectinstance.h"

namespace quelm::appearances
{

// An effect on one field; finished when its animation has run its loops.
class TFieldEffectInstance : public TEffectInstance
{
public:
    // Elevation: the stacked elevation of the field in pixels.
    TFieldEffectInstance(const TAppearanceType* pType, const ::shared::TCoordinate& Field, quint8 Elevation,
                         qint64 AnimationStartTime);

    ::shared::TCoordinate pixelPosition() const override;
    // An effect without animation has nothing to wait for and counts as finished.
    bool isFinished() const override;

private:
    ::shared::TCoordinate m_PixelPosition;
};

} // namespace quelm::appearances
