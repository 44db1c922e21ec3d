/*
 * Tests how the server translator classifies opcode bytes and decodes bodies, and how the
 * processor stamps, forwards and stops on messages. TRecordingQueue stands in for the listener
 * queue: it keeps each envelope and can be told to throw once. TProcessorHarness builds a
 * translator harness over given bytes, a processor feeding that queue, a fake clock and a list of
 * reported errors. Tests drive processMessage, processAvailableMessages or tryProcessMessage, then
 * inspect the queue, the error list and the failure state.
 */
#include "translatorharness.h"

#include "protocol/iincomingmessagequeue.h"
#include "protocol/protocolservermessageprocessor.h"
#include "protocol/unknowngameserverexception.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;

// Records enqueued envelopes in arrival order; setting throwOnNext makes exactly the next call
// throw instead of storing, and the envelope of that call is not kept.
class TRecordingQueue : public protocol::IIncomingMessageQueue
{
public:
    void enqueueIncomingMessage(std::shared_ptr<pb::GameserverMessage> Message) override
    {
        if (throwOnNext)
        {
            // The flag is cleared before throwing, so only one call fails and later calls record
            // normally.
            throwOnNext = false;
            throw std::runtime_error("listener failed");
        }
        messages.push_back(std::move(Message));
    }

    std::vector<std::shared_ptr<pb::GameserverMessage>> messages;
    bool throwOnNext = false;
};

// The initializer list depends on declaration order: translator and queue are built before
// processor, which takes both, so reordering these fields would hand the processor unbuilt
// members.
struct TProcessorHarness
{
    explicit TProcessorHarness(const TWireBytes& Bytes, bool Strict)
        : translator(Bytes), queue(std::make_shared<TRecordingQueue>()),
          processor(translator.translatorPointer(), queue, Strict)
    {
        // The handler holds this and appends each report, so tests can count how many errors were
        // raised; the harness must not be copied or moved after construction, or the handler would
        // fill the old list.
        processor.setErrorHandler([this](const std::string& Text) { errors.push_back(Text); });
    }

    TTranslatorHarness translator;
    std::shared_ptr<TRecordingQueue> queue;
    protocol::TProtocolServerMessageProcessor processor;
    // Read by processAvailableMessages for each receive time; tests advance it and count its
    // reads.
    TFakeClockService clock;
    std::vector<std::string> errors;
};

// Over all 256 bytes, classification returns either 0 or the byte itself, exactly 111 bytes have a
// message class, and the reserved bytes 1, 2 and 135 classify as themselves while having no
// message class.
TEST(ServerTranslatorOpcodes, ClassifiesEveryByte)
{
    int withClass = 0;
    for (int byte = 0; byte < 256; ++byte)
    {
        const auto opcode = static_cast<std::uint8_t>(byte);
        const std::uint8_t type =
            protocol::TProtobufServerMessageTranslator::classifyGameserverOpcode(opcode);
        // For example byte 4 yields 0 and byte 29 yields 29, as the next test shows.
        EXPECT_TRUE(type == 0 || type == opcode) << byte;
        withClass += protocol::TProtobufServerMessageTranslator::hasMessageClass(opcode) ? 1 : 0;
    }
    EXPECT_EQ(withClass, 111);
    for (const int reserved : {1, 2, 135})
    {
        EXPECT_EQ(protocol::TProtobufServerMessageTranslator::classifyGameserverOpcode(
                      static_cast<std::uint8_t>(reserved)),
                  reserved);
        EXPECT_FALSE(
            protocol::TProtobufServerMessageTranslator::hasMessageClass(static_cast<std::uint8_t>(reserved)));
    }
}

