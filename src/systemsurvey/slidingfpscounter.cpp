#include "systemsurvey/slidingfpscounter.h"

#include "shared/iclockservice.h"

#include <stdexcept>

namespace systemsurvey
{

TSlidingFPSCounter::TSlidingFPSCounter(std::int64_t WindowLengthMilliseconds,
                                       std::shared_ptr<shared::IClockService> pClock)
    : m_pClock(std::move(pClock)), m_WindowLength(WindowLengthMilliseconds)
{
    if (!m_pClock)
    {
        throw std::invalid_argument("TSlidingFPSCounter needs a clock");
    }
}

void TSlidingFPSCounter::startNewFrame()
{
    const std::int64_t now = m_pClock->getElapsedMilliseconds();
    if (!m_FrameTimes.empty() && m_FrameTimes.back() % 1000 > now % 1000)
    {
        // After a stall of a second or more the window holds the one frame that ended it: the
        // rate is that of the stall, from the frame before it, not none at all.
        const std::int64_t from = m_FrameTimes.size() < 2 && m_LastFrameBeforeWindow
                                      ? *m_LastFrameBeforeWindow
                                      : m_FrameTimes.front();
        const std::size_t intervals =
            m_FrameTimes.size() < 2 && m_LastFrameBeforeWindow ? 1 : m_FrameTimes.size() - 1;
        const std::int64_t span = m_FrameTimes.back() - from;
        // Frames that all fell into one millisecond give no rate rather than an infinite one.
        m_CurrentFps = intervals == 0 || span <= 0
                           ? 0.0
                           : static_cast<double>(intervals) * 1000.0 / static_cast<double>(span);
    }
    m_FrameTimes.push_back(now);
    while (!m_FrameTimes.empty() && m_FrameTimes.front() + m_WindowLength <= m_FrameTimes.back())
    {
        m_LastFrameBeforeWindow = m_FrameTimes.front();
        m_FrameTimes.pop_front();
    }
}

double TSlidingFPSCounter::currentFps() const
{
    return m_CurrentFps;
}

} // namespace systemsurvey
