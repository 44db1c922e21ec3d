/*
 * Wraps a ring-buffer stopwatch over the last SampleCount frame times behind one mutex, so the GUI
 * thread can start frames and read the average while the render thread reports swaps.
 */
#include "client/frameswapstatistics.h"

#include <QtCore/QMutexLocker>

namespace quelm::client
{

TFrameSwapStatistics::TFrameSwapStatistics(std::shared_ptr<::shared::IClockService> pClock)
    : m_StopWatch(SampleCount, std::move(pClock))
{
}

void TFrameSwapStatistics::startFrame()
{
    QMutexLocker locker(&m_Mutex);
    m_StopWatch.start();
}

void TFrameSwapStatistics::frameSwapped()
{
    QMutexLocker locker(&m_Mutex);
    m_StopWatch.stop();
}

std::int64_t TFrameSwapStatistics::averageMicroseconds() const
{
    QMutexLocker locker(&m_Mutex);
    return m_StopWatch.averageMicroseconds();
}

} // namespace quelm::client
