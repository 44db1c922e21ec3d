#pragma once

#include "shared/stopwatchbase.h"

// A tick stopwatch on the monotonic clock. A start value of 0 means "not running", so elapsed()
// then reports the last measurement (0 when none was taken).
class CStopwatch : public TStopwatchBase
{
public:
    explicit CStopwatch(EStopwatchResolution Resolution = EStopwatchResolution::Milliseconds);

    void reset() override;
    void start() override;
    // Ends a run and keeps its measurement; on a stopwatch that is not running it changes nothing.
    std::uint64_t stop() override;
    std::uint64_t elapsed() const override;
    bool isRunning() const override;
    EStopwatchResolution resolution() const override;
    // The monotonic clock in this stopwatch's resolution, rounded half up. Throws
    // std::invalid_argument "getResolutionTick failed due to invalid EStopwatchResolution value"
    // for a resolution outside the four known ones.
    std::uint64_t nowTicks() const override;

private:
    std::uint64_t m_StartTicks = 0;
    EStopwatchResolution m_Resolution;
    std::uint64_t m_MeasuredTicks = 0;
};

// The one process-wide stopwatch (millisecond resolution) that times the player's steps; GUI
// thread only.
CStopwatch& processStopwatch();
