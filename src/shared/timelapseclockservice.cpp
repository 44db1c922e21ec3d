/*
 * Runs a clock whose time advances by the source clock's elapsed steps multiplied by a factor.
 * Each nanosecond read takes the source's step since the previous read, scales it into an
 * accumulated offset, and returns the base plus that offset. The millisecond, microsecond and
 * date-time reads all go through that path. A factor change first takes a reading, so time already
 * passed counts at the old factor. The base starts at the source's reading at construction, and
 * setStartDateTime replaces it.
 */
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

// On overflow this returns the int64 maximum when Right is positive and the minimum otherwise, so
// the maximum plus 1 gives the maximum.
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

TTimeLapseClockService::TTimeLapseClockService(std::shared_ptr<IClockService> pSourceClock)
    : m_pSourceClock(std::move(pSourceClock))
{
    if (!m_pSourceClock)
    {
        throw std::invalid_argument("TTimeLapseClockService: no source clock");
    }
    m_BaseNanoseconds = m_pSourceClock->getElapsedNanoseconds();
    m_LastSourceNanoseconds = m_BaseNanoseconds;
}

std::int64_t TTimeLapseClockService::getElapsedMilliseconds()
{
    return getElapsedNanoseconds() / 1000000;
}

std::int64_t TTimeLapseClockService::getElapsedNanoseconds()
{
    const std::int64_t now = m_pSourceClock->getElapsedNanoseconds();
    const std::int64_t delta = now - m_LastSourceNanoseconds;
    m_LastSourceNanoseconds = now;
    // At factor 0 the step is dropped, but m_LastSourceNanoseconds has already moved on, so time
    // spent paused is never counted later.
    if (m_TimeLapseFactor != 0.0)
    {
        // Converting a double outside the 64-bit range is undefined, so the step is clamped first.
        constexpr double Limit = 9.0e18;
        const double scaled = std::clamp(static_cast<double>(delta) * m_TimeLapseFactor, -Limit, Limit);
        m_ScaledElapsedNanoseconds =
            saturatingAdd(m_ScaledElapsedNanoseconds, static_cast<std::int64_t>(scaled));
    }
    // With factor 2, a source step of 500 ns grows the offset by 1000 ns; saturation keeps a large
    // base plus offset from overflowing.
    return saturatingAdd(m_BaseNanoseconds, m_ScaledElapsedNanoseconds);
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
    // Only a running factor is saved, so a second pause keeps the earlier factor rather than
    // saving 0.
    if (m_TimeLapseFactor > 0.0)
    {
        m_SavedTimeLapseFactor = m_TimeLapseFactor;
    }
    setTimeLapseFactor(0.0);
}

void TTimeLapseClockService::resume()
{
    setTimeLapseFactor(m_SavedTimeLapseFactor);
}

void TTimeLapseClockService::setTimeLapseFactor(double Factor)
{
    if (!std::isfinite(Factor) || Factor < 0.0 || Factor > MaximumTimeLapseFactor)
    {
        throw std::invalid_argument("TTimeLapseClockService: time-lapse factor must be between 0 and " +
                                    std::to_string(MaximumTimeLapseFactor));
    }
    if (Factor == m_TimeLapseFactor)
    {
        return;
    }
    // Time that passed so far counts at the old factor.
    getElapsedNanoseconds();
    m_TimeLapseFactor = Factor;
}

void TTimeLapseClockService::setStartDateTime(const QDateTime& DateTime)
{
    // Only the base is replaced; the accumulated scaled offset stays, so the reading is this
    // date-time plus the scaled time gathered so far.
    m_BaseNanoseconds = DateTime.toMSecsSinceEpoch() * 1000000;
}

void TTimeLapseClockService::setOffset(std::int64_t Nanoseconds)
{
    m_ScaledElapsedNanoseconds = Nanoseconds;
}

} // namespace shared
