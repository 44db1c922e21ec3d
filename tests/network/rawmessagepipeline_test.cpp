/*
 * Tests how the raw message processor drains a stream and how the unencrypted stream keeps its
 * read position. The fixture feeds bytes into a shared stream and raises its readyRead signal. The
 * processor then calls the callback once per message with a receive time, until the stream is
 * exhausted, a call fails or a call reads nothing. A fake clock supplies the receive time unless a
 * receive-time source yields one. The stream test checks appends, reads and removal of consumed
 * data directly.
 */
#include "network/rawmessageprocessor.h"
#include "network/unencryptedrawmessagestream.h"
#include "support/fakeclockservice.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace quelm::test
{
namespace
{

class RawMessageProcessorTest : public ::testing::Test
{
protected:
    // Each "message" is one byte; the callback reads it and records it with its time.
    void makeProcessor(int FailAtCall = -1, bool Consume = true)
    {
        m_pProcessor = std::make_shared<network::TRawMessageProcessor>(
            m_pStream,
            [this, FailAtCall, Consume](std::int64_t ReceiveTime)
            {
                ++m_Calls;
                // m_Calls is raised before the comparison, so FailAtCall 2 fails the second call
                // after the first has recorded its byte.
                if (m_Calls == FailAtCall)
                {
                    return false;
                }
                if (Consume)
                {
                    char byte = 0;
                    m_pStream->getChar(&byte);
                    m_Messages.push_back(byte);
                }
                m_Times.push_back(ReceiveTime);
                // Moving the clock on per message gives clock-based receive times that differ:
                // starting at 100, three messages get 100, 101 and 102.
                m_pClock->advanceMilliseconds(1);
                return true;
            },
            m_pClock);
    }

    void deliver(const QByteArray& Payload)
    {
        m_pStream->appendData(Payload);
        // Each test checks its results as soon as deliver returns, so the processor must handle
        // the whole payload while readyRead is being emitted.
        emit m_pStream->readyRead();
    }

    std::shared_ptr<network::TUnencryptedRawMessageStream> m_pStream =
        std::make_shared<network::TUnencryptedRawMessageStream>();
    std::shared_ptr<TFakeClockService> m_pClock = std::make_shared<TFakeClockService>();
    std::shared_ptr<network::TRawMessageProcessor> m_pProcessor;
    int m_Calls = 0;
    std::vector<char> m_Messages;
    std::vector<std::int64_t> m_Times;
};

TEST_F(RawMessageProcessorTest, ReadsEveryMessageOfAPayloadAndEmptiesTheStream)
{
    makeProcessor();
    m_pClock->advanceMilliseconds(100);

    deliver(fromHex("1e 1d 14"));

    EXPECT_EQ(m_Messages, (std::vector<char>{0x1e, 0x1d, 0x14}));
    EXPECT_EQ(m_Times, (std::vector<std::int64_t>{100, 101, 102}));
    EXPECT_EQ(m_pStream->size(), 0);
    EXPECT_EQ(m_pStream->pos(), 0);
}

TEST_F(RawMessageProcessorTest, StampsEachMessageWithItsFramesArrivalWhenOneIsGiven)
{
    makeProcessor();
    std::optional<std::int64_t> arrival = 250;
    // arrival is captured by reference, so resetting it between the two deliveries changes what
    // the source returns for the second one.
    m_pProcessor->setReceiveTimeSource([&arrival] { return arrival; });
    m_pClock->advanceMilliseconds(1000);

    deliver(QByteArray("ab"));
    arrival.reset();
    // With the source now empty, the clock is used: 1000 plus the 2 ms that the two earlier
    // messages advanced gives 1002.
    deliver(QByteArray("c"));

    // The clock moves a millisecond per message; the frame's arrival does not.
    EXPECT_EQ(m_Times, (std::vector<std::int64_t>{250, 250, 1002}));
}

TEST_F(RawMessageProcessorTest, ReadsASingleOneByteMessage)
{
    makeProcessor();
    deliver(fromHex("1e"));
    deliver(fromHex("1d"));
    EXPECT_EQ(m_Messages, (std::vector<char>{0x1e, 0x1d}));
}

TEST_F(RawMessageProcessorTest, DropsTheRestOfThePayloadAfterAFailure)
{
    makeProcessor(2);
    deliver(fromHex("01 02 03 04"));
    // The second call fails, so bytes 03 and 04 are never offered, yet the stream is still
    // emptied.
    EXPECT_EQ(m_Calls, 2);
    EXPECT_EQ(m_Messages, (std::vector<char>{0x01}));
    EXPECT_EQ(m_pStream->size(), 0);
}

TEST_F(RawMessageProcessorTest, StopsWhenAMessageConsumesNothing)
{
    makeProcessor(-1, false);
    deliver(fromHex("01 02"));
    // The first call consumes nothing, so the processor stops rather than calling again on the
    // same byte, and it still discards the payload.
    EXPECT_EQ(m_Calls, 1);
    EXPECT_EQ(m_pStream->size(), 0);
}

TEST(UnencryptedRawMessageStream, AppendsBehindTheReadPosition)
{
    network::TUnencryptedRawMessageStream stream;
    stream.appendData(fromHex("01 02 03"));
    char byte = 0;
    ASSERT_TRUE(stream.getChar(&byte));
    EXPECT_EQ(byte, 0x01);

    // Appending after one byte was read leaves the position at 1, so the next read returns only
    // the unread 02 03 followed by the new 04.
    stream.appendData(fromHex("04"));
    EXPECT_EQ(stream.pos(), 1);
    EXPECT_EQ(stream.readAllData(), fromHex("02 03 04"));

    // Everything was read, so dropping the consumed bytes leaves the stream empty, and the next
    // append starts again at the front.
    stream.removeConsumedData();
    EXPECT_EQ(stream.size(), 0);
    stream.appendData(fromHex("05"));
    EXPECT_EQ(stream.readAllData(), fromHex("05"));
}

} // namespace
} // namespace quelm::test
