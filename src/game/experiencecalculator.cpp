/*
 * Keeps one experience sample per session-clock minute in a cache of fifteen slots. addExperience
 * folds each gain into the current minute's sample, and getAverageExperiencePerMinute first drops
 * samples that have left the window, then averages the rest over all fifteen minutes.
 */
#include "game/experiencecalculator.h"

#include "shared/iclockservice.h"

namespace quelm::game
{

namespace
{

constexpr int WindowMinutes = 15;
constexpr qint64 MillisecondsPerMinute = 60000;

qint32 minuteOf(qint64 Milliseconds)
{
    return static_cast<qint32>(Milliseconds / MillisecondsPerMinute);
}

} // namespace

TExperienceCalculator::TExperienceCalculator(std::shared_ptr<::shared::IClockService> Clock)
    : m_Clock(std::move(Clock)), m_Samples(WindowMinutes)
{
}

TExperienceCalculator::~TExperienceCalculator() = default;

void TExperienceCalculator::addExperience(quint64 Gain)
{
    const qint32 Minute = minuteOf(m_Clock->getElapsedMilliseconds());
    if (!m_Samples.isEmpty() && m_Samples.last().minute == Minute)
    {
        m_Samples.last().experience += Gain;
        return;
    }
    // A full cache drops its oldest sample on append.
    m_Samples.append(TExperienceSample{Minute, Gain});
}

void TExperienceCalculator::dropOldSamples(qint64 Now)
{
    // At minute 20 the window starts at minute 6, so samples from minutes 0 to 5 are dropped.
    const qint64 FirstMinuteInWindow = qint64(minuteOf(Now)) - WindowMinutes + 1;
    while (!m_Samples.isEmpty() && m_Samples.first().minute < FirstMinuteInWindow)
    {
        m_Samples.removeFirst();
    }
}

quint64 TExperienceCalculator::getAverageExperiencePerMinute(qint64 Now)
{
    dropOldSamples(Now);
    if (m_Samples.isEmpty())
    {
        return 0;
    }
    quint64 Sum = 0;
    for (int Index = m_Samples.firstIndex(); Index <= m_Samples.lastIndex(); ++Index)
    {
        Sum += m_Samples.at(Index).experience;
    }
    // Divides by the cache capacity of fifteen, not by the number of samples, so 300 gained in a
    // single minute gives 20.
    return Sum / quint64(m_Samples.capacity());
}

void TExperienceCalculator::reset()
{
    m_Samples.clear();
}

} // namespace quelm::game