// Each case is an opcode followed by a ping byte 29: type holds the classified value (0 for bytes
// 0, 4 and 255, the byte itself for 1, 2 and 135), message_type keeps the raw byte, and one byte
// remaining shows only the opcode was read.
TEST(ServerTranslatorOpcodes, UnknownBytesCarryTheirRawValueAndConsumeNothingMore)
{
    struct TCase
    {
        int byte;
        int type;
    };
    for (const TCase c : {TCase{0, 0}, TCase{4, 0}, TCase{255, 0}, TCase{1, 1}, TCase{2, 2}, TCase{135, 135}})
    {
        TTranslatorHarness harness(TWireBytes{c.byte, 29});
        const auto message = harness.next();
        EXPECT_EQ(message->type(), c.type) << c.byte;
        ASSERT_TRUE(message->HasExtension(pb::GameserverMessageUnknown::extension)) << c.byte;
        EXPECT_EQ(message->GetExtension(pb::GameserverMessageUnknown::extension).message_type(),
                  static_cast<std::uint32_t>(c.byte));
        EXPECT_EQ(harness.remaining(), 1) << c.byte;
    }
}

// Eight bodyless opcodes back to back; each next() must take exactly one byte, so zero remaining
// at the end proves no message read into its neighbour.
TEST(ServerTranslatorOpcodes, MessagesWithoutFieldsConsumeOnlyTheirOpcode)
{
    TTranslatorHarness harness(TWireBytes{10, 15, 29, 30, 124, 127, 236, 247});
    EXPECT_TRUE(harness.next()->HasExtension(pb::GameserverMessagePendingStateEntered::extension));
    EXPECT_TRUE(harness.next()->HasExtension(pb::GameserverMessageWorldEntered::extension));
    EXPECT_TRUE(harness.next()->HasExtension(pb::GameserverMessagePing::extension));
    EXPECT_TRUE(harness.next()->HasExtension(pb::GameserverMessagePingBack::extension));
    EXPECT_TRUE(harness.next()->HasExtension(pb::GameserverMessageCloseNPCTrade::extension));
    EXPECT_TRUE(harness.next()->HasExtension(pb::GameserverMessageCloseTrade::extension));
    EXPECT_TRUE(harness.next()->HasExtension(pb::GameserverMessageCloseImbuingDialog::extension));
    const auto last = harness.next();
    EXPECT_EQ(last->type(), 247);
    EXPECT_TRUE(last->HasExtension(pb::GameserverMessageMarketLeave::extension));
    EXPECT_EQ(harness.remaining(), 0);
}

// An open-channel message with id 9, a long name, a count of one with one participant name, and a
// trailing zero u16; its strings must outlive the harness that decoded them.
TEST(ServerTranslatorOpcodes, AnEnvelopeKeepsItsContentsAfterTheTranslatorIsGone)
{
    std::shared_ptr<pb::GameserverMessage> message;
    std::shared_ptr<pb::GameserverMessage> copy;
    {
        TWireBytes bytes;
        bytes.u8(172)
            .u16(9)
            .str("A channel name longer than any short string")
            .u16(1)
            .str("Participant")
            .u16(0);
        TTranslatorHarness harness(bytes);
        message = harness.next();
        // Copied inside the scope, so both the original and the copy are checked after the
        // translator is gone, and the copy again after the original is released.
        copy = std::make_shared<pb::GameserverMessage>(*message);
    }
    const auto& channel = message->GetExtension(pb::GameserverMessageOpenChannel::extension);
    EXPECT_EQ(channel.name(), "A channel name longer than any short string");
    EXPECT_EQ(channel.participants().participants(0), "Participant");
    message.reset();
    EXPECT_EQ(copy->GetExtension(pb::GameserverMessageOpenChannel::extension).participants().participants(0),
              "Participant");
}

// Each processMessage call decodes one message and stamps it with the time passed in: 1234, 1235,
// 1236 for the three bytes; the third envelope carries no extra_2.
TEST(ServerMessageProcessor, StampsEveryEnvelopeWithItsReceiveTime)
{
    TProcessorHarness harness(TWireBytes{29, 4, 30}, false);
    harness.processor.processMessage(1234);
    harness.processor.processMessage(1235);
    harness.processor.processMessage(1236);
    ASSERT_EQ(harness.queue->messages.size(), 3u);
    EXPECT_EQ(harness.queue->messages[0]->GetExtension(pb::GameserverMessageExtraData::extension).timestamp(),
              1234u);
    // A lenient processor passes unknown opcodes on, stamped like any other.
    EXPECT_TRUE(harness.queue->messages[1]->HasExtension(pb::GameserverMessageUnknown::extension));
    EXPECT_EQ(harness.queue->messages[1]->GetExtension(pb::GameserverMessageExtraData::extension).timestamp(),
              1235u);
    EXPECT_FALSE(
        harness.queue->messages[2]->GetExtension(pb::GameserverMessageExtraData::extension).has_extra_2());
}

