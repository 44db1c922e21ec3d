/*
 * Measures elapsed time since construction and converts the current epoch time to a local
 * date-time under a mutex.
 */
#include "shared/clockservice.h"

namespace shared
{

TClockService::TClockService()
{
    m_Timer.start();
}

std::int64_t TClockService::getElapsedMilliseconds()
{
    return m_Timer.elapsed();
}

std::int64_t TClockService::getElapsedNanoseconds()
{
    return m_Timer.nsecsElapsed();
}

std::int64_t TClockService::getElapsedMicroseconds()
{
    // Truncating division: 1999 ns gives 1 µs.
    return getElapsedNanoseconds() / 1000;
}

QDateTime TClockService::getCurrentDateTime()
{
    // The time is read before locking, so waiting for the lock does not shift it.
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    const std::lock_guard<std::mutex> lock(m_LocalTimeMutex);
    return m_LocalTime.localDateTime(now);
}

} // namespace shared
