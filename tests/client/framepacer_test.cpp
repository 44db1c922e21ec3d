#include "client/framepacer.h"

#include <gtest/gtest.h>

namespace
{

using quelm::client::TFramePacer;
using EAction = TFramePacer::EAction;

constexpr std::int64_t Epoch = 1000000;

TEST(FramePacer, IntervalFollowsTheLimitWithinItsClamps)
{
    struct TCase
    {
        const char* name;
        std::uint8_t limit;
        std::int64_t interval;
    };
    const TCase cases[] = {
        {"ten", 10, 100000},
        {"fifty", 50, 20000},
        {"sixty", 60, 16666},
        {"twoHundred", 200, 5000},
        {"belowTheOptionsRange", 1, 1000000},
        {"zero", 0, 10000000},
    };
    for (const TCase& entry : cases)
    {
        EXPECT_EQ(TFramePacer::frameIntervalOf(entry.limit), entry.interval) << entry.name;
    }
}

// The first paced frame starts the grid and waits one whole interval.
TEST(FramePacer, FirstFrameOfALimitStartsTheGrid)
{
    TFramePacer pacer;
    const auto decision = pacer.decide(50, Epoch);
    EXPECT_EQ(pacer.appliedLimit(), 50);
    EXPECT_EQ(pacer.pacingEpoch(), Epoch);
    EXPECT_EQ(pacer.nextFrameDue(), Epoch);
    EXPECT_EQ(pacer.frameInterval(), 20000);
    EXPECT_EQ(decision.action, EAction::WaitWithTimer);
    EXPECT_EQ(decision.timerMilliseconds, 19);
}

TEST(FramePacer, WaitsWithATimerFromTwoMillisecondsAndSleepsBelow)
{
    struct TCase
    {
        const char* name;
        std::int64_t sinceDue;
        EAction action;
        int timerMilliseconds;
        std::int64_t sleepMicroseconds;
    };
    // Limit 50: interval 20000 µs.
    const TCase cases[] = {
        {"slotStarted5msAgo", 5000, EAction::WaitWithTimer, 14, 0},
        {"remaining2000", 18000, EAction::WaitWithTimer, 1, 0},
        {"remaining1999", 18001, EAction::SleepThenPrepare, 0, 1999},
        {"remaining1", 19999, EAction::SleepThenPrepare, 0, 1},
        {"exactlyDue", 20000, EAction::PrepareNow, 0, 0},
        {"late", 45000, EAction::PrepareNow, 0, 0},
    };
    for (const TCase& entry : cases)
    {
        TFramePacer pacer;
        pacer.decide(50, Epoch);
        const auto decision = pacer.decide(50, Epoch + entry.sinceDue);
        EXPECT_EQ(decision.action, entry.action) << entry.name;
        EXPECT_EQ(decision.timerMilliseconds, entry.timerMilliseconds) << entry.name;
        EXPECT_EQ(decision.sleepMicroseconds, entry.sleepMicroseconds) << entry.name;
    }
}

// A late frame is prepared at once; the due time moves to the last grid point, not to now.
TEST(FramePacer, LateFrameSnapsToTheLastGridPoint)
{
    TFramePacer pacer;
    pacer.decide(50, Epoch);
    const std::int64_t now = Epoch + 50000; // 2.5 intervals
    ASSERT_EQ(pacer.decide(50, now).action, EAction::PrepareNow);
    pacer.snapToGrid(now);
    EXPECT_EQ(pacer.nextFrameDue(), Epoch + 40000);
    // The next frame is due one interval after that grid point.
    EXPECT_EQ(pacer.decide(50, Epoch + 55000).timerMilliseconds, 4);
    EXPECT_EQ(pacer.decide(50, Epoch + 60000).action, EAction::PrepareNow);
}

TEST(FramePacer, ChangedLimitRestartsTheGridAndTheSameLimitKeepsIt)
{
    TFramePacer pacer;
    pacer.decide(50, Epoch);
    pacer.snapToGrid(Epoch + 20000);
    pacer.decide(100, Epoch + 30000);
    EXPECT_EQ(pacer.pacingEpoch(), Epoch + 30000);
    EXPECT_EQ(pacer.nextFrameDue(), Epoch + 30000);
    EXPECT_EQ(pacer.frameInterval(), 10000);

    // Back to the same limit after a pause (the switch was off): the old grid holds and the
    // frame is simply due.
    const auto decision = pacer.decide(100, Epoch + 900000);
    EXPECT_EQ(pacer.pacingEpoch(), Epoch + 30000);
    EXPECT_EQ(decision.action, EAction::PrepareNow);
    pacer.snapToGrid(Epoch + 905000);
    EXPECT_EQ(pacer.nextFrameDue(), Epoch + 900000);
}

} // namespace
