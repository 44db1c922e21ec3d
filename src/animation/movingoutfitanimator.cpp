/*
 * Drives walking phases from elapsed step time rather than from the static data. The base class
 * gets one fixed 0-length phase, while the phase count, the per-phase duration bounds and a time
 * offset live here. setMovement records a new step speed and its start time, advance turns elapsed
 * time plus the offset into a phase and its progress, and reset rewinds only the phase.
 */
#include "animation/movingoutfitanimator.h"

#include <algorithm>

namespace quelm::animation
{

namespace
{

TAnimationStaticData singleStillPhase()
{
    TAnimationStaticData Data;
    Data.addFixedPhase(0);
    return Data;
}

} // namespace

TMovingOutfitAnimator::TMovingOutfitAnimator(qint32 PhaseCount, qint64 MinimumCycleDuration,
                                             qint64 MaximumCycleDuration)
    : TAnimator(singleStillPhase(), 0), m_MinimumCycleDuration(MinimumCycleDuration),
      m_MaximumCycleDuration(MaximumCycleDuration)
{
    setPhaseCount(PhaseCount);
}

void TMovingOutfitAnimator::setPhaseCount(qint32 PhaseCount)
{
    m_PhaseCount = PhaseCount;
    // Without phases there is nothing to divide by; the phase then stays 0.
    m_MinimumPhaseDuration = PhaseCount > 0 ? m_MinimumCycleDuration / PhaseCount : 0;
    m_MaximumPhaseDuration = PhaseCount > 0 ? m_MaximumCycleDuration / PhaseCount : 0;
    if (m_PhaseCount <= 0 || m_CurrentPhase >= m_PhaseCount)
    {
        m_CurrentPhase = 0;
    }
}

qint64 TMovingOutfitAnimator::phaseDuration() const
{
    if (m_PhaseCount <= 0)
    {
        return 0;
    }
    // With those bounds, a 1000 ms step gives 250 per phase, which is clamped to 200.
    return std::clamp(m_StepDuration / m_PhaseCount, m_MinimumPhaseDuration, m_MaximumPhaseDuration);
}

void TMovingOutfitAnimator::setMovement(qint64 StepDuration, qint64 Time)
{
    // An unchanged speed keeps the first start time, so repeated calls during one step keep
    // counting from it.
    if (StepDuration == m_StepDuration)
    {
        return;
    }
    m_StepDuration = StepDuration;
    m_StepStartTime = Time;
    // Keeps the shown phase and the place inside it, so a change of speed does not make a jump.
    const qint64 Duration = phaseDuration();
    // For example, with a duration of 150, phase 2 and progress 0.5, the offset is 75 + 300 = 375.
    // Elapsed 0 then maps to 375 / 150 = 2, the same phase as before.
    m_TimeOffset = qint64(double(Duration) * m_PhaseProgress) + qint64(m_CurrentPhase) * Duration;
}

void TMovingOutfitAnimator::advance(qint64 Time)
{
    const qint64 Duration = phaseDuration();
    if (Duration <= 0 || m_PhaseCount <= 0)
    {
        m_CurrentPhase = 0;
        m_PhaseProgress = 0.0;
        return;
    }
    const qint64 Elapsed = std::max<qint64>(Time - m_StepStartTime, 0);
    // The modulo wraps past the last phase back to 0, giving one cycle after another while the
    // step lasts.
    m_CurrentPhase = qint32(((Elapsed + m_TimeOffset) / Duration) % m_PhaseCount);
    m_PhaseProgress = progressAt(Time);
}

void TMovingOutfitAnimator::reset()
{
    // The step start and offset are kept, so the next advance computes the phase from time again.
    m_CurrentPhase = 0;
}

double TMovingOutfitAnimator::progressAt(qint64 Time) const
{
    const qint64 Duration = phaseDuration();
    if (Duration == 0)
    {
        return 0.0;
    }
    return double((m_TimeOffset + Time) % Duration) / double(Duration);
}

double TMovingOutfitAnimator::phaseProgress() const
{
    return m_PhaseProgress;
}

} // namespace quelm::animation
