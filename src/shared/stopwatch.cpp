#include "shared/stopwatch.h"

#include <chrono>
#include <stdexcept>

CStopwatch::CStopwatch(EStopwatchResolution resolution) : m_resolution(resolution) {}

void CStopwatch::reset()
{
    m_startTicks = 0;
    m_measuredTicks = 0;
}

void CStopwatch::start()
{
    m_startTicks = nowTicks();
}

std::uint64_t CStopwatch::stop()
{
    if (isRunning())
    {
        m_measuredTicks = elapsed();
        m_startTicks = 0;
    }
    return elapsed();
}

std::uint64_t CStopwatch::elapsed() const
{
    if (isRunning())
    {
        return nowTicks() - m_startTicks;
    }
    return m_measuredTicks;
}

bool CStopwatch::isRunning() const
{
    return m_startTicks != 0;
}

EStopwatchResolution CStopwatch::resolution() const
{
    return m_resolution;
}

std::uint64_t CStopwatch::nowTicks() const
{
    const auto nanoseconds =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
    const double value = static_cast<double>(nanoseconds);
    switch (m_resolution)
    {
    case EStopwatchResolution::Seconds:
        return static_cast<std::uint64_t>(value / 1e9 + 0.5);
    case EStopwatchResolution::Milliseconds:
        return static_cast<std::uint64_t>(value / 1e6 + 0.5);
    case EStopwatchResolution::Microseconds:
        return static_cast<std::uint64_t>(value / 1000.0 + 0.5);
    case EStopwatchResolution::Nanoseconds:
        return nanoseconds;
    }
    throw std::invalid_argument("getResolutionTick failed due to invalid EStopwatchResolution value");
}

CStopwatch& processStopwatch()
{
    static CStopwatch stopwatch(EStopwatchResolution::Milliseconds);
    return stopwatch;
}
