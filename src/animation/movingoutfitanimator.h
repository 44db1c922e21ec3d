#pragma once

#include "animation/animator.h"

namespace quelm::animation
{

// The walking animation of an outfit: its phase follows the step being walked, one cycle per step
// but never shorter than the minimum or longer than the maximum cycle duration.
class TMovingOutfitAnimator : public TAnimator
{
public:
    TMovingOutfitAnimator(qint32 PhaseCount, qint64 MinimumCycleDuration, qint64 MaximumCycleDuration);

    void advance(qint64 Time) override;
    virtual void setPhaseCount(qint32 PhaseCount);
    virtual void setMovement(qint64 StepDuration, qint64 Time);
    virtual qint64 phaseDuration() const;
    virtual void reset();
    virtual double progressAt(qint64 Time) const;
    virtual double phaseProgress() const;

    qint32 phaseCount() const { return m_PhaseCount; }

private:
    qint64 m_StepDuration = 0;
    qint64 m_StepStartTime = 0;
    qint64 m_TimeOffset = 0;
    qint32 m_PhaseCount = 0;
    qint64 m_MinimumCycleDuration = 0;
    qint64 m_MaximumCycleDuration = 0;
    qint64 m_MinimumPhaseDuration = 0;
    qint64 m_MaximumPhaseDuration = 0;
    double m_PhaseProgress = 0.0;
};

} // namespace quelm::animation
