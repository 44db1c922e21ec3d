#pragma once

#include "shared/iclockservice.h"

#include <boost/circular_buffer.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace shared
{

// Keeps the last N measured durations (nanoseconds) and averages them. Not locked: callers that
// share one across threads guard it themselves.
class TRingBufferStopWatch
{
public:
    TRingBufferStopWatch(std::size_t capacity, std::shared_ptr<IClockService> clock);

    void start();
    // Records the time since start; does nothing when not running.
    void stop();
    // The mean of the kept samples in microseconds (integer divisions); 0 without samples.
    std::int64_t averageMicroseconds() const;

    bool isRunning() const { return m_running; }

private:
    boost::circular_buffer<std::int64_t> m_samples;
    std::shared_ptr<IClockService> m_clock;
    bool m_running = false;
    std::int64_t m_startNanoseconds = 0;
};

} // namespace shared
