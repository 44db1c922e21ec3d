/*
 * Tests the clocks and timers in shared: the time-lapse clock over a fake source, the wall clock,
 * the local-time converter, the fake clock, both stopwatches and the date format. The file
 * replaces the C library's tzset with a counting wrapper that forwards to the real one, so a test
 * can measure how often a clock asks for the local zone. Time-lapse tests move time only through
 * the fake source's advance, so every reading is exact and can be checked against worked numbers.
 */
#include "shared/clockservice.h"
#include "shared/datetimeformat.h"
#include "shared/localtimeconverter.h"
#include "shared/ringbufferstopwatch.h"
#include "shared/stopwatch.h"
#include "shared/timelapseclockservice.h"

#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

// Qt asks the C library for the local zone through tzset before every local-time conversion, and the
// C library then reads the zone's file again. Counting the calls here shows how often a clock asks.
namespace
{
// Bumped by every tzset call in the process, whoever makes it, so tests compare only the
// difference between two reads.
std::atomic<int> ZoneQuestionCount{0};
}

// C linkage lets this definition take the place of the library's for calls in the process. It must
// keep forwarding, because local-time conversion needs the real tzset to have run.
extern "C" void tzset() noexcept
{
    ++ZoneQuestionCount;
    // RTLD_NEXT finds the next tzset in lookup order, the C library's. The lookup runs once, on
    // the first call, and is kept in a static.
    static const auto pSystemTzset = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "tzset"));
    // If no next definition exists, the call only counts.
    if (pSystemTzset != nullptr)
    {
        pSystemTzset();
    }
}

