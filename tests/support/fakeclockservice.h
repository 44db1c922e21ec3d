#pragma once

#include "shared/iclockservice.h"

#include <QtCore/QDateTime>

#include <chrono>
#include <cstdint>

namespace quelm::test
{

// A clock that moves only when a test says so. Starts at 0 ns elapsed and at a fixed UTC
// date-time (2026-01-01 12:00:00.000); advance() moves both.
class TFakeClockService : public ::shared::IClockService
{
public:
    TFakeClockService();
    explicit TFakeClockService(const QDateTime& StartDateTime);

    std::int64_t getElapsedMilliseconds() override;
    std::int64_t getElapsedNanoseconds() override;
    std::int64_t getElapsedMicroseconds() override;
    QDateTime getCurrentDateTime() override;

    void advance(std::chrono::nanoseconds Duration);
    void advanceMilliseconds(std::int64_t Milliseconds);
    // Sets the elapsed reading directly (may go backwards, for tests of clocks that must cope).
    void setElapsedNanoseconds(std::int64_t Nanoseconds);

    // How often the elapsed time was read (any unit), to prove that code did or did not ask.
    int readCount() const { return m_ReadCount; }

private:
    std::int64_t m_ElapsedNanoseconds = 0;
    QDateTime m_StartDateTime;
    int m_ReadCount = 0;
};

} // namespace quelm::test
