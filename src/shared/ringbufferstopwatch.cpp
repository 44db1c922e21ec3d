#include "shared/ringbufferstopwatch.h"

#include <stdexcept>

namespace shared
{

TRingBufferStopWatch::TRingBufferStopWatch(std::size_t capacity, std::shared_ptr<IClockService> clock)
    : m_samples(capacity), m_clock(std::move(clock))
{
    if (!m_clock)
    {
        throw std::invalid_argument("TRingBufferStopWatch: no clock");
    }
}

void TRingBufferStopWatch::start()
{
    m_startNanoseconds = m_clock->getElapsedNanoseconds();
    m_running = true;
}

void TRingBufferStopWatch::stop()
{
    if (!m_running)
    {
        return;
    }
    m_samples.push_back(m_clock->getElapsedNanoseconds() - m_startNanoseconds);
    m_running = false;
}

std::int64_t TRingBufferStopWatch::averageMicroseconds() const
{
    if (m_samples.empty())
    {
        return 0;
    }
    std::int64_t sum = 0;
    for (const std::int64_t sample : m_samples)
    {
        sum += sample;
    }
    return sum / static_cast<std::int64_t>(m_samples.size()) / 1000;
}

} // namespace shared
