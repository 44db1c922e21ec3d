#pragma once

#include "quelmshared/performancereportentry.h"

#include <cstdint>
#include <optional>

namespace quelm::client
{

// The figures of one frame of the benchmark, durations in microseconds.
struct TBenchmarkFrame
{
    // None until the client's frame-rate counter has counted a whole second: a rate of the first
    // frames only would set the minimum.
    std::optional<double> frameRate;
    std::uint32_t drawCommands = 0;
    std::int64_t worldMapFrameMicroseconds = 0;
    std::int64_t storageUpdateMicroseconds = 0;
    std::int64_t creatureHudUpdateMicroseconds = 0;
};

// Sums the benchmark's frames between two entries of the performance report. The first entry
// counts from the first frame: the time before it (the recording loading) is no part of a sample.
class TBenchmarkFrameStatistics
{
public:
    void addFrame(const TBenchmarkFrame& Frame, std::int64_t NowMilliseconds);
    int frameCount() const { return m_FrameCount; }
    // The entry of the frames since the last one (or since the first frame), then starts afresh;
    // nothing until a frame has come. The average frame rate is the frames counted over the time
    // the sample took; a sample without frames has the rate 0.
    std::optional<shared::TPerformanceReportEntry> takeEntry(std::int64_t NowMilliseconds);

private:
    shared::TPerformanceReportEntry m_Entry;
    int m_FrameCount = 0;
    std::uint64_t m_DrawCommandsSum = 0;
    std::int64_t m_WorldMapSum = 0;
    std::int64_t m_StorageSum = 0;
    std::int64_t m_CreatureHudSum = 0;
    // Unset until the first frame.
    std::optional<std::int64_t> m_SampleStartMilliseconds;
};

} // namespace quelm::client
