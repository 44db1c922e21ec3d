/*
 * Measures frame intervals with an injected clock. Each startNewFrame call stamps a time and
 * updates the longest and shortest interval. The rates are derived from the first and last stamps
 * and these extremes. reset returns every field to its initial value, which starts a new
 * collection window.
 */
#include "systemsurvey/fpscounter.h"

#include "shared/iclockservice.h"

#include <stdexcept>

namespace systemsurvey
{

TFPSCounter::TFPSCounter(std::shared_ptr<shared::IClockService> pClock, QObject* pParent)
    : QObject(pParent), m_pClock(std::move(pClock))
{
    if (!m_pClock)
    {
        throw std::invalid_argument("TFPSCounter needs a clock");
    }
}

void TFPSCounter::startNewFrame()
{
    const std::int64_t now = m_pClock->getElapsedNanoseconds();
    // The first frame after a reset has no predecessor, so it only records the start time and
    // leaves the interval extremes untouched.
    if (m_FrameCount > 0)
    {
        const std::int64_t interval = now - m_LastFrameTime;
        if (interval > m_LongestInterval)
        {
            m_LongestInterval = interval;
        }
        if (interval < m_ShortestInterval)
        {
            m_ShortestInterval = interval;
        }
    }
    else
    {
        m_FirstFrameTime = now;
    }
    // A counter that is never reset (the world map's) must not overflow.
    if (m_FrameCount < std::numeric_limits<std::int32_t>::max())
    {
        ++m_FrameCount;
    }
    m_LastFrameTime = now;
}

void TFPSCounter::reset()
{
    m_FrameCount = 0;
    m_FirstFrameTime = 0;
    m_LastFrameTime = 0;
    m_LongestInterval = 0;
    // Starting the shortest interval at the largest int64 lets the first measured interval replace
    // it.
    m_ShortestInterval = ResetShortestInterval;
}

double TFPSCounter::maxFps() const
{
    return fpsOfInterval(m_ShortestInterval);
}

double TFPSCounter::minFps() const
{
    return fpsOfInterval(m_LongestInterval);
}

double TFPSCounter::averageFps() const
{
    if (m_FrameCount < 2)
    {
        return 0.0;
    }
    // The span is divided by frame count minus one, the number of intervals. Example: 11 frames
    // spanning 1e9 ns give 1e8 ns per interval, so 10 fps.
    return fpsOfInterval((m_LastFrameTime - m_FirstFrameTime) / (m_FrameCount - 1));
}

std::int32_t TFPSCounter::frameCount() const
{
    return m_FrameCount;
}

std::int64_t TFPSCounter::totalTime() const
{
    return m_LastFrameTime - m_FirstFrameTime;
}

double TFPSCounter::fpsOfInterval(std::int64_t IntervalNanoseconds) const
{
    // A zero interval yields 0 fps instead of a division by zero. minFps hits this case until a
    // second frame has been counted.
    if (IntervalNanoseconds == 0)
    {
        return 0.0;
    }
    return 1000000000.0 / static_cast<double>(IntervalNanoseconds);
}

} // namespace systemsurvey
