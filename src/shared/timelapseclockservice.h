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

    explicit TTimeLapseClockService(std::shared_ptr<IClockService> pSourceClock);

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
    virtual void setTimeLapseFactor(double Factor);
    virtual void setStartDateTime(const QDateTime& DateTime);
    // Replaces the scaled time that has passed.
    virtual void setOffset(std::int64_t Nanoseconds);

    double timeLapseFactor() const { return m_TimeLapseFactor; }

private:
    std::shared_ptr<IClockService> m_pSourceClock;
    std::int64_t m_BaseNanoseconds;
    std::int64_t m_LastSourceNanoseconds;
    std::int64_t m_ScaledElapsedNanoseconds = 0;
    double m_TimeLapseFactor = 1.0;
    double m_SavedTimeLapseFactor = 0.0;
};

} // namespace shared
