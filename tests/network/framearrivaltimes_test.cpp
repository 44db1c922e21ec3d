// When the server's frames reached the client, as opposed to when the client read them: the marks
// of TFrameArrivalTimes, and the frame loop that leaves them whenever it looks at its socket.
#include "framefixture.h"

#include "network/framearrivaltimes.h"
#include "support/fakeclockservice.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QtEndian>

#include <memory>
#include <vector>

namespace quelm::test
{
namespace
{

// A plain frame whose body is the payload's length and the payload.
QByteArray frameCarrying(const QByteArray& Payload)
{
    QByteArray body(2, '\0');
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(Payload.size()), body.data());
    body += Payload;
    return frameOf(body);
}

TEST(FrameArrivalTimes, AFrameArrivedAtTheEarliestMarkThatCoversItsLastByte)
{
    auto clock = std::make_shared<TFakeClockService>();
    network::TFrameArrivalTimes arrivals(clock);
    struct TLook
    {
        std::uint64_t streamEnd;
        std::int64_t time;
    };
    for (const TLook look : {TLook{10, 100}, TLook{20, 200}, TLook{20, 250}, TLook{15, 260}, TLook{30, 300}})
    {
        clock->setElapsedNanoseconds(look.time * 1000000LL);
        arrivals.noteArrivedUpTo(look.streamEnd);
    }
    // A mark that adds no byte is no mark.
    EXPECT_EQ(arrivals.markCount(), 3u);
    clock->setElapsedNanoseconds(900 * 1000000LL);

    struct TRow
    {
        std::uint64_t frameEnd;
        std::int64_t arrival;
    };
    for (const TRow row : {TRow{4, 100}, TRow{10, 100}, TRow{11, 200}, TRow{30, 300}, TRow{31, 900}})
    {
        EXPECT_EQ(arrivals.takeArrivalOf(row.frameEnd), row.arrival) << row.frameEnd;
    }
    EXPECT_EQ(arrivals.markCount(), 0u);
}

TEST(FrameArrivalTimes, KeepsABoundedNumberOfMarks)
{
    auto clock = std::make_shared<TFakeClockService>();
    network::TFrameArrivalTimes arrivals(clock);
    for (std::uint64_t end = 1; end <= 1000; ++end)
    {
        clock->advanceMilliseconds(1);
        arrivals.noteArrivedUpTo(end);
    }
    EXPECT_EQ(arrivals.markCount(), network::TFrameArrivalTimes::MaximumMarks);
    // Past the kept marks a frame counts as arriving now: later, never earlier, than it came.
    EXPECT_EQ(arrivals.takeArrivalOf(1000), clock->getElapsedMilliseconds());
}

class FrameLoopArrivalTest : public ::testing::Test
{
protected:
    FrameLoopArrivalTest()
    {
        m_Fixture.processor->setArrivalTracking(std::make_shared<network::TFrameArrivalTimes>(m_pClock),
                                                [this] { return m_BytesWaitingInSystem; });
        QObject::connect(m_Fixture.incoming.get(), &QIODevice::readyRead,
                         [this]
                         { m_Arrivals.push_back(m_Fixture.processor->currentFrameArrival().value_or(-1)); });
    }

    void at(std::int64_t Milliseconds) { m_pClock->setElapsedNanoseconds(Milliseconds * 1000000); }

    std::shared_ptr<TFakeClockService> m_pClock = std::make_shared<TFakeClockService>();
    TFrameFixture m_Fixture;
    qint64 m_BytesWaitingInSystem = 0;
    std::vector<std::int64_t> m_Arrivals;
};

TEST_F(FrameLoopArrivalTest, AFrameSeenWaitingKeepsTheTimeItWasSeenUntilItIsRead)
{
    at(100);
    m_Fixture.arrive(frameCarrying(fromHex("1e")));
    EXPECT_TRUE(m_Fixture.processor->hasDataWaiting());
    at(3000);
    m_Fixture.arrive(frameCarrying(fromHex("1d")));

    at(5000);
    m_Fixture.processor->process();

    EXPECT_EQ(m_Fixture.payloads, (std::vector<QByteArray>{fromHex("1e"), fromHex("1d")}));
    // The second frame came after the look; the loop saw it first when it read it.
    EXPECT_EQ(m_Arrivals, (std::vector<std::int64_t>{100, 5000}));
    EXPECT_FALSE(m_Fixture.processor->hasDataWaiting());
    EXPECT_FALSE(m_Fixture.processor->currentFrameArrival().has_value());
}

TEST_F(FrameLoopArrivalTest, AFrameHasNotArrivedBeforeItsLastByte)
{
    const QByteArray frame = frameCarrying(fromHex("1e 14 15"));
    at(100);
    m_Fixture.arrive(frame.left(8));
    EXPECT_FALSE(m_Fixture.processor->hasDataWaiting());
    at(200);
    m_Fixture.processor->process();
    ASSERT_TRUE(m_Fixture.reader->isHeaderRead());
    EXPECT_FALSE(m_Fixture.processor->hasDataWaiting());

    at(300);
    m_Fixture.arrive(frame.mid(8));
    at(900);
    EXPECT_TRUE(m_Fixture.processor->hasDataWaiting());
    at(2000);
    m_Fixture.processor->process();

    EXPECT_EQ(m_Fixture.payloads, (std::vector<QByteArray>{fromHex("1e 14 15")}));
    EXPECT_EQ(m_Arrivals, (std::vector<std::int64_t>{900}));
}

TEST_F(FrameLoopArrivalTest, BytesTheSystemHoldsForTheSocketCountAsWaiting)
{
    EXPECT_FALSE(m_Fixture.processor->hasDataWaiting());
    m_BytesWaitingInSystem = 3;
    EXPECT_TRUE(m_Fixture.processor->hasDataWaiting());

    // Once in the socket, the same bytes are half a frame: nothing to handle yet.
    m_BytesWaitingInSystem = 0;
    m_Fixture.arrive(frameCarrying(fromHex("1e")).left(3));
    EXPECT_FALSE(m_Fixture.processor->hasDataWaiting());
}

TEST_F(FrameLoopArrivalTest, ABrokenLoopHasNothingWaiting)
{
    // A size below the checksum's length: no frame of a sound server.
    m_Fixture.arrive(fromHex("02 00 00 00 00 00") + frameCarrying(fromHex("1e")));
    m_Fixture.processor->process();
    ASSERT_EQ(m_Fixture.errors.size(), 1u);
    m_BytesWaitingInSystem = 50;
    EXPECT_FALSE(m_Fixture.processor->hasDataWaiting());
}

} // namespace
} // namespace quelm::test
