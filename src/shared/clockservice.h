#pragma once

#include "shared/iclockservice.h"

#include <QtCore/QElapsedTimer>

namespace shared
{

// The wall clock: elapsed time since construction on a monotonic timer, and the local date-time.
class TClockService : public IClockService
{
public:
    TClockService();

    std::int64_t getElapsedMilliseconds() override;
    std::int64_t getElapsedNanoseconds() override;
    std::int64_t getElapsedMicroseconds() override;
    QDateTime getCurrentDateTime() override;

private:
    QElapsedTimer m_Timer;
};

} // namespace shared
