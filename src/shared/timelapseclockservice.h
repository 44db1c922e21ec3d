#pragma once

#include "shared/iclockservice.h"

#include <memory>

namespace shared
{

// A clock that runs at a multiple of its source clock (0 stands still); replays and the tutorial
// use it. Its date-time is its elapsed milliseconds read as milliseconds since the epoch, so
// setStartDateTime makes it read that date-time plus the scaled time passed since.
class TTimeLapseClockService : public IClockService
{
public:
    // Far beyond any replay speed, yet small enough that scaled time cannot overflow for centuries.
    static constexpr double MaximumTimeLapseFactor = 1e6;

    explicit TTimeLapseClockService(std::shared_ptr<IClockService> sourceClock);

    std::int64_t getElapsedMilliseconds() override;
    std::int64_t getElapsedNanoseconds() override;
    std::int64_t getElapsedMicroseconds() override;
    QDateTime getCurrentDateTime() override;

    // Remembers a running factor and stops the clock.
    virtual void pause();
    // Restores the factor remembered by pause (0 when there was none, which keeps the clock still).
    virtual void resume();
    // Throws std::invalid_argument for a factor that is not a number, negative or above the
    // maximum; the clock then keeps its factor.
    virtual void setTimeLapseFactor(double factor);
    virtual void setStartDateTime(const QDateTime& dateTime);
    // Replaces the scaled time that has passed.
    virtual void setOffset(std::int64_t nanoseconds);

    double timeLapseFactor() const { return m_timeLapseFactor; }

private:
    std::shared_ptr<IClockService> m_sourceClock;
    std::int64_t m_baseNanoseconds;
    std::int64_t m_lastSourceNanoseconds;
    std::int64_t m_scaledElapsedNanoseconds = 0;
    double m_timeLapseFactor = 1.0;
    double m_savedTimeLapseFactor = 0.0;
};

} // namespace shared
