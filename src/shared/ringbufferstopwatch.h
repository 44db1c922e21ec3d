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
    TRingBufferStopWatch(std::size_t Capacity, std::shared_ptr<IClockService> pClock);

    void start();
    // Records the time since start; does nothing when not running.
    void stop();
    // The mean of the kept samples in microseconds (integer divisions); 0 without samples.
    std::int64_t averageMicroseconds() const;

    bool isRunning() const { return m_Running; }

private:
    boost::circular_buffer<std::int64_t> m_Samples;
    std::shared_ptr<IClockService> m_pClock;
    bool m_Running = false;
    std::int64_t m_StartNanoseconds = 0;
};

} // namespace shared