// A strict processor throws TUnknownGameserverException for byte 255 and for the reserved bytes 1
// and 135, carrying the opcode in both opcode() and the text, and queues nothing.
TEST(ServerMessageProcessor, StrictProcessorRefusesUnknownOpcodes)
{
    for (const int byte : {255, 1, 135})
    {
        TProcessorHarness harness(TWireBytes{byte}, true);
        try
        {
            harness.processor.processMessage(1);
            FAIL() << "accepted " << byte;
        }
        catch (const protocol::TUnknownGameserverException& error)
        {
            EXPECT_EQ(error.opcode(), byte);
            EXPECT_EQ(std::string(error.what()), "Unknown Gameserver Message: " + std::to_string(byte));
            // A copied exception must keep the same what() text.
            const protocol::TUnknownGameserverException copy(error);
            EXPECT_STREQ(copy.what(), error.what());
        }
        EXPECT_TRUE(harness.queue->messages.empty());
    }
}

// processAvailableMessages stamps with the fake clock's time, 40 after the advance, and returns
// true when the frame ends cleanly, even for a frame of one byte.
TEST(ServerMessageProcessor, ProcessesEveryByteOfAFrameIncludingASingleOneByteMessage)
{
    TProcessorHarness harness(TWireBytes{29}, true);
    harness.clock.advanceMilliseconds(40);
    EXPECT_TRUE(harness.processor.processAvailableMessages(harness.clock));
    ASSERT_EQ(harness.queue->messages.size(), 1u);
    EXPECT_TRUE(harness.queue->messages[0]->HasExtension(pb::GameserverMessagePing::extension));
    EXPECT_EQ(harness.queue->messages[0]->GetExtension(pb::GameserverMessageExtraData::extension).timestamp(),
              40u);

    // The next frame: three messages.
    harness.translator.feed(TWireBytes{30, 163, 1, 0, 0, 0, 15}.bytes());
    // The fed frame holds 30, then 163 with four body bytes, then 15, raising the queue from one
    // message to four.
    EXPECT_TRUE(harness.processor.processAvailableMessages(harness.clock));
    ASSERT_EQ(harness.queue->messages.size(), 4u);
    EXPECT_TRUE(harness.queue->messages[3]->HasExtension(pb::GameserverMessageWorldEntered::extension));
    EXPECT_TRUE(harness.errors.empty());
    EXPECT_FALSE(harness.processor.hasFailed());
}

// name becomes the test name, bytes are appended after a leading ping, and error is the exact text
// expected once.
struct TBadInputCase
{
    const char* name;
    std::vector<int> bytes;
    const char* error;
};

class ServerMessageProcessorBadInput : public ::testing::TestWithParam<TBadInputCase>
{
};

// A fault after a good ping makes processAvailableMessages return false, keeps the one ping,
// reports one error, and leaves hasFailed and errorText set.
TEST_P(ServerMessageProcessorBadInput, StopsTheStreamAndReportsOnce)
{
    const TBadInputCase& c = GetParam();
    TWireBytes bytes{29};
    for (const int byte : c.bytes)
    {
        bytes.u8(static_cast<std::uint8_t>(byte));
    }
    TProcessorHarness harness(bytes, true);
    EXPECT_FALSE(harness.processor.processAvailableMessages(harness.clock));
    // The ping before the fault was delivered; nothing of the faulty message was.
    ASSERT_EQ(harness.queue->messages.size(), 1u);
    ASSERT_EQ(harness.errors.size(), 1u);
    EXPECT_EQ(harness.errors[0], c.error);
    EXPECT_TRUE(harness.processor.hasFailed());
    EXPECT_EQ(harness.processor.errorText(), c.error);

    // A failed stream is not read again, even when more bytes come.
    harness.translator.feed(TWireBytes{29}.bytes());
    // Taken after feeding, so an unchanged count shows neither call read the new byte.
    const qint64 remaining = harness.translator.remaining();
    EXPECT_FALSE(harness.processor.processAvailableMessages(harness.clock));
    EXPECT_FALSE(harness.processor.tryProcessMessage(0));
    EXPECT_EQ(harness.translator.remaining(), remaining);
    EXPECT_EQ(harness.errors.size(), 1u);
}

