#include "shared/timelapseclockservice.h"

#include <stdexcept>

namespace shared
{

TTimeLapseClockService::TTimeLapseClockService(std::shared_ptr<IClockService> sourceClock)
    : m_sourceClock(std::move(sourceClock))
{
    if (!m_sourceClock)
    {
        throw std::invalid_argument("TTimeLapseClockService: no source clock");
    }
    m_baseNanoseconds = m_sourceClock->getElapsedNanoseconds();
    m_lastSourceNanoseconds = m_baseNanoseconds;
}

std::int64_t TTimeLapseClockService::getElapsedMilliseconds()
{
    return getElapsedNanoseconds() / 1000000;
}

std::int64_t TTimeLapseClockService::getElapsedNanoseconds()
{
    const std::int64_t now = m_sourceClock->getElapsedNanoseconds();
    const std::int64_t delta = now - m_lastSourceNanoseconds;
    m_lastSourceNanoseconds = now;
    if (m_timeLapseFactor != 0.0)
    {
        m_scaledElapsedNanoseconds +=
            static_cast<std::int64_t>(static_cast<double>(delta) * m_timeLapseFactor);
    }
    return m_baseNanoseconds + m_scaledElapsedNanoseconds;
}

std::int64_t TTimeLapseClockService::getElapsedMicroseconds()
{
    return getElapsedNanoseconds() / 1000;
}

QDateTime TTimeLapseClockService::getCurrentDateTime()
{
    return QDateTime::fromMSecsSinceEpoch(getElapsedMilliseconds());
}

void TTimeLapseClockService::pause()
{
    if (m_timeLapseFactor > 0.0)
    {
        m_savedTimeLapseFactor = m_timeLapseFactor;
    }
    setTimeLapseFactor(0.0);
}

void TTimeLapseClockService::resume()
{
    setTimeLapseFactor(m_savedTimeLapseFactor);
}

void TTimeLapseClockService::setTimeLapseFactor(double factor)
{
    if (factor == m_timeLapseFactor)
    {
        return;
    }
    // Time that passed so far counts at the old factor.
    getElapsedNanoseconds();
    m_timeLapseFactor = factor;
}

void TTimeLapseClockService::setStartDateTime(const QDateTime& dateTime)
{
    m_baseNanoseconds = dateTime.toMSecsSinceEpoch() * 1000000;
}

void TTimeLapseClockService::setOffset(std::int64_t nanoseconds)
{
    m_scaledElapsedNanoseconds = nanoseconds;
}

} // namespace shared
