#pragma once

#include "appearances/effectinstance.h"

#include <memory>

namespace quelm::animation
{
class TWorldMapLinearMovementTween;
}

namespace quelm::appearances
{

// A missile flying from one field to another; its pattern is the direction of flight.
class TMissileEffectInstance : public TEffectInstance
{
public:
    TMissileEffectInstance(const TAppearanceType* pType, const ::shared::TCoordinate& Start,
                           quint8 StartElevation, const ::shared::TCoordinate& Target, quint8 TargetElevation,
                           qint64 AnimationStartTime);

    void advanceAnimation(qint64 Time) override;
    ::shared::TCoordinate pixelPosition() const override;
    bool isFinished() const override;

    qint64 flightDuration() const;
    // 0 north-west, 1 north, 2 north-east, 3 west, 5 east, 6 south-west, 7 south, 8 south-east.
    quint32 direction() const { return m_Direction; }

    // How long a missile takes per step of sqrt(distance); the game client sets it at start-up.
    static qint64 flyDelay();
    static void setFlyDelay(qint64 Milliseconds);
    static quint32 directionOfFlight(qint32 DeltaX, qint32 DeltaY);

private:
    std::shared_ptr<animation::TWorldMapLinearMovementTween> m_pFlight;
    quint32 m_Direction = 5;
};

} // namespace quelm::appearances
