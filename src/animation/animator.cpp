/*
 * Steps an animation's phase along a time line. The constructor picks the start phase and its
 * absolute end time, and each advance moves phase by phase until the current one ends after the
 * given time, following the data's loop type. Ranged phases draw a fresh duration from the shared
 * generator on each entry, so passes can differ in length. A Counted animation that finishes stays
 * on its last phase until loopForever clears the flag.
 */
#include "animation/animator.h"

#include "shared/randomnumbergenerator.h"

#include <algorithm>

namespace quelm::animation
{

TAnimator::TAnimator(const TAnimationStaticData& Data, qint64 Time) : m_Data(Data)
{
    // A synchronized animation runs on the clock's own time line, so all its instances agree.
    m_StartTime = m_Data.synchronized() ? 0 : Time;
    // With no phases, currentPhase stays 0 and lastPhase is -1. advance returns at once because
    // the maximum sum is 0.
    if (m_Data.size() == 0)
    {
        m_EndOfCurrentPhase = m_StartTime;
        return;
    }
    if (m_Data.randomStartPhase())
    {
        m_CurrentPhase =
            qint32(::shared::randomNumberGenerator()->getRandomNumber(0, quint32(m_Data.size() - 1)));
    }
    else
    {
        // The data's start phase is kept inside the phase list.
        m_CurrentPhase = qint32(std::min<quint32>(m_Data.defaultStartPhase(), quint32(m_Data.size() - 1)));
    }
    m_EndOfCurrentPhase = m_StartTime + phaseDuration(m_CurrentPhase);
}

qint32 TAnimator::currentPhase() const
{
    return m_CurrentPhase;
}

qint32 TAnimator::lastPhase() const
{
    return qint32(m_Data.size()) - 1;
}

qint64 TAnimator::phaseDuration(qint32 Phase) const
{
    return m_Data.phaseDuration(std::size_t(Phase), *::shared::randomNumberGenerator());
}

void TAnimator::loopForever()
{
    // This changes only the animator's own copy of the data.
    m_Data.setLoopType(TAnimationStaticData::ELoopType::Infinite);
    m_Finished = false;
}

void TAnimator::advance(qint64 Time)
{
    const qint64 CycleMaximum = m_Data.sumOfMaximumDurations();
    if (m_Finished || CycleMaximum <= 0)
    {
        return;
    }
    // After a long pause whole cycles are skipped instead of stepped through.
    const qint64 Behind = Time - m_EndOfCurrentPhase;
    if (Behind > CycleMaximum)
    {
        m_EndOfCurrentPhase += (Behind / CycleMaximum) * CycleMaximum;
    }
    const qint32 Last = lastPhase();
    const auto LoopType = m_Data.loopType();
    while (!m_Finished && Time >= m_EndOfCurrentPhase)
    {
        const qint32 Current = m_CurrentPhase;
        qint32 Next = Current;
        if (Current == Last && LoopType == TAnimationStaticData::ELoopType::Infinite)
        {
            Next = 0;
        }
        else if (Current == Last && LoopType == TAnimationStaticData::ELoopType::PingPong)
        {
            // With three phases the sequence is 0, 1, 2, 1, 0, 1, and so on. The turn at the last
            // phase happens here, and the turn at phase 0 happens in the next branch.
            m_Direction = -m_Direction;
            Next = Current + m_Direction;
        }
        else if (Current == 0 && m_Direction == -1 && LoopType == TAnimationStaticData::ELoopType::PingPong)
        {
            m_Direction = 1;
            Next = 1;
        }
        else if (Current == Last && LoopType == TAnimationStaticData::ELoopType::Counted)
        {
            // With a loop count of 3, the last phase ends three times, and the third raises the
            // counter to 3 and finishes on the last phase.
            ++m_LoopCounter;
            if (m_LoopCounter < m_Data.loopCount())
            {
                Next = 0;
            }
            else
            {
                m_Finished = true;
                break;
            }
        }
        else
        {
            Next = Current + m_Direction;
        }
        // A ping-pong of a single phase would step outside the list.
        m_CurrentPhase = std::clamp(Next, 0, Last);
        m_EndOfCurrentPhase += phaseDuration(m_CurrentPhase);
    }
}

} // namespace quelm::animation
