// The sums of the benchmark's frames that become one entry of the performance report.
#include "client/benchmarkframestatistics.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace quelm::client
{
namespace
{

TEST(BenchmarkFrameStatistics, AnEntryHoldsTheExtremesAndMeansOfItsFramesAndStartsAfresh)
{
    TBenchmarkFrameStatistics statistics;
    statistics.addFrame({50.0, 700, 900, 300, 40}, 1000);
    statistics.addFrame({70.0, 900, 1100, 500, 60}, 1900);
    statistics.addFrame({60.0, 800, 1000, 400, 50}, 2500);
    const std::optional<shared::TPerformanceReportEntry> entry = statistics.takeEntry(3000);
    ASSERT_TRUE(entry);
    EXPECT_DOUBLE_EQ(entry->frameRateAverage, 1.5) << "three frames in two seconds";
    EXPECT_DOUBLE_EQ(entry->frameRateMinimum, 50.0);
    EXPECT_DOUBLE_EQ(entry->frameRateMaximum, 70.0);
    EXPECT_EQ(entry->drawCommandsMinimum, 700u);
    EXPECT_EQ(entry->drawCommandsMaximum, 900u);
    EXPECT_EQ(entry->drawCommandsAverage, 800u);
    EXPECT_EQ(entry->worldMapFrameDurationMinimum, 900);
    EXPECT_EQ(entry->worldMapFrameDurationMaximum, 1100);
    EXPECT_EQ(entry->worldMapFrameDurationAverage, 1000);
    EXPECT_EQ(entry->storageUpdateDurationAverage, 400);
    EXPECT_EQ(entry->storageUpdateDurationMaximum, 500);
    EXPECT_EQ(entry->creatureHudUpdateDurationAverage, 50);
    EXPECT_EQ(statistics.frameCount(), 0);

    // Once frames have come, a sample without any (a stall) is an entry of rate 0.
    const std::optional<shared::TPerformanceReportEntry> empty = statistics.takeEntry(5000);
    ASSERT_TRUE(empty);
    EXPECT_DOUBLE_EQ(empty->frameRateAverage, 0.0) << "a sample without frames has no rate";
    EXPECT_EQ(empty->drawCommandsMinimum, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(empty->worldMapFrameDurationAverage, 0);
}

// The client's counter has no rate for the first frames: they count in every figure but the
// frame rate's extremes, whose minimum would otherwise always be 0.
TEST(BenchmarkFrameStatistics, FramesWithoutARateLeaveTheRateExtremesAlone)
{
    TBenchmarkFrameStatistics statistics;
    statistics.addFrame({std::nullopt, 500, 2000, 1, 1}, 1000);
    statistics.addFrame({std::nullopt, 600, 1000, 1, 1}, 1100);
    const std::optional<shared::TPerformanceReportEntry> unrated = statistics.takeEntry(1200);
    ASSERT_TRUE(unrated);
    EXPECT_GT(unrated->frameRateMinimum, unrated->frameRateMaximum) << "no extremes yet";
    EXPECT_EQ(unrated->drawCommandsMinimum, 500u);
    EXPECT_EQ(unrated->worldMapFrameDurationMaximum, 2000);

    statistics.addFrame({std::nullopt, 1, 1, 1, 1}, 1300);
    statistics.addFrame({58.0, 1, 1, 1, 1}, 1400);
    statistics.addFrame({61.0, 1, 1, 1, 1}, 1500);
    const std::optional<shared::TPerformanceReportEntry> rated = statistics.takeEntry(1600);
    ASSERT_TRUE(rated);
    EXPECT_DOUBLE_EQ(rated->frameRateMinimum, 58.0);
    EXPECT_DOUBLE_EQ(rated->frameRateMaximum, 61.0);
    EXPECT_DOUBLE_EQ(rated->frameRateAverage, 7.5) << "every frame counts in the average";
}

TEST(BenchmarkFrameStatistics, SamplesCountFromTheFirstFrame)
{
    TBenchmarkFrameStatistics statistics;
    // The recording is still loading: no frame, so no entry of 0 fps.
    EXPECT_FALSE(statistics.takeEntry(500));
    EXPECT_FALSE(statistics.takeEntry(1000));

    // The first frame comes at 1200; the sample at 1500 spans 300 ms, not the 500 ms of the timer.
    statistics.addFrame({60.0, 1, 1, 1, 1}, 1200);
    statistics.addFrame({60.0, 1, 1, 1, 1}, 1300);
    statistics.addFrame({60.0, 1, 1, 1, 1}, 1400);
    const std::optional<shared::TPerformanceReportEntry> first = statistics.takeEntry(1500);
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->frameRateAverage, 10.0);

    // The next one spans from that sample.
    statistics.addFrame({60.0, 1, 1, 1, 1}, 1600);
    const std::optional<shared::TPerformanceReportEntry> second = statistics.takeEntry(2000);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->frameRateAverage, 2.0);
}

TEST(BenchmarkFrameStatistics, ASampleOfNoTimeNeverDividesByZero)
{
    TBenchmarkFrameStatistics statistics;
    statistics.addFrame({60.0, 1, 1, 1, 1}, 700);
    const std::optional<shared::TPerformanceReportEntry> entry = statistics.takeEntry(700);
    ASSERT_TRUE(entry);
    EXPECT_DOUBLE_EQ(entry->frameRateAverage, 0.0);
}

} // namespace
} // namespace quelm::client
