/*
 * Flies a missile between two fields: the constructor turns both fields into pixel positions, runs
 * a linear movement tween over a duration that grows with the square root of the distance, and
 * picks the pattern from the flight direction. Advancing the animation also moves the tween, which
 * supplies the position and the finished state.
 */
#include "appearances/missileeffectinstance.h"

#include "animation/worldmaplinearmovementtween.h"

#include <atomic>
#include <cmath>

namespace quelm::appearances
{

namespace
{

std::atomic<qint64>& flyDelayValue()
{
    // Defaults to 150 ms until setFlyDelay changes it; being atomic, reads and writes from
    // different threads do not race.
    static std::atomic<qint64> Delay{150};
    return Delay;
}

} // namespace

TMissileEffectInstance::TMissileEffectInstance(const TAppearanceType* pType,
                                               const ::shared::TCoordinate& Start, quint8 StartElevation,
                                               const ::shared::TCoordinate& Target, quint8 TargetElevation,
                                               qint64 AnimationStartTime)
    : TEffectInstance(pType, Start, AnimationStartTime, 0)
{
    const ::shared::TCoordinate StartPixel(Start.x * 32 - StartElevation, Start.y * 32 - StartElevation,
                                           Start.z);
    const qint64 TargetX = qint64(Target.x) * 32 - TargetElevation;
    const qint64 TargetY = qint64(Target.y) * 32 - TargetElevation;

    const double DeltaXFields = double(qint64(Target.x) - Start.x);
    const double DeltaYFields = double(qint64(Target.y) - Start.y);
    const double Distance = std::sqrt(DeltaXFields * DeltaXFields + DeltaYFields * DeltaYFields);
    // The square root is truncated before multiplying: 5 fields straight away gives sqrt 2.236,
    // truncated to 2, so 300 ms at the default delay; a distance under 1 gives 0 ms.
    const qint64 Duration = qint64(std::sqrt(Distance)) * flyDelay();

    const qint32 DeltaX = qint32(TargetX - StartPixel.x);
    const qint32 DeltaY = qint32(TargetY - StartPixel.y);
    m_pFlight = std::make_shared<animation::TWorldMapLinearMovementTween>(
        AnimationStartTime, AnimationStartTime + Duration, StartPixel, DeltaX, DeltaY);
    m_Direction = directionOfFlight(DeltaX, DeltaY);
    // Directions form a 3x3 grid read row by row: 5 (east) gives column 2, row 1; the centre 4 is
    // never returned.
    updateSpriteInfos(m_Direction % 3, m_Direction / 3, 0);
}

quint32 TMissileEffectInstance::directionOfFlight(qint32 DeltaX, qint32 DeltaY)
{
    // DeltaY is negated because pixel y grows southward, so 0 degrees is east and 90 is north; the
    // factor turns radians into degrees.
    const double Angle = std::atan2(-double(DeltaY), double(DeltaX)) * 57.29577951308232;
    if (Angle >= 112.5 && Angle <= 157.5)
    {
        return 0;
    }
    if (Angle >= 67.5 && Angle <= 112.5)
    {
        return 1;
    }
    if (Angle >= 22.5 && Angle <= 67.5)
    {
        return 2;
    }
    if ((Angle >= 157.5 && Angle <= 180.0) || (Angle >= -180.0 && Angle <= -157.5))
    {
        return 3;
    }
    if (Angle >= -22.5 && Angle <= 22.5)
    {
        return 5;
    }
    if (Angle >= -157.5 && Angle <= -112.5)
    {
        return 6;
    }
    if (Angle >= -112.5 && Angle <= -67.5)
    {
        return 7;
    }
    if (Angle >= -67.5 && Angle <= -22.5)
    {
        return 8;
    }
    return 1;
}

void TMissileEffectInstance::advanceAnimation(qint64 Time)
{
    TEffectInstance::advanceAnimation(Time);
    m_pFlight->update(Time);
}

::shared::TCoordinate TMissileEffectInstance::pixelPosition() const
{
    return m_pFlight->currentPosition();
}

bool TMissileEffectInstance::isFinished() const
{
    return m_pFlight->isFinished();
}

qint64 TMissileEffectInstance::flightDuration() const
{
    return m_pFlight->endTime() - m_pFlight->startTime();
}

qint64 TMissileEffectInstance::flyDelay()
{
    return flyDelayValue().load();
}

void TMissileEffectInstance::setFlyDelay(qint64 Milliseconds)
{
    flyDelayValue().store(Milliseconds);
}

} // namespace quelm::appearances
