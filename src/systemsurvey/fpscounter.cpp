#include "systemsurvey/fpscounter.h"

#include "shared/iclockservice.h"

#include <stdexcept>

namespace systemsurvey
{

TFPSCounter::TFPSCounter(std::shared_ptr<shared::IClockService> clock, QObject* parent)
    : QObject(parent), m_clock(std::move(clock))
{
    if (!m_clock)
    {
        throw std::invalid_argument("TFPSCounter needs a clock");
    }
}

void TFPSCounter::startNewFrame()
{
    const std::int64_t now = m_clock->getElapsedNanoseconds();
    if (m_frameCount > 0)
    {
        const std::int64_t interval = now - m_lastFrameTime;
        if (interval > m_longestInterval)
        {
            m_longestInterval = interval;
        }
        if (interval < m_shortestInterval)
        {
            m_shortestInterval = interval;
        }
    }
    else
    {
        m_firstFrameTime = now;
    }
    // A counter that is never reset (the world map's) must not overflow.
    if (m_frameCount < std::numeric_limits<std::int32_t>::max())
    {
        ++m_frameCount;
    }
    m_lastFrameTime = now;
}

void TFPSCounter::reset()
{
    m_frameCount = 0;
    m_firstFrameTime = 0;
    m_lastFrameTime = 0;
    m_longestInterval = 0;
    m_shortestInterval = ResetShortestInterval;
}

double TFPSCounter::maxFps() const
{
    return fpsOfInterval(m_shortestInterval);
}

double TFPSCounter::minFps() const
{
    return fpsOfInterval(m_longestInterval);
}

double TFPSCounter::averageFps() const
{
    if (m_frameCount < 2)
    {
        return 0.0;
    }
    return fpsOfInterval((m_lastFrameTime - m_firstFrameTime) / (m_frameCount - 1));
}

std::int32_t TFPSCounter::frameCount() const
{
    return m_frameCount;
}

std::int64_t TFPSCounter::totalTime() const
{
    return m_lastFrameTime - m_firstFrameTime;
}

double TFPSCounter::fpsOfInterval(std::int64_t intervalNanoseconds) const
{
    if (intervalNanoseconds == 0)
    {
        return 0.0;
    }
    return 1000000000.0 / static_cast<double>(intervalNanoseconds);
}

} // namespace systemsurvey
