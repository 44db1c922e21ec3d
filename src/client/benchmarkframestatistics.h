#pragma once

#include "quelmshared/performancereportentry.h"

#include <cstdint>
#include <optional>

namespace quelm::client
{

// The figures of one frame of the benchmark, durations in microseconds.
struct TBenchmarkFrame
{
    std::uint32_t drawCommands = 0;
    std::int64_t worldMapFrameMicroseconds = 0;
    std::int64_t storageUpdateMicroseconds = 0;
    std::int64_t creatureHudUpdateMicroseconds = 0;
};

// Sums the benchmark's frames between two entries of the performance report.
//
// The frame rate's minimum, maximum and average all count the same frames: those of the whole
// seconds of the clock since the first frame. A second's rate is the frame intervals that end in
// it over the time they span, so a stall shows as the slow rate it was, reaching back to the frame
// before it, and never as 0. The second in which the first frame came and the second a run ends in
// are only parts of seconds and count in no rate; their frames count in the other figures.
class TBenchmarkFrameStatistics
{
public:
    void addFrame(const TBenchmarkFrame& Frame, std::int64_t NowMilliseconds);
    // The frames since the last entry.
    int frameCount() const { return m_Sums.frameCount; }
    // Whether the frames since the last entry span a whole second, so that the entry has a frame
    // rate.
    bool measuredAWholeSecond() const { return m_Sums.frameIntervalMilliseconds > 0; }
    // The entry of the frames and whole seconds since the last one, then starts afresh; nothing
    // until a frame has come. The average frame rate is the intervals of those seconds over the
    // time they span (in the entry's measured time, by which a summary weighs it); an entry that
    // ended no whole second has no frame rate: average 0 and no extremes.
    std::optional<shared::TPerformanceReportEntry> takeEntry();

private:
    // Closes the second of the frames counted so far, once a frame has come in a later one.
    void closeSecond();

    struct TEntrySums
    {
        shared::TPerformanceReportEntry entry;
        int frameCount = 0;
        std::uint64_t drawCommands = 0;
        std::int64_t worldMap = 0;
        std::int64_t storage = 0;
        std::int64_t creatureHud = 0;
        std::int64_t frameIntervals = 0;
        std::int64_t frameIntervalMilliseconds = 0;
    };
    TEntrySums m_Sums;

    // Unset until the first frame.
    std::optional<std::int64_t> m_FirstFrameMilliseconds;
    std::int64_t m_LastFrameMilliseconds = 0;
    // The second of the clock the last frame came in, the intervals that ended in it so far and
    // the frame the first of them started from.
    std::int64_t m_Second = 0;
    std::int64_t m_SecondIntervals = 0;
    std::int64_t m_SecondIntervalsFromMilliseconds = 0;
};

} // namespace quelm::client
