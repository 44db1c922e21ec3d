/*
 * Tests the whole-run and sliding FPS counters by driving a shared fake clock. Each helper sets
 * the clock's elapsed time and then starts a frame, so every frame time is exact. The whole-run
 * counter is checked for its maximum, minimum and average rates, its integer interval arithmetic,
 * reset and zero-length intervals. The sliding counter is checked for a value that changes only
 * when a new window begins, for which frames its window keeps, and for its behaviour after a
 * stall.
 */
#include "systemsurvey/fpscounter.h"
#include "systemsurvey/slidingfpscounter.h"

#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace
{

class FPSCounterTest : public ::testing::Test
{
protected:
    // The clock is set before startNewFrame so the frame takes this exact time.
    void frameAt(std::int64_t Nanoseconds)
    {
        m_pClock->setElapsedNanoseconds(Nanoseconds);
        m_Counter.startNewFrame();
    }

    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>();
    systemsurvey::TFPSCounter m_Counter{m_pClock};
};

TEST_F(FPSCounterTest, OneFrameGivesNoMinimumOrAverage)
{
    frameAt(5000000);
    EXPECT_EQ(m_Counter.frameCount(), 1);
    EXPECT_EQ(m_Counter.totalTime(), 0);
    EXPECT_EQ(m_Counter.minFps(), 0.0);
    EXPECT_EQ(m_Counter.averageFps(), 0.0);
    // One frame makes no interval, so the maximum is the rate of an interval of the largest int64
    // nanoseconds: tiny, but not zero.
    EXPECT_DOUBLE_EQ(m_Counter.maxFps(), 1000000000.0 / 9223372036854775807.0);
}

TEST_F(FPSCounterTest, EvenFramesGiveTheSameRateForAllThree)
{
    for (int frame = 0; frame < 5; ++frame)
    {
        // Frames 10 ms apart from 3 s: four 10 ms intervals give 40 ms in total and 100 fps for
        // all three rates; the 3 s before the first frame are not counted.
        frameAt(3000000000LL + frame * 10000000LL);
    }
    EXPECT_EQ(m_Counter.frameCount(), 5);
    EXPECT_EQ(m_Counter.totalTime(), 40000000);
    EXPECT_DOUBLE_EQ(m_Counter.maxFps(), 100.0);
    EXPECT_DOUBLE_EQ(m_Counter.minFps(), 100.0);
    EXPECT_DOUBLE_EQ(m_Counter.averageFps(), 100.0);
}

TEST_F(FPSCounterTest, UnevenFramesGiveShortestLongestAndIntegerAverageInterval)
{
    frameAt(0);
    frameAt(10000000);
    frameAt(30000000);
    frameAt(35000000);
    // The intervals are 10, 20 and 5 ms: the shortest, 5 ms, gives the 200 fps maximum and the
    // longest, 20 ms, the 50 fps minimum.
    EXPECT_DOUBLE_EQ(m_Counter.maxFps(), 200.0);
    EXPECT_DOUBLE_EQ(m_Counter.minFps(), 50.0);
    // 35 ms over three intervals: 11666666 ns after integer division.
    EXPECT_DOUBLE_EQ(m_Counter.averageFps(), 1000000000.0 / 11666666.0);
}

TEST_F(FPSCounterTest, AfterResetTheNextFrameOnlySetsTheFirstTimeStamp)
{
    frameAt(0);
    frameAt(5000000);
    m_Counter.reset();
    EXPECT_EQ(m_Counter.frameCount(), 0);
    EXPECT_EQ(m_Counter.maxFps(), m_Counter.fpsOfInterval(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(m_Counter.minFps(), 0.0);

    frameAt(900000000);
    EXPECT_EQ(m_Counter.frameCount(), 1);
    EXPECT_EQ(m_Counter.totalTime(), 0);
    EXPECT_EQ(m_Counter.minFps(), 0.0);

    // The only interval is 900 to 920 ms, so 50 fps; the 5 ms interval from before the reset is
    // gone.
    frameAt(920000000);
    EXPECT_DOUBLE_EQ(m_Counter.averageFps(), 50.0);
    EXPECT_DOUBLE_EQ(m_Counter.maxFps(), 50.0);
}

TEST_F(FPSCounterTest, ZeroIntervalGivesZeroRate)
{
    EXPECT_EQ(m_Counter.fpsOfInterval(0), 0.0);
    EXPECT_DOUBLE_EQ(m_Counter.fpsOfInterval(1000000000), 1.0);
    frameAt(7);
    // Two frames at the same instant make a 0 ns interval, which must not divide into an infinite
    // rate.
    frameAt(7);
    EXPECT_EQ(m_Counter.maxFps(), 0.0);
    EXPECT_EQ(m_Counter.averageFps(), 0.0);
}

class SlidingFPSCounterTest : public ::testing::Test
{
protected:
    void frameAt(std::int64_t Milliseconds)
    {
        m_pClock->setElapsedNanoseconds(Milliseconds * 1000000);
        m_Counter.startNewFrame();
    }

    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>();
    systemsurvey::TSlidingFPSCounter m_Counter{1000, m_pClock};
};

TEST_F(SlidingFPSCounterTest, ValueChangesOnlyWhenANewSecondBegins)
{
    // Frames every 16 ms from 0 to 992 ms all fall into the first second, so the value stays 0
    // until a frame reaches 1000 ms.
    for (std::int64_t time = 0; time < 1000; time += 16)
    {
        frameAt(time);
        EXPECT_EQ(m_Counter.currentFps(), 0.0) << time;
    }
    // 63 frames from 0 to 992 ms.
    frameAt(1000);
    // 62 intervals across the 992 ms between the first and last frame of the finished second: 62.5
    // fps.
    EXPECT_DOUBLE_EQ(m_Counter.currentFps(), 62 * 1000.0 / 992.0);
    const double firstValue = m_Counter.currentFps();
    for (std::int64_t time = 1005; time < 2000; time += 5)
    {
        frameAt(time);
        EXPECT_EQ(m_Counter.currentFps(), firstValue) << time;
    }
    frameAt(2000);
    // The second second held frames 5 ms apart from 1000 to 1995, about 200 a second.
    EXPECT_GT(m_Counter.currentFps(), 190.0);
}

TEST_F(SlidingFPSCounterTest, KeepsOnlyTheFramesOfTheLastSecond)
{
    // Three seconds at 100 frames a second, then one at 10.
    for (std::int64_t time = 0; time < 3000; time += 10)
    {
        frameAt(time);
    }
    for (std::int64_t time = 3000; time < 4000; time += 100)
    {
        frameAt(time);
    }
    frameAt(4000);
    // When the new second begins the window holds 2910 ... 3900: the nine fast frames of the last
    // second before 3900 and the ten slow ones; every older frame has left it.
    EXPECT_DOUBLE_EQ(m_Counter.currentFps(), 18 * 1000.0 / 990.0);
}

TEST_F(SlidingFPSCounterTest, FramesWithinOneMillisecondGiveNoInfiniteRate)
{
    frameAt(999);
    frameAt(999);
    frameAt(1000);
    // The window's frames at 999 ms span 0 ms, which gives 0 rather than an infinite rate.
    EXPECT_EQ(m_Counter.currentFps(), 0.0);
    frameAt(1500);
    frameAt(2000);
    // The window holds 999, 999, 1000 and 1500: three intervals over 501 ms.
    EXPECT_DOUBLE_EQ(m_Counter.currentFps(), 3 * 1000.0 / 501.0);
}

// A stall shows as the slow rate it was, so the indicator never reads 0 after one.
TEST_F(SlidingFPSCounterTest, AStallOfMoreThanTheWindowGivesItsRateNotNone)
{
    for (std::int64_t time = 0; time < 1000; time += 100)
    {
        frameAt(time);
    }
    frameAt(2500);
    frameAt(3000);
    // The window holds only 2500; the frame before it came at 900.
    EXPECT_DOUBLE_EQ(m_Counter.currentFps(), 1000.0 / 1600.0);
}

} // namespace
