#pragma once

#include "shared/iclockservice.h"
#include "shared/localtimeconverter.h"

#include <QtCore/QElapsedTimer>

#include <mutex>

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
    // One clock is shared by many objects, which may read it from more than one thread.
    std::mutex m_LocalTimeMutex;
    TLocalTimeConverter m_LocalTime;
};

} // namespace shared
