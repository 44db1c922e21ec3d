#include "shared/timelapseclockservice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace shared
{

namespace
{

std::int64_t saturatingAdd(std::int64_t Left, std::int64_t Right)
{
    std::int64_t Sum = 0;
    if (__builtin_add_overflow(Left, Right, &Sum))
    {
        return Right > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
    }
    return Sum;
}

} // namespace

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
        // Converting a double outside the 64-bit range is undefined, so the step is clamped first.
        constexpr double Limit = 9.0e18;
        const double scaled = std::clamp(static_cast<double>(delta) * m_timeLapseFactor, -Limit, Limit);
        m_scaledElapsedNanoseconds =
            saturatingAdd(m_scaledElapsedNanoseconds, static_cast<std::int64_t>(scaled));
    }
    return saturatingAdd(m_baseNanoseconds, m_scaledElapsedNanoseconds);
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
    if (!std::isfinite(factor) || factor < 0.0 || factor > MaximumTimeLapseFactor)
    {
        throw std::invalid_argument("TTimeLapseClockService: time-lapse factor must be between 0 and " +
                                    std::to_string(MaximumTimeLapseFactor));
    }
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
