/*
 * Implements the test clock as one nanosecond counter. Each elapsed reading divides it down and
 * counts a read, and the date-time is the start time plus the counter in whole milliseconds.
 */
#include "support/fakeclockservice.h"

namespace quelm::test
{

TFakeClockService::TFakeClockService()
    : TFakeClockService(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC))
{
}

TFakeClockService::TFakeClockService(const QDateTime& StartDateTime) : m_StartDateTime(StartDateTime) {}

std::int64_t TFakeClockService::getElapsedMilliseconds()
{
    ++m_ReadCount;
    // Integer division truncates: 1999999 ns reads as 1 ms.
    return m_ElapsedNanoseconds / 1000000;
}

std::int64_t TFakeClockService::getElapsedNanoseconds()
{
    ++m_ReadCount;
    return m_ElapsedNanoseconds;
}

std::int64_t TFakeClockService::getElapsedMicroseconds()
{
    ++m_ReadCount;
    return m_ElapsedNanoseconds / 1000;
}

QDateTime TFakeClockService::getCurrentDateTime()
{
    // Not counted as a read, so readCount reflects only elapsed-time queries.
    return m_StartDateTime.addMSecs(m_ElapsedNanoseconds / 1000000);
}

void TFakeClockService::advance(std::chrono::nanoseconds Duration)
{
    // A negative duration moves the clock back.
    m_ElapsedNanoseconds += Duration.count();
}

void TFakeClockService::advanceMilliseconds(std::int64_t Milliseconds)
{
    m_ElapsedNanoseconds += Milliseconds * 1000000;
}

void TFakeClockService::setElapsedNanoseconds(std::int64_t Nanoseconds)
{
    m_ElapsedNanoseconds = Nanoseconds;
}

} // namespace quelm::test
