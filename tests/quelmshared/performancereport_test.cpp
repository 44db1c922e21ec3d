/*
 * Checks how TPerformanceReport keeps entries, emits performanceReportEntryAdded on each addEntry,
 * and folds its entries in summary. The summary takes minima and maxima across entries, a
 * frame-rate average weighted by measured time, and integer averages for draw commands and
 * world-map durations. Every other figure is zero. The entry helper sets fixed nonzero storage and
 * HUD averages, so zeros for those in the summary show they are not aggregated.
 */
#include "quelmshared/performancereport.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace
{

using quelm::shared::TPerformanceReport;
using quelm::shared::TPerformanceReportEntry;

// FrameRateMeasuredMilliseconds defaults to 2000, so entries built without it weigh the same in
// the frame-rate average.
TPerformanceReportEntry entry(double FrameRateMinimum, double FrameRateMaximum, double FrameRateAverage,
                              std::uint32_t DrawMinimum, std::uint32_t DrawMaximum, std::uint32_t DrawAverage,
                              std::int64_t WorldMapMinimum, std::int64_t WorldMapMaximum,
                              std::int64_t WorldMapAverage, std::int64_t FrameRateMeasuredMilliseconds = 2000)
{
    TPerformanceReportEntry result;
    result.frameRateMeasuredMilliseconds = FrameRateMeasuredMilliseconds;
    result.frameRateMinimum = FrameRateMinimum;
    result.frameRateMaximum = FrameRateMaximum;
    result.frameRateAverage = FrameRateAverage;
    result.drawCommandsMinimum = DrawMinimum;
    result.drawCommandsMaximum = DrawMaximum;
    result.drawCommandsAverage = DrawAverage;
    result.worldMapFrameDurationMinimum = WorldMapMinimum;
    result.worldMapFrameDurationMaximum = WorldMapMaximum;
    result.worldMapFrameDurationAverage = WorldMapAverage;
    result.storageUpdateDurationAverage = 77;
    result.creatureHudUpdateDurationAverage = 88;
    // Each entry gets a real time stamp, while the summary's must stay null.
    result.timeStamp = QDateTime::currentDateTime();
    return result;
}

TEST(PerformanceReport, EmptyReportGivesFreshEntries)
{
    const TPerformanceReport report;
    const TPerformanceReportEntry last = report.lastEntry();
    // With no entries, lastEntry gives a default entry: minima start at the largest value of their
    // type, and the frame-rate maximum starts at the smallest positive normal double.
    EXPECT_EQ(last.frameRateMinimum, std::numeric_limits<double>::max());
    EXPECT_EQ(last.frameRateMaximum, 2.2250738585072014e-308);
    EXPECT_EQ(last.drawCommandsMinimum, 4294967295u);
    EXPECT_EQ(last.worldMapFrameDurationMinimum, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(last.timeStamp.isNull());

    const TPerformanceReportEntry summary = report.summary();
    // With no entries the frame-rate figures are 0, while the draw-command and world-map minima
    // keep their starting maxima.
    EXPECT_EQ(summary.frameRateMinimum, 0.0);
    EXPECT_EQ(summary.frameRateMaximum, 0.0);
    EXPECT_EQ(summary.frameRateAverage, 0.0);
    EXPECT_EQ(summary.drawCommandsMinimum, 4294967295u);
    EXPECT_EQ(summary.worldMapFrameDurationMinimum, std::numeric_limits<std::int64_t>::max());
}

TEST(PerformanceReport, AddingAnEntryEmitsAndKeepsACopy)
{
    TPerformanceReport report;
    QSignalSpy spy(&report, &TPerformanceReport::performanceReportEntryAdded);
    report.addEntry(entry(30, 60, 45, 10, 20, 15, 1, 9, 5));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(report.lastEntry().frameRateAverage, 45.0);

    // An entry taken from the report itself survives the list growing under it.
    for (int copy = 0; copy < 40; ++copy)
    {
        TPerformanceReportEntry last = report.lastEntry();
        report.addEntry(last);
    }
    // One first entry plus 40 copies gives 41 entries and 41 signals.
    EXPECT_EQ(report.entryCount(), 41);
    EXPECT_EQ(report.lastEntry().worldMapFrameDurationMaximum, 9);
    EXPECT_EQ(spy.count(), 41);
}

TEST(PerformanceReport, SummaryAggregatesFrameRateDrawCommandsAndWorldMapOnly)
{
    TPerformanceReport report;
    report.addEntry(entry(30, 60, 45, 10, 20, 15, 4, 9, 5));
    report.addEntry(entry(20, 50, 40, 12, 30, 16, 2, 8, 8));
    report.addEntry(entry(40, 70, 50, 8, 25, 18, 3, 12, 10));
    const TPerformanceReportEntry summary = report.summary();
    // Minimum of the minima 30, 20, 40 and maximum of the maxima 60, 50, 70; equal 2000 ms weights
    // make the average (45 + 40 + 50) / 3.
    EXPECT_EQ(summary.frameRateMinimum, 20.0);
    EXPECT_EQ(summary.frameRateMaximum, 70.0);
    EXPECT_DOUBLE_EQ(summary.frameRateAverage, 45.0);
    EXPECT_EQ(summary.drawCommandsMinimum, 8u);
    EXPECT_EQ(summary.drawCommandsMaximum, 30u);
    EXPECT_EQ(summary.drawCommandsAverage, 16u); // 49 / 3 in integer division
    EXPECT_EQ(summary.worldMapFrameDurationMinimum, 2);
    EXPECT_EQ(summary.worldMapFrameDurationMaximum, 12);
    EXPECT_EQ(summary.worldMapFrameDurationAverage, 7); // 23 / 3
    EXPECT_EQ(summary.storageUpdateDurationAverage, 0);
    EXPECT_EQ(summary.creatureHudUpdateDurationAverage, 0);
    EXPECT_TRUE(summary.timeStamp.isNull());
}

// A short tail or a stall counts for the time it measured, not as much as a whole sample; the
// average then stays between the extremes.
TEST(PerformanceReport, TheAverageFrameRateWeighsEachEntryByTheTimeItMeasured)
{
    TPerformanceReport report;
    report.addEntry(entry(60, 90, 80, 1, 1, 1, 1, 1, 1, 2000));
    report.addEntry(entry(58, 62, 60, 1, 1, 1, 1, 1, 1, 2000));
    report.addEntry(entry(150, 150, 150, 1, 1, 1, 1, 1, 1, 200));
    const TPerformanceReportEntry summary = report.summary();
    // 80 * 2000 + 60 * 2000 + 150 * 200 = 310000 over 4200 ms gives about 73.8, where a plain mean
    // of 80, 60 and 150 would give about 96.7.
    EXPECT_DOUBLE_EQ(summary.frameRateAverage, (80.0 * 2000 + 60.0 * 2000 + 150.0 * 200) / 4200);
    EXPECT_EQ(summary.frameRateMinimum, 58.0);
    EXPECT_EQ(summary.frameRateMaximum, 150.0);
    // The summary's measured time is the sum of the entries' times.
    EXPECT_EQ(summary.frameRateMeasuredMilliseconds, 4200);
}

TEST(PerformanceReport, EntriesWithoutAnyFrameRateGiveNoFrameRate)
{
    TPerformanceReport report;
    // A default-constructed entry counts as having no frame rate.
    TPerformanceReportEntry unrated;
    unrated.drawCommandsAverage = 30;
    report.addEntry(unrated);
    EXPECT_EQ(report.summary().frameRateMinimum, 0.0);
    EXPECT_EQ(report.summary().frameRateMaximum, 0.0);
    EXPECT_EQ(report.summary().frameRateAverage, 0.0);
    EXPECT_EQ(report.summary().drawCommandsAverage, 30u) << "the other figures are there";

    // An entry with rates gives the figures; one without leaves them alone.
    report.addEntry(entry(25, 35, 30, 1, 1, 1, 1, 1, 1));
    EXPECT_EQ(report.summary().frameRateMinimum, 25.0);
    EXPECT_EQ(report.summary().frameRateMaximum, 35.0);
    // 30 rather than 15 shows that the unrated entry adds no weight to the average.
    EXPECT_DOUBLE_EQ(report.summary().frameRateAverage, 30.0);
}

TEST(PerformanceReport, DrawCommandAverageDoesNotWrapOverManyEntries)
{
    TPerformanceReport report;
    for (int index = 0; index < 3; ++index)
    {
        report.addEntry(entry(1, 2, 1, 0, 4000000000u, 4000000000u, 0, 0, 0));
    }
    // Three averages of 4000000000 sum to 12000000000, beyond the 4294967295 that 32 bits hold, so
    // the sum must be kept wider before dividing by 3.
    EXPECT_EQ(report.summary().drawCommandsAverage, 4000000000u);
}

} // namespace
