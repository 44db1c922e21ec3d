#pragma once

#include "shared/ringbufferstopwatch.h"

#include <QtCore/QMutex>

#include <cstdint>
#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::client
{

// The time from the start of a frame's preparation to its swap, over the last frames. The GUI
// thread starts frames and reads the average; with a threaded render loop the swap is reported
// from the render thread. This is the only state the two threads share, so every access holds
// the mutex, which is never held while calling out.
class TFrameSwapStatistics
{
public:
    static constexpr std::size_t SampleCount = 10;

    explicit TFrameSwapStatistics(std::shared_ptr<::shared::IClockService> pClock);

    // A frame that was prepared but never swapped leaves the stopwatch running; the next start
    // restarts it without a sample.
    void startFrame();
    // Any thread. Adds a sample when a frame was started and not yet swapped.
    void frameSwapped();
    // 0 while there is no sample.
    std::int64_t averageMicroseconds() const;

private:
    mutable QMutex m_Mutex;
    ::shared::TRingBufferStopWatch m_StopWatch;
};

} // namespace quelm::client
