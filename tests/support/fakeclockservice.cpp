#include "support/fakeclockservice.h"

namespace quelm::test
{

TFakeClockService::TFakeClockService()
    : TFakeClockService(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC))
{
}

TFakeClockService::TFakeClockService(const QDateTime& startDateTime) : m_startDateTime(startDateTime) {}

std::int64_t TFakeClockService::getElapsedMilliseconds()
{
    ++m_readCount;
    return m_elapsedNanoseconds / 1000000;
}

std::int64_t TFakeClockService::getElapsedNanoseconds()
{
    ++m_readCount;
    return m_elapsedNanoseconds;
}

std::int64_t TFakeClockService::getElapsedMicroseconds()
{
    ++m_readCount;
    return m_elapsedNanoseconds / 1000;
}

QDateTime TFakeClockService::getCurrentDateTime()
{
    return m_startDateTime.addMSecs(m_elapsedNanoseconds / 1000000);
}

void TFakeClockService::advance(std::chrono::nanoseconds duration)
{
    m_elapsedNanoseconds += duration.count();
}

void TFakeClockService::advanceMilliseconds(std::int64_t milliseconds)
{
    m_elapsedNanoseconds += milliseconds * 1000000;
}

void TFakeClockService::setElapsedNanoseconds(std::int64_t nanoseconds)
{
    m_elapsedNanoseconds = nanoseconds;
}

} // namespace quelm::test
