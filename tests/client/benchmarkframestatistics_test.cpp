// The sums of the benchmark's frames that become one entry of the performance report.
#include "client/benchmarkframestatistics.h"

#include <gtest/gtest.h>

#include <limits>

namespace quelm::client
{
namespace
{

TEST(BenchmarkFrameStatistics, AnEntryHoldsTheExtremesAndMeansOfItsFramesAndStartsAfresh)
{
    TBenchmarkFrameStatistics statistics;
    statistics.addFrame({50.0, 700, 900, 300, 40});
    statistics.addFrame({70.0, 900, 1100, 500, 60});
    statistics.addFrame({60.0, 800, 1000, 400, 50});
    const shared::TPerformanceReportEntry entry = statistics.takeEntry(2000);
    EXPECT_DOUBLE_EQ(entry.frameRateAverage, 1.5) << "three frames in two seconds";
    EXPECT_DOUBLE_EQ(entry.frameRateMinimum, 50.0);
    EXPECT_DOUBLE_EQ(entry.frameRateMaximum, 70.0);
    EXPECT_EQ(entry.drawCommandsMinimum, 700u);
    EXPECT_EQ(entry.drawCommandsMaximum, 900u);
    EXPECT_EQ(entry.drawCommandsAverage, 800u);
    EXPECT_EQ(entry.worldMapFrameDurationMinimum, 900);
    EXPECT_EQ(entry.worldMapFrameDurationMaximum, 1100);
    EXPECT_EQ(entry.worldMapFrameDurationAverage, 1000);
    EXPECT_EQ(entry.storageUpdateDurationAverage, 400);
    EXPECT_EQ(entry.storageUpdateDurationMaximum, 500);
    EXPECT_EQ(entry.creatureHudUpdateDurationAverage, 50);
    EXPECT_EQ(statistics.frameCount(), 0);

    const shared::TPerformanceReportEntry empty = statistics.takeEntry(2000);
    EXPECT_DOUBLE_EQ(empty.frameRateAverage, 0.0) << "a sample without frames has no rate";
    EXPECT_EQ(empty.drawCommandsMinimum, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(empty.worldMapFrameDurationAverage, 0);
}

TEST(BenchmarkFrameStatistics, ASampleOfNoTimeNeverDividesByZero)
{
    TBenchmarkFrameStatistics statistics;
    statistics.addFrame({60.0, 1, 1, 1, 1});
    EXPECT_DOUBLE_EQ(statistics.takeEntry(0).frameRateAverage, 0.0);
}

} // namespace
} // namespace quelm::client
