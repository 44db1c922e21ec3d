#include "shared/clockservice.h"
#include "shared/datetimeformat.h"
#include "shared/ringbufferstopwatch.h"
#include "shared/stopwatch.h"
#include "shared/timelapseclockservice.h"

#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using namespace std::chrono_literals;

class TimeLapseClockTest : public ::testing::Test
{
protected:
    std::shared_ptr<quelm::test::TFakeClockService> m_pSource =
        std::make_shared<quelm::test::TFakeClockService>();
    shared::TTimeLapseClockService m_Clock{m_pSource};
};

TEST_F(TimeLapseClockTest, StartsAtTheSourceReadingAndFollowsItAtFactorOne)
{
    m_pSource->setElapsedNanoseconds(5'000'000'000);
    shared::TTimeLapseClockService clock(m_pSource);
    EXPECT_EQ(clock.getElapsedNanoseconds(), 5'000'000'000);
    m_pSource->advance(250ms);
    EXPECT_EQ(clock.getElapsedMilliseconds(), 5250);
}

TEST_F(TimeLapseClockTest, RunsFasterAndStandsStillWhilePaused)
{
    m_Clock.setTimeLapseFactor(2.0);
    m_pSource->advance(1s);
    EXPECT_EQ(m_Clock.getElapsedMilliseconds(), 2000);

    m_Clock.pause();
    m_pSource->advance(5s);
    EXPECT_EQ(m_Clock.getElapsedMilliseconds(), 2000);

    m_Clock.resume();
    m_pSource->advance(1s);
    EXPECT_EQ(m_Clock.getElapsedMilliseconds(), 4000);
}

TEST_F(TimeLapseClockTest, FactorChangeKeepsTimeAlreadyPassedAtTheOldFactor)
{
    m_pSource->advance(1s);
    m_Clock.setTimeLapseFactor(0.5);
    m_pSource->advance(1s);
    EXPECT_EQ(m_Clock.getElapsedMilliseconds(), 1500);
}

TEST_F(TimeLapseClockTest, ResumeWithoutPauseStopsTheClock)
{
    m_Clock.resume();
    m_pSource->advance(3s);
    EXPECT_EQ(m_Clock.getElapsedNanoseconds(), 0);
    EXPECT_EQ(m_Clock.timeLapseFactor(), 0.0);
}

TEST_F(TimeLapseClockTest, SettingTheCurrentFactorDoesNotReadTheSource)
{
    const int readsBefore = m_pSource->readCount();
    m_Clock.setTimeLapseFactor(1.0);
    EXPECT_EQ(m_pSource->readCount(), readsBefore);
    m_Clock.setTimeLapseFactor(3.0);
    EXPECT_EQ(m_pSource->readCount(), readsBefore + 1);
}

TEST_F(TimeLapseClockTest, StartDateTimeAndOffsetPlaceTheClock)
{
    const QDateTime start(QDate(2024, 3, 1), QTime(10, 0, 0), Qt::UTC);
    m_Clock.setStartDateTime(start);
    m_pSource->advance(1500ms);
    EXPECT_EQ(m_Clock.getCurrentDateTime().toMSecsSinceEpoch(), start.addMSecs(1500).toMSecsSinceEpoch());

    m_Clock.setOffset(60'000'000'000);
    EXPECT_EQ(m_Clock.getCurrentDateTime().toMSecsSinceEpoch(), start.addSecs(60).toMSecsSinceEpoch());
}

TEST_F(TimeLapseClockTest, MicrosecondsTruncateTowardZero)
{
    m_Clock.setOffset(1999);
    EXPECT_EQ(m_Clock.getElapsedMicroseconds(), 1);
    m_Clock.setOffset(-1999);
    EXPECT_EQ(m_Clock.getElapsedMicroseconds(), -1);
}

TEST_F(TimeLapseClockTest, FractionalScalingTruncatesEachStep)
{
    m_Clock.setTimeLapseFactor(0.5);
    m_pSource->advance(3ns);
    EXPECT_EQ(m_Clock.getElapsedNanoseconds(), 1);
    m_pSource->advance(3ns);
    EXPECT_EQ(m_Clock.getElapsedNanoseconds(), 2);
}

struct TBadFactorCase
{
    const char* name;
    double factor;
};

class TimeLapseClockBadFactorTest : public ::testing::TestWithParam<TBadFactorCase>
{
};

TEST_P(TimeLapseClockBadFactorTest, IsRefusedAndTheClockKeepsItsFactor)
{
    auto source = std::make_shared<quelm::test::TFakeClockService>();
    shared::TTimeLapseClockService clock(source);
    clock.setTimeLapseFactor(2.0);
    EXPECT_THROW(clock.setTimeLapseFactor(GetParam().factor), std::invalid_argument);
    EXPECT_EQ(clock.timeLapseFactor(), 2.0);
    const std::int64_t before = clock.getElapsedNanoseconds();
    source->advance(1ms);
    EXPECT_EQ(clock.getElapsedNanoseconds() - before, 2'000'000);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, TimeLapseClockBadFactorTest,
    ::testing::Values(TBadFactorCase{"NotANumber", std::numeric_limits<double>::quiet_NaN()},
                      TBadFactorCase{"Infinity", std::numeric_limits<double>::infinity()},
                      TBadFactorCase{"MinusInfinity", -std::numeric_limits<double>::infinity()},
                      TBadFactorCase{"Negative", -1.0}, TBadFactorCase{"TooLargeToScaleAnyTime", 1e300}),
    [](const ::testing::TestParamInfo<TBadFactorCase>& info) { return std::string(info.param.name); });

TEST_F(TimeLapseClockTest, LargestFactorOverAHugeStepDoesNotWrapAround)
{
    m_Clock.setTimeLapseFactor(shared::TTimeLapseClockService::MaximumTimeLapseFactor);
    m_pSource->advance(std::chrono::hours(24 * 365 * 100));
    EXPECT_GT(m_Clock.getElapsedNanoseconds(), 0);
}

TEST(ClockService, WallClockMovesForwardInAllUnits)
{
    shared::TClockService clock;
    const std::int64_t nanoseconds = clock.getElapsedNanoseconds();
    EXPECT_GE(nanoseconds, 0);
    EXPECT_GE(clock.getElapsedNanoseconds(), nanoseconds);
    EXPECT_GE(clock.getElapsedMicroseconds(), nanoseconds / 1000);
    EXPECT_LE(clock.getElapsedMilliseconds(), clock.getElapsedNanoseconds() / 1000000 + 1);
    EXPECT_LE(qAbs(clock.getCurrentDateTime().msecsTo(QDateTime::currentDateTime())), 5000);
}

TEST(FakeClockService, AdvanceMovesElapsedTimeAndDateTime)
{
    quelm::test::TFakeClockService clock;
    const QDateTime start = clock.getCurrentDateTime();
    clock.advance(2500ms);
    EXPECT_EQ(clock.getElapsedMilliseconds(), 2500);
    EXPECT_EQ(clock.getElapsedMicroseconds(), 2'500'000);
    EXPECT_EQ(start.msecsTo(clock.getCurrentDateTime()), 2500);
}

// A stopwatch whose time a test moves by hand.
class TManualStopwatch : public CStopwatch
{
public:
    using CStopwatch::CStopwatch;

    std::uint64_t nowTicks() const override { return m_Now; }

    std::uint64_t m_Now = 100;
};

TEST(Stopwatch, StoppingTwiceKeepsTheFirstMeasurement)
{
    TManualStopwatch stopwatch;
    stopwatch.start();
    stopwatch.m_Now += 40;
    EXPECT_EQ(stopwatch.stop(), 40u);
    stopwatch.m_Now += 500;
    EXPECT_EQ(stopwatch.stop(), 40u);
    EXPECT_EQ(stopwatch.elapsed(), 40u);
    EXPECT_FALSE(stopwatch.isRunning());
}

TEST(Stopwatch, ElapsedWhileRunningCountsOnlyTheCurrentRun)
{
    TManualStopwatch stopwatch;
    stopwatch.start();
    stopwatch.m_Now += 30;
    stopwatch.stop();
    stopwatch.m_Now += 1000;
    stopwatch.start();
    stopwatch.m_Now += 7;
    EXPECT_TRUE(stopwatch.isRunning());
    EXPECT_EQ(stopwatch.elapsed(), 7u);
    stopwatch.reset();
    EXPECT_FALSE(stopwatch.isRunning());
    EXPECT_EQ(stopwatch.elapsed(), 0u);
}

TEST(Stopwatch, TicksFollowTheResolution)
{
    const CStopwatch seconds(EStopwatchResolution::Seconds);
    const CStopwatch milliseconds(EStopwatchResolution::Milliseconds);
    const CStopwatch nanoseconds(EStopwatchResolution::Nanoseconds);
    const std::uint64_t nanosecondTicks = nanoseconds.nowTicks();
    const std::uint64_t millisecondTicks = milliseconds.nowTicks();
    const std::uint64_t secondTicks = seconds.nowTicks();
    EXPECT_GE(millisecondTicks + 1, nanosecondTicks / 1000000);
    EXPECT_LE(millisecondTicks, nanosecondTicks / 1000000 + 1000);
    EXPECT_LE(secondTicks, millisecondTicks / 1000 + 1);
    EXPECT_EQ(processStopwatch().resolution(), EStopwatchResolution::Milliseconds);
}

TEST(Stopwatch, UnknownResolutionThrowsAStandardException)
{
    const CStopwatch stopwatch(static_cast<EStopwatchResolution>(7));
    try
    {
        stopwatch.nowTicks();
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "getResolutionTick failed due to invalid EStopwatchResolution value");
    }
    catch (...)
    {
        FAIL() << "not a std::invalid_argument";
    }
}

TEST(RingBufferStopWatch, AveragesOnlyTheLastSamples)
{
    auto clock = std::make_shared<quelm::test::TFakeClockService>();
    shared::TRingBufferStopWatch stopwatch(10, clock);
    EXPECT_EQ(stopwatch.averageMicroseconds(), 0);
    // Samples of 1000 us, 2000 us, ..., 12000 us: the last ten average 7500 us.
    for (int sample = 1; sample <= 12; ++sample)
    {
        stopwatch.start();
        clock->advance(std::chrono::microseconds(1000 * sample));
        stopwatch.stop();
    }
    EXPECT_EQ(stopwatch.averageMicroseconds(), 7500);
}

TEST(RingBufferStopWatch, StopWithoutStartRecordsNothing)
{
    auto clock = std::make_shared<quelm::test::TFakeClockService>();
    shared::TRingBufferStopWatch stopwatch(4, clock);
    stopwatch.stop();
    EXPECT_EQ(stopwatch.averageMicroseconds(), 0);
    stopwatch.start();
    clock->advance(2999ns);
    stopwatch.stop();
    stopwatch.stop();
    EXPECT_EQ(stopwatch.averageMicroseconds(), 2);
}

TEST(DateTimeFormat, FormatsWithMilliseconds)
{
    EXPECT_EQ(shared::formatDateTime(QDateTime(QDate(2024, 2, 9), QTime(7, 5, 3, 42))),
              QStringLiteral("2024-02-09 07:05:03,042"));
}

} // namespace
