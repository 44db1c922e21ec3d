#include "animation/animationstaticdata.h"

namespace quelm::animation
{

void TAnimationStaticData::addPhase(const TPhaseDurationRange& Range)
{
    if (!Range.isFixed())
    {
        m_AllPhasesFixed = false;
    }
    m_Phases.push_back(Range);
    m_SumOfMinimumDurations += Range.m_Min;
    m_SumOfMaximumDurations += Range.m_Max;
}

void TAnimationStaticData::addFixedPhase(qint64 Duration)
{
    addPhase(TPhaseDurationRange(Duration, Duration));
}

} // namespace quelm::animation
