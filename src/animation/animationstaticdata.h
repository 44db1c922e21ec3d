/*
 * Holds the phase ranges and loop settings of one animated frame group. Phases are only ever
 * appended, and each append keeps the fixed flag and duration sums current. The animator keeps its
 * own copy, which it reads for the start phase, loop type and count, and which loopForever
 * changes.
 */
#pragma once

#include "animation/phasedurationrange.h"

#include <QtGlobal>

#include <vector>

namespace shared
{
class TRandomNumberGenerator;
}

namespace quelm::animation
{

// The animation of one frame group as the appearance data describes it.
class TAnimationStaticData
{
public:
    // In the animator, Infinite wraps from the last phase to 0, PingPong turns around at either
    // end, and Counted wraps until the loop count is reached.
    enum class ELoopType : qint32
    {
        Infinite = 0,
        PingPong = 1,
        Counted = 2,
    };

    void addPhase(const TPhaseDurationRange& Range);
    void addFixedPhase(qint64 Duration);
    // The duration of a phase, drawn from its range unless every phase is fixed. Throws
    // std::out_of_range "PhaseIndex < size()" for an index outside the phases.
    qint64 phaseDuration(std::size_t PhaseIndex, ::shared::TRandomNumberGenerator& Generator) const;

    const std::vector<TPhaseDurationRange>& phases() const { return m_Phases; }
    std::size_t size() const { return m_Phases.size(); }

    ELoopType loopType() const { return m_LoopType; }
    void setLoopType(ELoopType LoopType) { m_LoopType = LoopType; }
    // Only read for Counted loops: the counter is raised each time the last phase ends, and the
    // animation finishes once it is no longer below this. A count of 0 or 1 therefore ends on the
    // first pass.
    quint32 loopCount() const { return m_LoopCount; }
    void setLoopCount(quint32 LoopCount) { m_LoopCount = LoopCount; }
    // The animator clamps a start phase beyond the list to the last phase.
    quint32 defaultStartPhase() const { return m_DefaultStartPhase; }
    void setDefaultStartPhase(quint32 Phase) { m_DefaultStartPhase = Phase; }
    bool randomStartPhase() const { return m_RandomStartPhase; }
    void setRandomStartPhase(bool Random) { m_RandomStartPhase = Random; }
    bool synchronized() const { return m_Synchronized; }
    void setSynchronized(bool Synchronized) { m_Synchronized = Synchronized; }

    bool allPhasesFixed() const { return m_AllPhasesFixed; }
    // The maximum sum is the cycle length the animator uses to skip whole cycles. A sum of 0 or
    // less stops it advancing at all.
    qint64 sumOfMinimumDurations() const { return m_SumOfMinimumDurations; }
    qint64 sumOfMaximumDurations() const { return m_SumOfMaximumDurations; }

private:
    std::vector<TPhaseDurationRange> m_Phases;
    ELoopType m_LoopType = ELoopType::Infinite;
    quint32 m_LoopCount = 0;
    quint32 m_DefaultStartPhase = 0;
    bool m_RandomStartPhase = false;
    bool m_Synchronized = false;
    // Starts true, so an empty phase list counts as all fixed.
    bool m_AllPhasesFixed = true;
    qint64 m_SumOfMinimumDurations = 0;
    qint64 m_SumOfMaximumDurations = 0;
};

} // namespace quelm::animation
