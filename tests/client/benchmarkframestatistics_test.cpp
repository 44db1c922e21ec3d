// The sums of the benchmark's frames that become the entries of the performance report, and the
// result the report sums up from them.
#include "client/benchmarkframestatistics.h"

#include "quelmshared/performancereport.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace quelm::client
{
namespace
{

TEST(BenchmarkFrameStatistics, AnEntryHoldsTheExtremesAndMeansOfItsFramesAndStartsAfresh)
{
    TBenchmarkFrameStatistics statistics;
    // The recording is still loading: no frame, so no entry.
    EXPECT_FALSE(statistics.takeEntry());

    statistics.addFrame({700, 900, 300, 40}, 1000);
    statistics.addFrame({900, 1100, 500, 60}, 1400);
    statistics.addFrame({800, 1000, 400, 50}, 1900);
    EXPECT_FALSE(statistics.measuredAWholeSecond());
    const std::optional<shared::TPerformanceReportEntry> entry = statistics.takeEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->drawCommandsMinimum, 700u);
    EXPECT_EQ(entry->drawCommandsMaximum, 900u);
    EXPECT_EQ(entry->drawCommandsAverage, 800u);
    EXPECT_EQ(entry->worldMapFrameDurationMinimum, 900);
    EXPECT_EQ(entry->worldMapFrameDurationMaximum, 1100);
    EXPECT_EQ(entry->worldMapFrameDurationAverage, 1000);
    EXPECT_EQ(entry->storageUpdateDurationAverage, 400);
    EXPECT_EQ(entry->storageUpdateDurationMaximum, 500);
    EXPECT_EQ(entry->creatureHudUpdateDurationAverage, 50);
    // The second is not over yet: no frame rate at all rather than one of part of a second.
    EXPECT_DOUBLE_EQ(entry->frameRateAverage, 0.0);
    EXPECT_EQ(entry->frameRateMeasuredMilliseconds, 0);
    EXPECT_GT(entry->frameRateMinimum, entry->frameRateMaximum) << "no extremes";
    EXPECT_EQ(statistics.frameCount(), 0);

    // Once frames have come, a sample without any (a stall) is an entry without figures.
    const std::optional<shared::TPerformanceReportEntry> empty = statistics.takeEntry();
    ASSERT_TRUE(empty);
    EXPECT_DOUBLE_EQ(empty->frameRateAverage, 0.0);
    EXPECT_EQ(empty->drawCommandsMinimum, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(empty->worldMapFrameDurationAverage, 0);

    // The second the frames above came in ends with the next frame, in the entry after it.
    statistics.addFrame({1, 1, 1, 1}, 2100);
    EXPECT_TRUE(statistics.measuredAWholeSecond());
    const std::optional<shared::TPerformanceReportEntry> closing = statistics.takeEntry();
    ASSERT_TRUE(closing);
    EXPECT_DOUBLE_EQ(closing->frameRateAverage, 2 * 1000.0 / 900.0) << "two intervals from 1000 to 1900";
    EXPECT_EQ(closing->frameRateMeasuredMilliseconds, 900);
}

// Frames drawn every Step milliseconds from From up to To.
struct TFrames
{
    std::int64_t from;
    std::int64_t to;
    std::int64_t step;
};

// A run as the game client measures it: a sample every 2000 ms from the recording's start, and
// at the run's end a last one of the frames since the sample before.
shared::TPerformanceReportEntry benchmarkResult(const std::vector<TFrames>& Frames,
                                                std::int64_t RecordingStart, std::int64_t End)
{
    TBenchmarkFrameStatistics statistics;
    shared::TPerformanceReport report;
    const auto sample = [&]()
    {
        if (const std::optional<shared::TPerformanceReportEntry> entry = statistics.takeEntry())
        {
            // What the statistics panel shows of each sample agrees as well.
            if (entry->frameRateMeasuredMilliseconds > 0)
            {
                EXPECT_LE(entry->frameRateMinimum, entry->frameRateAverage);
                EXPECT_LE(entry->frameRateAverage, entry->frameRateMaximum);
            }
            report.addEntry(*entry);
        }
    };
    std::int64_t nextSample = RecordingStart + 2000;
    for (const TFrames& frames : Frames)
    {
        for (std::int64_t time = frames.from; time <= frames.to; time += frames.step)
        {
            for (; nextSample < time; nextSample += 2000)
            {
                sample();
            }
            statistics.addFrame({}, time);
        }
    }
    if (statistics.frameCount() > 0)
    {
        sample();
    }
    return report.summary();
}

// The minimum, maximum and average frame rate of a run count the same frames, those of its whole
// seconds, and the average weighs them by the time they took: the part of a second before the
// first whole one and the run's tail move none of the three.
TEST(BenchmarkFrameStatistics, TheResultsMinimumMaximumAndAverageCountTheSameFrames)
{
    const struct
    {
        const char* name;
        std::vector<TFrames> frames;
        std::int64_t recordingStart;
        std::int64_t end;
        double average;
        double minimum;
        double maximum;
    } Runs[] = {
        // 500 fps in the first part-second and in the tail; 100, 50 and 100 fps in between.
        {"a short first second and a short tail",
         {{1700, 1990, 2}, {2000, 2990, 10}, {3010, 3990, 20}, {4000, 5000, 10}, {5002, 5100, 2}},
         1000,
         5100,
         250 * 1000.0 / 3000.0,
         50.0,
         100.0},
        // The second of the stall has no frame; the one that ends it reaches back to the frame
        // before: 50 intervals in the 2000 ms from 1990.
        {"a stall of more than a second",
         {{1000, 1990, 10}, {3500, 3990, 10}, {4000, 5000, 10}},
         1000,
         5000,
         (99 + 50 + 100) * 1000.0 / (990 + 2000 + 1000),
         25.0,
         100.0},
        {"a run shorter than its first whole second", {{1500, 1900, 10}}, 1000, 1950, 0.0, 0.0, 0.0},
        {"frames that fell into one millisecond",
         {{1000, 1000, 1}, {1000, 1000, 1}, {2000, 2000, 1}},
         1000,
         2000,
         0.0,
         0.0,
         0.0},
    };
    for (const auto& run : Runs)
    {
        const shared::TPerformanceReportEntry result =
            benchmarkResult(run.frames, run.recordingStart, run.end);
        EXPECT_DOUBLE_EQ(result.frameRateAverage, run.average) << run.name;
        EXPECT_DOUBLE_EQ(result.frameRateMinimum, run.minimum) << run.name;
        EXPECT_DOUBLE_EQ(result.frameRateMaximum, run.maximum) << run.name;
    }
}

} // namespace
} // namespace quelm::client
