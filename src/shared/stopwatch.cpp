/*
 * Implements the stopwatch on std::chrono::steady_clock, converting nanoseconds to the chosen
 * resolution. The start tick doubles as the running flag: stop stores the elapsed ticks and zeroes
 * the start, and elapsed then returns the stored value.
 */
#include "shared/stopwatch.h"

#include <chrono>
#include <stdexcept>

CStopwatch::CStopwatch(EStopwatchResolution Resolution) : m_Resolution(Resolution) {}

void CStopwatch::reset()
{
    m_StartTicks = 0;
    m_MeasuredTicks = 0;
}

void CStopwatch::start()
{
    m_StartTicks = nowTicks();
}

std::uint64_t CStopwatch::stop()
{
    if (isRunning())
    {
        m_MeasuredTicks = elapsed();
        m_StartTicks = 0;
    }
    // On a stopwatch that was not running, this returns the last measurement unchanged.
    return elapsed();
}

std::uint64_t CStopwatch::elapsed() const
{
    if (isRunning())
    {
        return nowTicks() - m_StartTicks;
    }
    return m_MeasuredTicks;
}

bool CStopwatch::isRunning() const
{
    return m_StartTicks != 0;
}

EStopwatchResolution CStopwatch::resolution() const
{
    return m_Resolution;
}

std::uint64_t CStopwatch::nowTicks() const
{
    const auto nanoseconds =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
    // The conversion goes through double to round half up: 1,499,999 ns gives 1 ms and 1,500,000
    // ns gives 2 ms.
    const double value = static_cast<double>(nanoseconds);
    switch (m_Resolution)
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
    // Reached only for an enum value outside the four named ones, such as one cast from an
    // integer.
    throw std::invalid_argument("getResolutionTick failed due to invalid EStopwatchResolution value");
}

CStopwatch& processStopwatch()
{
    // Built on first call; the stopwatch itself takes no lock, so only one thread may use it.
    static CStopwatch stopwatch(EStopwatchResolution::Milliseconds);
    return stopwatch;
}
