/*
 * Times intervals against an injected clock and keeps the durations in a fixed-size circular
 * buffer; once the buffer is full, each new sample pushes out the oldest.
 */
#include "shared/ringbufferstopwatch.h"

#include <stdexcept>

namespace shared
{

TRingBufferStopWatch::TRingBufferStopWatch(std::size_t Capacity, std::shared_ptr<IClockService> pClock)
    : m_Samples(Capacity), m_pClock(std::move(pClock))
{
    if (!m_pClock)
    {
        throw std::invalid_argument("TRingBufferStopWatch: no clock");
    }
}

void TRingBufferStopWatch::start()
{
    // Calling start while already running restarts the measurement from now.
    m_StartNanoseconds = m_pClock->getElapsedNanoseconds();
    m_Running = true;
}

void TRingBufferStopWatch::stop()
{
    if (!m_Running)
    {
        return;
    }
    m_Samples.push_back(m_pClock->getElapsedNanoseconds() - m_StartNanoseconds);
    m_Running = false;
}

std::int64_t TRingBufferStopWatch::averageMicroseconds() const
{
    if (m_Samples.empty())
    {
        return 0;
    }
    std::int64_t sum = 0;
    for (const std::int64_t sample : m_Samples)
    {
        sum += sample;
    }
    // Example: samples of 1500 and 2600 ns sum to 4100, which gives 2050 ns and then 2 µs.
    return sum / static_cast<std::int64_t>(m_Samples.size()) / 1000;
}

} // namespace shared