namespace
{

using namespace std::chrono_literals;

// Members are initialised in declaration order, so the source exists before the clock that takes
// it.
class TimeLapseClockTest : public ::testing::Test
{
protected:
    std::shared_ptr<quelm::test::TFakeClockService> m_pSource =
        std::make_shared<quelm::test::TFakeClockService>();
    shared::TTimeLapseClockService m_Clock{m_pSource};
};

TEST_F(TimeLapseClockTest, StartsAtTheSourceReadingAndFollowsItAtFactorOne)
{
    // The clock takes the source's 5 s as its start, then adds 250 ms at factor 1, giving 5250 ms.
    m_pSource->setElapsedNanoseconds(5'000'000'000);
    shared::TTimeLapseClockService clock(m_pSource);
    EXPECT_EQ(clock.getElapsedNanoseconds(), 5'000'000'000);
    m_pSource->advance(250ms);
    EXPECT_EQ(clock.getElapsedMilliseconds(), 5250);
}

TEST_F(TimeLapseClockTest, RunsFasterAndStandsStillWhilePaused)
{
    // At factor 2, 1 s of source time is 2000 ms. The 5 s while paused add nothing, and 1 s after
    // resume adds 2000 more, giving 4000.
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
    // 1 s at factor 1 plus 1 s at factor 0.5 is 1000 + 500 = 1500 ms, so the factor change must
    // fold the first second into the total before the new factor applies.
    EXPECT_EQ(m_Clock.getElapsedMilliseconds(), 1500);
}

TEST_F(TimeLapseClockTest, ResumeWithoutPauseStopsTheClock)
{
    // Calling resume on a running clock is expected to leave it at factor 0 with no time passed,
    // so the 3 s advance adds nothing.
    m_Clock.resume();
    m_pSource->advance(3s);
    EXPECT_EQ(m_Clock.getElapsedNanoseconds(), 0);
    EXPECT_EQ(m_Clock.timeLapseFactor(), 0.0);
}

TEST_F(TimeLapseClockTest, SettingTheCurrentFactorDoesNotReadTheSource)
{
    // Setting factor 1 again, the current value, leaves the source's read count unchanged. A real
    // change to 3 reads the source once, to fold in the time passed so far.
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
    // After 1.5 s the clock shows the start plus 1500 ms.
    EXPECT_EQ(m_Clock.getCurrentDateTime().toMSecsSinceEpoch(), start.addMSecs(1500).toMSecsSinceEpoch());

    // setOffset takes nanoseconds, so this is 60 s. The expected time is the start plus 60 s, not
    // 61.5 s: the offset takes the place of the elapsed 1.5 s.
    m_Clock.setOffset(60'000'000'000);
    EXPECT_EQ(m_Clock.getCurrentDateTime().toMSecsSinceEpoch(), start.addSecs(60).toMSecsSinceEpoch());
}

TEST_F(TimeLapseClockTest, MicrosecondsTruncateTowardZero)
{
    // 1999 ns is 1.999 us and becomes 1; -1999 becomes -1, not -2, so the conversion truncates
    // toward zero rather than flooring.
    m_Clock.setOffset(1999);
    EXPECT_EQ(m_Clock.getElapsedMicroseconds(), 1);
    m_Clock.setOffset(-1999);
    EXPECT_EQ(m_Clock.getElapsedMicroseconds(), -1);
}

TEST_F(TimeLapseClockTest, FractionalScalingTruncatesEachStep)
{
    // At factor 0.5 each 3 ns step scales to 1.5 and truncates to 1. Two steps give 2, not the 3
    // that scaling the 6 ns total would give.
    m_Clock.setTimeLapseFactor(0.5);
    m_pSource->advance(3ns);
    EXPECT_EQ(m_Clock.getElapsedNanoseconds(), 1);
    m_pSource->advance(3ns);
    EXPECT_EQ(m_Clock.getElapsedNanoseconds(), 2);
}

// A rejected factor and the name that becomes the parameterised test's suffix.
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
    // Each bad factor throws and leaves the earlier factor 2 in place, so 1 ms of source time
    // still adds 2'000'000 ns.
    EXPECT_THROW(clock.setTimeLapseFactor(GetParam().factor), std::invalid_argument);
    EXPECT_EQ(clock.timeLapseFactor(), 2.0);
    const std::int64_t before = clock.getElapsedNanoseconds();
    source->advance(1ms);
    EXPECT_EQ(clock.getElapsedNanoseconds() - before, 2'000'000);
}

// NaN, both infinities and a negative value are refused, and so is 1e300, a finite positive factor
// the clock still rejects.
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
    // A hundred years of source time at the largest allowed factor must still give a positive
    // count, not one wrapped round to a negative.
    m_pSource->advance(std::chrono::hours(24 * 365 * 100));
    EXPECT_GT(m_Clock.getElapsedNanoseconds(), 0);
}

// The real clock only gets range checks: readings never go back, each unit agrees with the
// nanosecond count within rounding, and the date time is within 5 s of Qt's own.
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

// Read per frame and per chat line, the wall clock must not ask the system's zone each time.
TEST(ClockService, AsksTheLocalZoneAtMostOnceASecond)
{
    shared::TClockService clock;
    const QDateTime first = clock.getCurrentDateTime();
    // The first read comes before the count is taken, so its own zone lookup is left out.
    const int questionsBefore = ZoneQuestionCount;
    QDateTime last;
    std::int64_t sum = 0;
    for (int read = 0; read < 1000; ++read)
    {
        last = clock.getCurrentDateTime();
        // Each reading is used, its local minute included, and the sum is checked below, so every
        // conversion takes place.
        sum += last.toMSecsSinceEpoch() + last.time().minute();
    }
    EXPECT_GT(sum, 0);
    // A slow machine may spread the loop over several seconds: each second it reaches may ask once
    // more, never each read.
    const qint64 secondsCrossed = last.toSecsSinceEpoch() - first.toSecsSinceEpoch();
    // Up to four zone questions are allowed per second reached; a loop that stays within one
    // second may cause at most 4 against 1000 reads.
    EXPECT_LE(ZoneQuestionCount - questionsBefore, 4 * (secondsCrossed + 1));
    // The cached result must still match Qt's own local conversion of the same instant.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(last.toMSecsSinceEpoch(), Qt::LocalTime);
    EXPECT_EQ(last.date(), local.date());
    EXPECT_EQ(last.time(), local.time());
    EXPECT_GE(first.msecsTo(last), 0);
}

// A zone whose offset goes from one hour to two at a whole second, as zone transitions do.
class LocalTimeConverterTest : public ::testing::Test
{
protected:
    static constexpr std::int64_t Transition = 1711846800000; // 2024-03-31 01:00:00 UTC

    // The converter's offset lookup is replaced by one that counts each call and returns 3600 s
    // before the transition and 7200 s from it on.
    shared::TLocalTimeConverter m_Converter{[this](std::int64_t MSecsSinceEpoch)
                                            {
                                                ++m_Lookups;
                                                return MSecsSinceEpoch < Transition ? 3600 : 7200;
                                            }};
    int m_Lookups = 0;
};

TEST_F(LocalTimeConverterTest, AsksOncePerSecondAndFollowsATransitionAtOnce)
{
    struct TRead
    {
        const char* name;
        std::int64_t instant;
        int lookupsAfter;
        QTime localTime;
    };
    // Expected lookup counts after each read. A read in the same second as the last reuses its
    // offset, while a read in a new second or at the transition asks again. Transition - 2000 and
    // Transition - 1001 fall in one second, 1:59:58 local, so the second read adds no lookup. Only
    // the latest second is kept: going back to an earlier one asks again, making 4.
    const TRead reads[] = {
        {"FirstRead", Transition - 2000, 1, QTime(1, 59, 58)},
        {"SameSecond", Transition - 1001, 1, QTime(1, 59, 58, 999)},
        {"NextSecond", Transition - 1000, 2, QTime(1, 59, 59)},
        {"LastMillisecondBeforeTheTransition", Transition - 1, 2, QTime(1, 59, 59, 999)},
        {"TheTransition", Transition, 3, QTime(3, 0)},
        {"AfterIt", Transition + 999, 3, QTime(3, 0, 0, 999)},
        // A wall clock set back.
        {"BackInTime", Transition - 1500, 4, QTime(1, 59, 58, 500)},
    };
    for (const TRead& read : reads)
    {
        const QDateTime local = m_Converter.localDateTime(read.instant);
        EXPECT_EQ(m_Lookups, read.lookupsAfter) << read.name;
        EXPECT_EQ(local.time(), read.localTime) << read.name;
        EXPECT_EQ(local.date(), QDate(2024, 3, 31)) << read.name;
        // The local date time still stands for the same instant.
        EXPECT_EQ(local.toMSecsSinceEpoch(), read.instant) << read.name;
    }
}

// Sets the process's zone for one test and restores it.
class TScopedTimeZone
{
public:
    // Remembers whether TZ was set, and its value, before changing it, then calls tzset so the C
    // library reads the new zone at once.
    explicit TScopedTimeZone(const char* pZone)
        : m_HadZone(qEnvironmentVariableIsSet("TZ")), m_Zone(qgetenv("TZ"))
    {
        qputenv("TZ", pZone);
        ::tzset();
    }
    // Puts TZ back, or removes it if it was unset, and calls tzset so later tests see the old
    // zone. Both tzset calls pass through the counting wrapper above.
    ~TScopedTimeZone()
    {
        if (m_HadZone)
        {
            qputenv("TZ", m_Zone);
        }
        else
        {
            qunsetenv("TZ");
        }
        ::tzset();
    }

private:
    bool m_HadZone;
    QByteArray m_Zone;
};

TEST(LocalTimeConverter, GivesTheSystemsLocalTimeAroundTransitions)
{
    // A real zone with summer time, so the converter's offsets can be checked against Qt's.
    const TScopedTimeZone zone("Europe/Berlin");
    shared::TLocalTimeConverter converter;
    // Around the start and the end of summer time in 2024, and a winter and a summer day.
    for (const std::int64_t instant :
         {std::int64_t(1711846799999), std::int64_t(1711846800000), std::int64_t(1729990799999),
          std::int64_t(1729990800000), std::int64_t(1704067200123), std::int64_t(1719792000456)})
    {
        // Date, time, offset and instant must all match Qt's LocalTime conversion of the same
        // instant.
        const QDateTime expected = QDateTime::fromMSecsSinceEpoch(instant, Qt::LocalTime);
        const QDateTime local = converter.localDateTime(instant);
        EXPECT_EQ(local.date(), expected.date()) << instant;
        EXPECT_EQ(local.time(), expected.time()) << instant;
        EXPECT_EQ(local.offsetFromUtc(), expected.offsetFromUtc()) << instant;
        EXPECT_EQ(local.toMSecsSinceEpoch(), instant) << instant;
    }
}

TEST(FakeClockService, AdvanceMovesElapsedTimeAndDateTime)
{
    // advance moves elapsed time and the date time by the same amount: 2500 ms is 2'500'000 us.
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

    // Ticks come only from m_Now, which tests move by hand starting from 100.
    std::uint64_t nowTicks() const override { return m_Now; }

    std::uint64_t m_Now = 100;
};

TEST(Stopwatch, StoppingTwiceKeepsTheFirstMeasurement)
{
    TManualStopwatch stopwatch;
    // Started at 100 and stopped at 140, the watch holds 40. A second stop at 640 keeps the 40
    // instead of measuring again.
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
    // The 30 ticks of the first run are not carried over: after the restart, elapsed counts only
    // the 7 ticks of the current run.
    stopwatch.start();
    stopwatch.m_Now += 7;
    EXPECT_TRUE(stopwatch.isRunning());
    EXPECT_EQ(stopwatch.elapsed(), 7u);
    // reset stops the watch and clears elapsed to 0.
    stopwatch.reset();
    EXPECT_FALSE(stopwatch.isRunning());
    EXPECT_EQ(stopwatch.elapsed(), 0u);
}

TEST(Stopwatch, TicksFollowTheResolution)
{
    const CStopwatch seconds(EStopwatchResolution::Seconds);
    const CStopwatch milliseconds(EStopwatchResolution::Milliseconds);
    const CStopwatch nanoseconds(EStopwatchResolution::Nanoseconds);
    // Ticks are read nanoseconds first, then milliseconds, then seconds. Each check allows for
    // time passing between reads: milliseconds within a second of nanoseconds / 10^6, and seconds
    // at most one above milliseconds / 1000.
    const std::uint64_t nanosecondTicks = nanoseconds.nowTicks();
    const std::uint64_t millisecondTicks = milliseconds.nowTicks();
    const std::uint64_t secondTicks = seconds.nowTicks();
    EXPECT_GE(millisecondTicks + 1, nanosecondTicks / 1000000);
    EXPECT_LE(millisecondTicks, nanosecondTicks / 1000000 + 1000);
    EXPECT_LE(secondTicks, millisecondTicks / 1000 + 1);
    // The process-wide stopwatch ticks in milliseconds.
    EXPECT_EQ(processStopwatch().resolution(), EStopwatchResolution::Milliseconds);
}

TEST(Stopwatch, UnknownResolutionThrowsAStandardException)
{
    // Casting 7 gives a value outside the named resolutions. Construction accepts it, and the
    // failure comes on the first tick read.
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
        // Any other exception type counts as a failure rather than ending the test as an uncaught
        // error.
        FAIL() << "not a std::invalid_argument";
    }
}

TEST(RingBufferStopWatch, AveragesOnlyTheLastSamples)
{
    auto clock = std::make_shared<quelm::test::TFakeClockService>();
    // Keeps the last 10 samples.
    shared::TRingBufferStopWatch stopwatch(10, clock);
    // With no samples yet, the average is 0.
    EXPECT_EQ(stopwatch.averageMicroseconds(), 0);
    // Samples of 1000 us, 2000 us, ..., 12000 us: the last ten average 7500 us.
    for (int sample = 1; sample <= 12; ++sample)
    {
        stopwatch.start();
        clock->advance(std::chrono::microseconds(1000 * sample));
        stopwatch.stop();
    }
    // Samples 3 to 12 remain: (3 + ... + 12) * 1000 / 10 = 75000 / 10 = 7500.
    EXPECT_EQ(stopwatch.averageMicroseconds(), 7500);
}

TEST(RingBufferStopWatch, StopWithoutStartRecordsNothing)
{
    auto clock = std::make_shared<quelm::test::TFakeClockService>();
    shared::TRingBufferStopWatch stopwatch(4, clock);
    // A stop before any start adds no sample.
    stopwatch.stop();
    EXPECT_EQ(stopwatch.averageMicroseconds(), 0);
    stopwatch.start();
    clock->advance(2999ns);
    stopwatch.stop();
    stopwatch.stop();
    // 2999 ns truncates to 2 us, and the second stop adds nothing, so the one sample averages 2.
    EXPECT_EQ(stopwatch.averageMicroseconds(), 2);
}

TEST(DateTimeFormat, FormatsWithMilliseconds)
{
    // Date and time are joined by a space with each field zero-padded, and milliseconds follow a
    // comma in three digits, so 42 ms becomes 042.
    EXPECT_EQ(shared::formatDateTime(QDateTime(QDate(2024, 2, 9), QTime(7, 5, 3, 42))),
              QStringLiteral("2024-02-09 07:05:03,042"));
}

} // namespace
