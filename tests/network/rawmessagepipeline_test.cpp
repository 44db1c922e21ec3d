#include "network/rawmessageprocessor.h"
#include "network/unencryptedrawmessagestream.h"
#include "support/fakeclockservice.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quelm::test
{
namespace
{

class RawMessageProcessorTest : public ::testing::Test
{
protected:
    // Each "message" is one byte; the callback reads it and records it with its time.
    void makeProcessor(int failAtCall = -1, bool consume = true)
    {
        processor = std::make_shared<network::TRawMessageProcessor>(
            stream,
            [this, failAtCall, consume](std::int64_t receiveTime)
            {
                ++calls;
                if (calls == failAtCall)
                {
                    return false;
                }
                if (consume)
                {
                    char byte = 0;
                    stream->getChar(&byte);
                    messages.push_back(byte);
                }
                times.push_back(receiveTime);
                clock->advanceMilliseconds(1);
                return true;
            },
            clock);
    }

    void deliver(const QByteArray& payload)
    {
        stream->appendData(payload);
        emit stream->readyRead();
    }

    std::shared_ptr<network::TUnencryptedRawMessageStream> stream =
        std::make_shared<network::TUnencryptedRawMessageStream>();
    std::shared_ptr<TFakeClockService> clock = std::make_shared<TFakeClockService>();
    std::shared_ptr<network::TRawMessageProcessor> processor;
    int calls = 0;
    std::vector<char> messages;
    std::vector<std::int64_t> times;
};

TEST_F(RawMessageProcessorTest, ReadsEveryMessageOfAPayloadAndEmptiesTheStream)
{
    makeProcessor();
    clock->advanceMilliseconds(100);

    deliver(fromHex("1e 1d 14"));

    EXPECT_EQ(messages, (std::vector<char>{0x1e, 0x1d, 0x14}));
    EXPECT_EQ(times, (std::vector<std::int64_t>{100, 101, 102}));
    EXPECT_EQ(stream->size(), 0);
    EXPECT_EQ(stream->pos(), 0);
}

TEST_F(RawMessageProcessorTest, ReadsASingleOneByteMessage)
{
    makeProcessor();
    deliver(fromHex("1e"));
    deliver(fromHex("1d"));
    EXPECT_EQ(messages, (std::vector<char>{0x1e, 0x1d}));
}

TEST_F(RawMessageProcessorTest, DropsTheRestOfThePayloadAfterAFailure)
{
    makeProcessor(2);
    deliver(fromHex("01 02 03 04"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(messages, (std::vector<char>{0x01}));
    EXPECT_EQ(stream->size(), 0);
}

TEST_F(RawMessageProcessorTest, StopsWhenAMessageConsumesNothing)
{
    makeProcessor(-1, false);
    deliver(fromHex("01 02"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stream->size(), 0);
}

TEST(UnencryptedRawMessageStream, AppendsBehindTheReadPosition)
{
    network::TUnencryptedRawMessageStream stream;
    stream.appendData(fromHex("01 02 03"));
    char byte = 0;
    ASSERT_TRUE(stream.getChar(&byte));
    EXPECT_EQ(byte, 0x01);

    stream.appendData(fromHex("04"));
    EXPECT_EQ(stream.pos(), 1);
    EXPECT_EQ(stream.readAllData(), fromHex("02 03 04"));

    stream.removeConsumedData();
    EXPECT_EQ(stream.size(), 0);
    stream.appendData(fromHex("05"));
    EXPECT_EQ(stream.readAllData(), fromHex("05"));
}

} // namespace
} // namespace quelm::test
