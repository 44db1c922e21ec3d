#pragma once

#include <QtCore/QDateTime>

#include <cstdint>

namespace shared
{

// Everything that measures or schedules by time asks one of these instead of the system clock, so
// replays can run on a scaled clock and tests on a manual one.
class IClockService
{
public:
    virtual ~IClockService() = default;

    virtual std::int64_t getElapsedMilliseconds() = 0;
    virtual std::int64_t getElapsedNanoseconds() = 0;
    // Nanoseconds / 1000, truncated toward zero.
    virtual std::int64_t getElapsedMicroseconds() = 0;
    virtual QDateTime getCurrentDateTime() = 0;
};

} // namespace shared
