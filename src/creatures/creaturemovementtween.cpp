/*
 * Animates one creature step with a duration tween whose progress drives everything. Field offset,
 * pixel offset and elevation all switch from the origin's view to the destination's once
 * isPastHalfway holds. start records the origin, the step and its reverse, then replaces the
 * tween. When the new step begins where an unfinished confirmed step was heading, start stretches
 * the walk by the unwalked rest through m_LengthFactor. getPixelOffsetFromDestination draws that
 * rest along the previous step's reverse and the new step along its own, and stop swaps in a
 * one-unit tween to freeze the result.
 */
#include "creatures/creaturemovementtween.h"

#include "animation/durationtween.h"
#include "creatures/creaturemovedirection.h"

#include <algorithm>
#include <cmath>

namespace quelm::creatures
{

namespace
{

constexpr double FieldPixels = 32.0;
// At most this much of an unfinished previous step is carried into the next one.
constexpr double MaximumLeftover = 0.5;

worldmap::TWorldMapExtent negated(const worldmap::TWorldMapExtent& Extent)
{
    return worldmap::TWorldMapExtent(-Extent.x, -Extent.y, -Extent.z);
}

// A part of a field in pixels, each axis truncated toward zero.
worldmap::TWorldMapSubfieldExtent pixelsOf(const worldmap::TWorldMapExtent& Fields, double Factor)
{
    return worldmap::TWorldMapSubfieldExtent(static_cast<qint32>(Fields.x * Factor * FieldPixels),
                                             static_cast<qint32>(Fields.y * Factor * FieldPixels), 0);
}

} // namespace

TCreatureMovementTween::TCreatureMovementTween()
    : m_pDurationTween(std::make_shared<animation::TDurationTween>(0, 0))
{
}

TCreatureMovementTween::~TCreatureMovementTween() = default;

double TCreatureMovementTween::progress() const
{
    return m_pDurationTween->progress();
}

void TCreatureMovementTween::stop()
{
    const qint64 Start = m_pDurationTween->startTime();
    const qint64 End = m_pDurationTween->endTime();
    // Elapsed is measured on the old tween before it is replaced. The new tween is one unit long
    // and ends there, and updating it to its start for an unconfirmed step or to its end for a
    // confirmed one picks which end the frozen step reports.
    const qint64 Elapsed = static_cast<qint64>(std::floor(static_cast<double>(End - Start) * progress()));
    m_pDurationTween = std::make_shared<animation::TDurationTween>(Start + Elapsed - 1, Start + Elapsed);
    m_pDurationTween->update(m_Confirmed == 0 ? Start + Elapsed - 1 : Start + Elapsed);
}

bool TCreatureMovementTween::update(qint64 Now)
{
    return m_pDurationTween->update(Now);
}

worldmap::TWorldMapExtent TCreatureMovementTween::getFieldOffset() const
{
    const bool PastHalfway = isPastHalfway();
    // A confirmed creature is stored on the destination, so before halfway it counts one field
    // back. An unconfirmed one is stored on the origin and counts one field forward once past
    // halfway.
    if (m_Confirmed == 1)
    {
        return PastHalfway ? worldmap::TWorldMapExtent(0, 0, 0) : m_Back;
    }
    return PastHalfway ? m_Step : worldmap::TWorldMapExtent(0, 0, 0);
}

worldmap::TWorldMapSubfieldExtent TCreatureMovementTween::getPixelOffset() const
{
    return isPastHalfway() ? getPixelOffsetFromDestination() : getPixelOffsetFromOrigin();
}

quint32 TCreatureMovementTween::getCurrentElevation() const
{
    return isPastHalfway() ? m_DestinationElevation : m_OriginElevation;
}

void TCreatureMovementTween::setConfirmed(quint32 Confirmed)
{
    m_Confirmed = Confirmed;
}

quint32 TCreatureMovementTween::getConfirmed() const
{
    return m_Confirmed;
}

void TCreatureMovementTween::start(qint64 Start, qint64 End, const worldmap::TWorldMapCoordinate& From,
                                   quint32 MoveDirection, quint32 FromElevation, quint32 ToElevation,
                                   quint32 Confirmed)
{
    m_LengthFactor = 1.0;
    // Chaining needs the old m_Confirmed and m_Back, so this runs before either is overwritten,
    // and update(Start) advances the old tween so progress shows what was left. A leftover of 0.7
    // is capped to a factor of 1.5, and a leftover of 0.2 gives 1.2.
    if (!isConfirmedAndFinished() && m_Confirmed == 1 && getDestination() == From)
    {
        // The new step continues the one still under way: its unwalked rest is walked first.
        m_PreviousBack = m_Back;
        update(Start);
        m_LengthFactor = 1.0 + std::min(1.0 - progress(), MaximumLeftover);
    }
    m_Origin = From;
    m_OriginElevation = FromElevation;
    m_DestinationElevation = ToElevation;
    m_Step = stepExtentOf(MoveDirection);
    m_Back = negated(m_Step);
    m_pDurationTween = std::make_shared<animation::TDurationTween>(Start, End);
    m_Confirmed = Confirmed;
}

qint64 TCreatureMovementTween::getStartTime() const
{
    return m_pDurationTween->startTime();
}

qint64 TCreatureMovementTween::getEndTime() const
{
    return m_pDurationTween->endTime();
}

bool TCreatureMovementTween::isConfirmedAndFinished() const
{
    return isFinished() && m_Confirmed == 1;
}

bool TCreatureMovementTween::isFinished() const
{
    return m_pDurationTween->isFinished();
}

bool TCreatureMovementTween::isPastHalfway() const
{
    // With a factor of 1.5 the switch comes at progress 0.75.
    return progress() / m_LengthFactor >= 0.5;
}

worldmap::TWorldMapCoordinate TCreatureMovementTween::getOrigin() const
{
    return m_Origin;
}

worldmap::TWorldMapCoordinate TCreatureMovementTween::getDestination() const
{
    return m_Origin + m_Step;
}

worldmap::TWorldMapSubfieldExtent TCreatureMovementTween::getPixelOffsetFromDestination() const
{
    // With a factor of 1.5 at progress 0, 1.5 fields remain and the overshoot is 0.5. Two eastward
    // steps then give x = -16 + -32 = -48.
    const double Remaining = (1.0 - progress()) * m_LengthFactor;
    const double Overshoot = getOvershoot();
    const worldmap::TWorldMapSubfieldExtent Leftover =
        Overshoot > 0.0 ? pixelsOf(m_PreviousBack, Overshoot) : worldmap::TWorldMapSubfieldExtent(0, 0, 0);
    const worldmap::TWorldMapSubfieldExtent Current = pixelsOf(m_Back, Overshoot > 0.0 ? 1.0 : Remaining);
    return worldmap::TWorldMapSubfieldExtent(Leftover.x + Current.x, Leftover.y + Current.y, 0);
}

worldmap::TWorldMapSubfieldExtent TCreatureMovementTween::getPixelOffsetFromOrigin() const
{
    const worldmap::TWorldMapSubfieldExtent FromDestination = getPixelOffsetFromDestination();
    // Adding one field along the step makes the offset origin-relative: with 1 field remaining
    // this gives -32 + 32 = 0.
    return worldmap::TWorldMapSubfieldExtent(m_Step.x * static_cast<qint32>(FieldPixels) + FromDestination.x,
                                             m_Step.y * static_cast<qint32>(FieldPixels) + FromDestination.y,
                                             0);
}

double TCreatureMovementTween::getOvershoot() const
{
    const double Remaining = (1.0 - progress()) * m_LengthFactor;
    return Remaining > 1.0 ? Remaining - 1.0 : 0.0;
}

} // namespace quelm::creatures
