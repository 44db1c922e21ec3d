/*
 * Collects an animation's phase ranges one append at a time. Each append also updates running sums
 * of the minimum and maximum durations and a flag saying whether every phase is fixed, so callers
 * read these without walking the list.
 */
#include "animation/animationstaticdata.h"

#include "shared/randomnumbergenerator.h"

#include <stdexcept>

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

qint64 TAnimationStaticData::phaseDuration(std::size_t PhaseIndex,
                                           ::shared::TRandomNumberGenerator& Generator) const
{
    if (PhaseIndex >= m_Phases.size())
    {
        throw std::out_of_range("PhaseIndex < size()");
    }
    const TPhaseDurationRange& Range = m_Phases[PhaseIndex];
    // When every phase is fixed, m_Min equals m_Max for each range, so the flag merely skips the
    // per-range check and the generator. The generator is only drawn for a ranged phase.
    if (!m_AllPhasesFixed && !Range.isFixed())
    {
        return Generator.getRandomNumber64(Range.m_Min, Range.m_Max);
    }
    return Range.m_Min;
}

} // namespace quelm::animation