// TruncatedString declares ten characters but gives two; CountBeyondTheFrame declares 200 elements
// with three bytes left; the huge counts must be refused with the count error, not read until
// truncation.
INSTANTIATE_TEST_SUITE_P(
    Faults, ServerMessageProcessorBadInput,
    ::testing::Values(
        TBadInputCase{"TruncatedMessage", {163, 1, 0}, "not enough bytes available"},
        TBadInputCase{"TruncatedString", {20, 10, 0, 'a', 'b'}, "not enough bytes available"},
        TBadInputCase{"UnknownOpcode", {4}, "Unknown Gameserver Message: 4"},
        TBadInputCase{"EnumOutOfRange", {181, 4}, "unhandled enum value"},
        TBadInputCase{"CreatureTypeOutOfRange", {149, 1, 0, 0, 0, 5}, "unhandled enum value"},
        TBadInputCase{"MessageModeOutOfRange", {180, 44, 0, 0}, "unhandled enum value"},
        // Inside a known prey state the enumerations stay strict.
        TBadInputCase{"PreyUnlockOptionOutOfRange", {232, 0, 0, 9, 0, 0}, "unhandled enum value"},
        TBadInputCase{"PreyBonusTypeOutOfRange", {232, 0, 4, 9, 1, 0, 1, 0, 0, 0}, "unhandled enum value"},
        TBadInputCase{
            "CountBeyondTheFrame", {158, 200, 1, 2, 3}, "element count exceeds the bytes available"},
        TBadInputCase{"HugeMarketCount",
                      {249, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x7F},
                      "element count exceeds the bytes available"},
        TBadInputCase{"HugeAstralSourceCount",
                      {235, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
                      "element count exceeds the bytes available"},
        TBadInputCase{"SkipPastTheVolume",
                      {105, 1, 0, 1, 0, 7, 0x02, 0xFF},
                      "Skip fields exceeds the number of fields to read"},
        TBadInputCase{"ZeroAppearanceId",
                      {105, 1, 0, 1, 0, 7, 0, 0, 0, 0, 0, 0xFF},
                      "field has no environmental effect id and also more than one zero id appearance"}),
    [](const ::testing::TestParamInfo<TBadInputCase>& info) { return std::string(info.param.name); });

// The queue throws on the first ping; the exception text becomes the single reported error, and
// the empty queue shows the following byte 30 was never delivered.
TEST(ServerMessageProcessor, ListenerExceptionsBecomeTheErrorSignalInsteadOfEscaping)
{
    TProcessorHarness harness(TWireBytes{29, 30}, true);
    harness.queue->throwOnNext = true;
    EXPECT_FALSE(harness.processor.processAvailableMessages(harness.clock));
    ASSERT_EQ(harness.errors.size(), 1u);
    EXPECT_EQ(harness.errors[0], "listener failed");
    EXPECT_TRUE(harness.queue->messages.empty());
}

// Four bodyless messages must cost exactly four clock reads, one per message.
TEST(ServerMessageProcessor, AsksTheClockOncePerMessage)
{
    TProcessorHarness harness(TWireBytes{29, 30, 10, 15}, true);
    // Reads made before processing are taken as a baseline so only those during processing are
    // counted.
    const int readsBefore = harness.clock.readCount();
    EXPECT_TRUE(harness.processor.processAvailableMessages(harness.clock));
    EXPECT_EQ(harness.clock.readCount() - readsBefore, 4);
    EXPECT_EQ(harness.queue->messages.size(), 4u);
}

} // namespace
} // namespace quelm::test
