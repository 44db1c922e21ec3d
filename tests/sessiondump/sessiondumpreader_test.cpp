/*
 * Tests the session dump reader, its metadata and packet readers, and the processor that replays a
 * recording's messages, all over recordings built in memory by the dumpbytes helpers. Each reader
 * test wraps the recording in a QBuffer, reads it little-endian through a device reader, and gets
 * the dump reader from the factory. The tests check that the state moves from Closed to
 * MetadataRead on the first metadata() call, and that packet reading starts where the metadata
 * ends. Processor tests go through a replay harness whose queue records each delivered message,
 * its type and the time it was stamped with.
 */
#include "dumpbytes.h"
#include "replayharness.h"

#include "sessiondump/sessiondumpmetadatareader.h"
#include "sessiondump/sessiondumppacketreader.h"
#include "sessiondump/sessiondumpreader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quelm::test
{
namespace
{

namespace pp = quelm::protobuf::protocol;
using namespace quelm::test::dump;

// Opcode for a message that carries a field, a container id, so a message made of this byte alone
// is too short for the translator.
constexpr int CloseContainerType = 0x6F;

// Builds a reader over the given bytes and hands the QBuffer back through pBuffer, so a test can
// watch its position or append to it later. The buffer is left unopened; the tests expect the dump
// reader to open it when metadata is first asked for.
std::shared_ptr<sessiondump::TSessiondumpReader> readerOver(const QByteArray& Recording,
                                                            std::shared_ptr<QBuffer>& pBuffer)
{
    pBuffer = std::make_shared<QBuffer>();
    pBuffer->setData(Recording);
    auto ioDeviceReader = std::make_shared<shared::TIODeviceReader>(pBuffer, QDataStream::LittleEndian);
    return std::make_shared<sessiondump::TSessiondumpFactory>()->createSessiondumpReader(ioDeviceReader);
}

TEST(SessiondumpReaderTest, ReadsMetadataAndStartsPacketsRightAfterIt)
{
    std::shared_ptr<QBuffer> buffer;
    const QByteArray start = fileStart();
    // One packet follows the metadata, so the test can show that reading the metadata stops at the
    // packet's first byte.
    auto reader = readerOver(start + packet(0, message('m', bytes({ping}))), buffer);
    // Creating the reader reads nothing: the state stays Closed until metadata is asked for.
    EXPECT_EQ(reader->state(), sessiondump::ESessiondumpReaderState::Closed);

    const sessiondump::TSessiondumpMetadata metadata = reader->metadata();

    EXPECT_EQ(reader->state(), sessiondump::ESessiondumpReaderState::MetadataRead);
    EXPECT_TRUE(metadata.metadataRead);
    // The stored length is expected to be five bytes less than everything fileStart wrote.
    EXPECT_EQ(metadata.metadataLength, start.size() - 5);
    EXPECT_EQ(metadata.value1, 7);
    EXPECT_EQ(metadata.value2, 2);
    EXPECT_EQ(metadata.value3, 9);
    EXPECT_EQ(metadata.value4, 123456u);
    EXPECT_EQ(metadata.value5, 1);
    EXPECT_EQ(metadata.startTime.toSecsSinceEpoch(), 1767268800);
    EXPECT_EQ(metadata.worldName, QStringLiteral("Testworld"));
    EXPECT_EQ(metadata.value6, 42u);
    EXPECT_EQ(metadata.value7, QStringLiteral("seven"));
    // dataStart and the buffer position must both sit at the end of the metadata, which is the
    // packet's first byte.
    EXPECT_EQ(reader->metadataReader()->dataStart(), static_cast<std::uint64_t>(start.size()));
    EXPECT_EQ(buffer->pos(), start.size());

    // Asking again reads nothing more.
    reader->metadata();
    // An unchanged position shows the kept metadata is returned without touching the device.
    EXPECT_EQ(buffer->pos(), start.size());
}

TEST(SessiondumpReaderTest, ReplacesMetadataValuesOutsideTheirSets)
{
    struct TCase
    {
        std::uint16_t value2;
        std::uint8_t value5;
        std::uint16_t expectedValue2;
        std::uint8_t expectedValue5;
    };
    // Each row pairs a stored value with the value the reader should report. Value 2 keeps 1 and 3
    // but turns 0, 4 and 0xFFFE into 0xFFFF. Value 5 keeps 0, 1 and 2, turns 3 into 255, and
    // leaves 255 as it is.
    const TCase cases[] = {
        {0, 0, 0xFFFF, 0}, {1, 1, 1, 1}, {3, 2, 3, 2}, {4, 3, 0xFFFF, 255}, {0xFFFE, 255, 0xFFFF, 255},
    };
    for (const TCase& testCase : cases)
    {
        TMetadataFields fields;
        fields.value2 = testCase.value2;
        fields.value5 = testCase.value5;
        std::shared_ptr<QBuffer> buffer;
        const auto metadata = readerOver(fileStart(fields), buffer)->metadata();
        EXPECT_EQ(metadata.value2, testCase.expectedValue2) << "value 2 = " << testCase.value2;
        EXPECT_EQ(metadata.value5, testCase.expectedValue5) << "value 5 = " << int(testCase.value5);
    }
}

TEST(SessiondumpReaderTest, MetadataWaitsForAllItsBytes)
{
    // A metadata length of 0, or one longer than the file, leaves the metadata unread.
    for (const QByteArray& recording :
         {fileStart(QByteArray(), 0), fileStart(metadataFields(), 500), QByteArray("dm")})
    {
        std::shared_ptr<QBuffer> buffer;
        auto reader = readerOver(recording, buffer);
        EXPECT_FALSE(reader->metadata().metadataRead);
        // The device was opened but no metadata came, so the reader stops at Opened instead of
        // throwing.
        EXPECT_EQ(reader->state(), sessiondump::ESessiondumpReaderState::Opened);
    }
}

TEST(SessiondumpReaderTest, ReadingMetadataOfAClosedDeviceFails)
{
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(fileStart());
    // Built directly, the metadata reader gets a buffer no one opened, so readMetadata must throw
    // rather than read; the test pins the exact message text.
    sessiondump::TSessiondumpMetadataReader reader(
        std::make_shared<shared::TIODeviceReader>(buffer, QDataStream::LittleEndian));
    try
    {
        reader.readMetadata();
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Sessiondump not openend");
    }
}

TEST(SessiondumpReaderTest, CloseDropsTheMetadataAndAReopenReadsFromTheStart)
{
    std::shared_ptr<QBuffer> buffer;
    auto reader = readerOver(fileStart(), buffer);
    reader->metadata();
    // close drops the metadata reader itself, not just its data. A later metadata() call opens the
    // device again and reads from the first byte, so metadataRead is true once more.
    reader->close();
    EXPECT_EQ(reader->state(), sessiondump::ESessiondumpReaderState::Closed);
    EXPECT_EQ(reader->metadataReader(), nullptr);
    EXPECT_TRUE(reader->metadata().metadataRead);
    EXPECT_EQ(reader->state(), sessiondump::ESessiondumpReaderState::MetadataRead);
}

TEST(SessiondumpReaderTest, PacketIsAvailableOnlyWhenComplete)
{
    // Packet type 2 at time 1500 holds a server message and a client message. One byte is held
    // back, so the body is short by exactly one.
    const QByteArray whole = packet(1500, message('m', bytes({ping})) + message('c', bytes({0x14, 1, 2})), 2);
    std::shared_ptr<QBuffer> buffer;
    auto reader = readerOver(fileStart() + whole.left(whole.size() - 1), buffer);
    reader->metadata();
    auto packetReader = reader->packetReader();
    packetReader->readHeader();
    const auto header = packetReader->header();
    EXPECT_TRUE(header.headerRead);
    EXPECT_EQ(header.type, 2);
    EXPECT_EQ(header.timestamp, 1500u);
    // The header's length is expected to cover all but the packet's first three bytes, and the
    // body to start eight bytes in, so remainingBodyBytes is the packet size minus eight.
    EXPECT_EQ(header.length, whole.size() - 3);
    EXPECT_EQ(header.remainingBodyBytes, whole.size() - 8);
    EXPECT_EQ(header.endPosition - header.bodyStartPosition, header.remainingBodyBytes);
    // The header alone can be read, but with one body byte missing the packet is not complete.
    EXPECT_FALSE(packetReader->isPacketComplete());

    // Appending to the QBuffer's array grows the data the reader sees without moving its position,
    // so the same header now covers a complete body.
    buffer->buffer().append(whole.right(1));
    EXPECT_TRUE(packetReader->isPacketComplete());
    // skipToEnd moves past the body and clears the header, so the next readHeader starts the
    // following packet; here the position lands on the end of the data.
    packetReader->skipToEnd();
    EXPECT_FALSE(packetReader->isHeaderRead());
    EXPECT_EQ(buffer->pos(), buffer->size());
}

// Builds a replay harness over a recording and starts processing; m_pHarness stays null until a
// test calls open.
class SessiondumpProcessorTest : public ::testing::Test
{
protected:
    void open(const QByteArray& Recording)
    {
        m_pHarness = std::make_unique<TReplayHarness>(Recording);
        // Every processor test starts processing here before it asks for packets.
        m_pHarness->processor->startProcessingOfSessiondump();
    }

    std::unique_ptr<TReplayHarness> m_pHarness;
};

TEST_F(SessiondumpProcessorTest, DeliversServerMessagesStampedWithTheirPacketTimeAndSkipsClientMessages)
{
    // Three packets at 0, 2500 and 4000. The first mixes server ('m') and client ('c') messages;
    // the second holds only a client message.
    open(fileStart() +
         packet(0, message('m', bytes({ping})) + message('c', bytes({0x1E})) +
                       message('m', bytes({worldEntered}))) +
         packet(2500, message('c', bytes({0x14, 0xAA, 0xBB}))) +
         packet(4000, message('m', bytes({pingBack}))));

    // Processing up to 2500 includes the packet stamped exactly 2500. It delivers the two server
    // messages of the first packet and consumes the client-only packet, so the last header is 2500
    // and the next is 4000.
    m_pHarness->processor->processUntil(2500);
    ASSERT_EQ(m_pHarness->queue->types(), (std::vector<int>{ping, worldEntered}));
    // Each delivery carries its packet's timestamp, here 0.
    EXPECT_EQ(m_pHarness->queue->deliveries.at(0).stampedTime, 0u);
    EXPECT_EQ(m_pHarness->processor->lastPacketHeader().timestamp, 2500u);
    EXPECT_EQ(m_pHarness->processor->nextPacketHeader().timestamp, 4000u);

    m_pHarness->processor->processUntil(4000);
    ASSERT_EQ(m_pHarness->queue->types(), (std::vector<int>{ping, worldEntered, pingBack}));
    EXPECT_EQ(m_pHarness->queue->deliveries.at(2).stampedTime, 4000u);
    // After the last packet no header follows, so the processor reports both no more packets and
    // being at the end.
    EXPECT_FALSE(m_pHarness->processor->hasMorePackets());
    EXPECT_TRUE(m_pHarness->processor->isAtEnd());
}

TEST_F(SessiondumpProcessorTest, AcceptsAMessageReadOnlyUpToItsOpcodeAndSkipsItsRest)
{
    // Opcode 4 has no message class: the translator reads the opcode alone.
    open(fileStart() + packet(10, message('m', bytes({4, 0xAA, 0xBB, 0xCC})) + message('m', bytes({ping}))));
    m_pHarness->processor->processUntil(10);
    // The three bytes after opcode 4 are skipped rather than read as a message, so exactly two
    // deliveries come out: the unknown message with type 4, then ping.
    ASSERT_EQ(m_pHarness->queue->deliveries.size(), 2u);
    EXPECT_EQ(m_pHarness->queue->deliveries.at(0)
                  .message->GetExtension(pp::GameserverMessageUnknown::extension)
                  .message_type(),
              4u);
    EXPECT_EQ(m_pHarness->queue->deliveries.at(1).type, ping);
}

TEST_F(SessiondumpProcessorTest, ReadsAFullMessageWithFields)
{
    // The opcode followed by 5 is a complete message, and the 5 becomes the container id.
    open(fileStart() + packet(10, message('m', bytes({CloseContainerType, 5}))));
    m_pHarness->processor->processUntil(10);
    ASSERT_EQ(m_pHarness->queue->deliveries.size(), 1u);
    EXPECT_EQ(m_pHarness->queue->deliveries.at(0)
                  .message->GetExtension(pp::GameserverMessageCloseContainer::extension)
                  .container_id(),
              5u);
}

// The translator reads only the message's own bytes: a message shorter than its fields fails
// before anything is dispatched, instead of taking the next message's bytes for its fields.
TEST_F(SessiondumpProcessorTest, MessageShorterThanItsFieldsDispatchesNothing)
{
    open(fileStart() + packet(10, message('m', bytes({CloseContainerType})) + message('m', bytes({ping}))) +
         packet(20, message('m', bytes({ping}))));
    // The failure escapes processUntil, and the queue stays empty: the ping after the short
    // message is never delivered either.
    EXPECT_THROW(m_pHarness->processor->processUntil(10), std::runtime_error);
    EXPECT_TRUE(m_pHarness->queue->deliveries.empty());
}

TEST_F(SessiondumpProcessorTest, MetadataOnlyRecordingHasNoPackets)
{
    open(fileStart());
    EXPECT_FALSE(m_pHarness->processor->hasMorePackets());
    EXPECT_TRUE(m_pHarness->processor->isAtEnd());
    // With no packet after the metadata, asking for the next header or processing a packet throws
    // instead of returning an empty result.
    EXPECT_THROW(m_pHarness->processor->nextPacketHeader(), std::runtime_error);
    EXPECT_THROW(m_pHarness->processor->processPacket(), std::runtime_error);
}

} // namespace
} // namespace quelm::test
