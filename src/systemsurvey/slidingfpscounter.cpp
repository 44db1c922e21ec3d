#include "systemsurvey/slidingfpscounter.h"

#include "shared/iclockservice.h"

#include <stdexcept>

namespace systemsurvey
{

TSlidingFPSCounter::TSlidingFPSCounter(std::int64_t windowLengthMilliseconds,
                                       std::shared_ptr<shared::IClockService> clock)
    : m_clock(std::move(clock)), m_windowLength(windowLengthMilliseconds)
{
    if (!m_clock)
    {
        throw std::invalid_argument("TSlidingFPSCounter needs a clock");
    }
}

void TSlidingFPSCounter::startNewFrame()
{
    const std::int64_t now = m_clock->getElapsedMilliseconds();
    if (!m_frameTimes.empty() && m_frameTimes.back() % 1000 > now % 1000)
    {
        const std::int64_t span = m_frameTimes.back() - m_frameTimes.front();
        // Frames that all fell into one millisecond give no rate rather than an infinite one.
        m_currentFps = m_frameTimes.size() < 2 || span <= 0 ? 0.0
                                                            : static_cast<double>(m_frameTimes.size() - 1) *
                                                                  1000.0 / static_cast<double>(span);
    }
    m_frameTimes.push_back(now);
    while (!m_frameTimes.empty() && m_frameTimes.front() + m_windowLength <= m_frameTimes.back())
    {
        m_frameTimes.pop_front();
    }
}

double TSlidingFPSCounter::currentFps() const
{
    return m_currentFps;
}

} // namespace systemsurvey
