#include "client/frameswapstatistics.h"

#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{

using quelm::client::TFrameSwapStatistics;

class FrameSwapStatistics : public ::testing::Test
{
protected:
    void frame(std::int64_t Microseconds)
    {
        m_Statistics.startFrame();
        m_pClock->advance(std::chrono::microseconds(Microseconds));
        m_Statistics.frameSwapped();
    }

    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>();
    TFrameSwapStatistics m_Statistics{m_pClock};
};

TEST_F(FrameSwapStatistics, AveragesTheLastTenFrames)
{
    EXPECT_EQ(m_Statistics.averageMicroseconds(), 0);
    frame(1000);
    frame(3000);
    EXPECT_EQ(m_Statistics.averageMicroseconds(), 2000);
    for (int index = 0; index < 10; ++index)
    {
        frame(500);
    }
    EXPECT_EQ(m_Statistics.averageMicroseconds(), 500);
}

// A frame prepared but never swapped adds no sample; the next start measures afresh, and a swap
// without a started frame changes nothing.
TEST_F(FrameSwapStatistics, UnswappedFrameAndStraySwapAddNothing)
{
    frame(1000);
    m_Statistics.startFrame();
    m_pClock->advance(std::chrono::milliseconds(50));
    frame(3000);
    m_Statistics.frameSwapped();
    m_pClock->advance(std::chrono::milliseconds(50));
    m_Statistics.frameSwapped();
    EXPECT_EQ(m_Statistics.averageMicroseconds(), 2000);
}

// With a threaded render loop the swap arrives on the render thread while the GUI thread starts
// frames and reads the average; the sanitizer pass of the test run watches this one.
TEST_F(FrameSwapStatistics, SwapFromAnotherThreadWhileFramesStart)
{
    std::atomic<bool> done{false};
    std::thread renderThread(
        [this, &done]
        {
            while (!done.load())
            {
                m_Statistics.frameSwapped();
            }
        });
    std::int64_t average = 0;
    for (int index = 0; index < 20000; ++index)
    {
        m_Statistics.startFrame();
        average = m_Statistics.averageMicroseconds();
    }
    done.store(true);
    renderThread.join();
    // The clock stood still, so every sample is zero.
    EXPECT_EQ(average, 0);
}

} // namespace
