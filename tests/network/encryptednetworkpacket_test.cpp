/*
 * Tests the framing of the game-server connection: the packet reader, driven through the data
 * processor, and the packet writer, both working on a shared buffer from TFrameFixture. A frame is
 * a two-byte little-endian size, a four-byte little-endian Adler-32 of the body, and then the
 * body; the size counts the checksum plus the body. On reading, the body starts with a two-byte
 * payload length, and when receiving is encrypted the body is first decrypted in eight-byte blocks
 * by the state's XTEA helper. The parameterised cases check which frames yield a payload and which
 * end the connection with an error. The writer tests cover plain, encrypted and login frames and
 * the size limit, and a final test reads back what the writer wrote.
 */
#include "framefixture.h"

#include "network/invalidadler32checksumexception.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QtEndian>

#include <stdexcept>
#include <string>

namespace quelm::test
{
namespace
{

// Overwrites the frame's size field and leaves the checksum and body unchanged, to build frames
// whose size is wrong.
QByteArray withSize(QByteArray Frame, std::uint16_t Size)
{
    qToLittleEndian<std::uint16_t>(Size, Frame.data());
    return Frame;
}

// Rewrites the correct checksum in big-endian order, so the value is right but its bytes are
// reversed: 0x01020304 stored as 04 03 02 01 becomes 01 02 03 04.
QByteArray withBigEndianChecksum(QByteArray Frame)
{
    const std::uint32_t checksum = qFromLittleEndian<std::uint32_t>(Frame.constData() + 2);
    qToBigEndian<std::uint32_t>(checksum, Frame.data() + 2);
    return Frame;
}

// Encrypts with the same helper and key that the fixture's reader decrypts with.
QByteArray encrypted(const QByteArray& Plain, TFakeEncryptionState& State)
{
    return State.xtea->encrypt(Plain);
}

// One row of the parameterised test. The frame is built by a function so that the encrypted cases
// can use the fixture's own key.
struct TIncomingFrameCase
{
    const char* name;
    QByteArray (*frame)(TFakeEncryptionState& State);
    // Copied into the fixture's receive flag before the frame is processed.
    bool receiveEncrypted;
    QByteArray expectedPayload;
    const char* expectedError; // nullptr: the payload is delivered
};

class IncomingFrame : public ::testing::TestWithParam<TIncomingFrameCase>
{
};

TEST_P(IncomingFrame, DeliversThePayloadOrEndsWithAConnectionError)
{
    const TIncomingFrameCase& testCase = GetParam();
    TFrameFixture fixture;
    // The flag must be set before process() runs, because it decides whether the body is
    // decrypted.
    fixture.state->receiveEncrypted = testCase.receiveEncrypted;
    fixture.arrive(testCase.frame(*fixture.state));

    fixture.processor->process();

    if (testCase.expectedError == nullptr)
    {
        ASSERT_TRUE(fixture.errors.empty()) << fixture.errors.front().toStdString();
        ASSERT_EQ(fixture.payloads.size(), 1u);
        EXPECT_EQ(fixture.payloads.front().toHex(' '), testCase.expectedPayload.toHex(' '));
        // After a whole frame the reader has dropped its header and is ready for the next frame.
        EXPECT_FALSE(fixture.reader->isHeaderRead());
    }
    else
    {
        ASSERT_EQ(fixture.errors.size(), 1u);
        EXPECT_NE(fixture.errors.front().indexOf(QString::fromLatin1(testCase.expectedError)), -1)
            << fixture.errors.front().toStdString();
        EXPECT_TRUE(fixture.payloads.empty());
        // The processor records the failure as well as reporting it.
        EXPECT_TRUE(fixture.processor->hasFailed());
    }
}

// An inner length of 2 delivers only aa bb and ignores the bytes after it. 06 00 plus six bytes
// fills exactly one 8-byte block. An inner length of 5 or 255 beyond the bytes left, or a body
// shorter than two bytes, is rejected. Sizes 0 and 3 are below the checksum's four bytes, and a
// 7-byte encrypted body is not a whole number of blocks. Each instance is named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Frames, IncomingFrame,
    ::testing::Values(
        TIncomingFrameCase{"EmptyPayload", [](TFakeEncryptionState&) { return frameOf(fromHex("00 00")); },
                           false, QByteArray(), nullptr},
        TIncomingFrameCase{"ThreeBytes",
                           [](TFakeEncryptionState&) { return frameOf(fromHex("03 00 aa bb cc")); }, false,
                           fromHex("aa bb cc"), nullptr},
        TIncomingFrameCase{"PaddingIgnored",
                           [](TFakeEncryptionState&) { return frameOf(fromHex("02 00 aa bb ff 00 ff")); },
                           false, fromHex("aa bb"), nullptr},
        TIncomingFrameCase{"EncryptedWithPadding",
                           [](TFakeEncryptionState& state)
                           { return frameOf(encrypted(fromHex("03 00 aa bb cc"), state)); },
                           true, fromHex("aa bb cc"), nullptr},
        TIncomingFrameCase{"EncryptedFullBlock",
                           [](TFakeEncryptionState& state)
                           { return frameOf(encrypted(fromHex("06 00 01 02 03 04 05 06"), state)); },
                           true, fromHex("01 02 03 04 05 06"), nullptr},
        TIncomingFrameCase{"InnerLengthBeyondBody",
                           [](TFakeEncryptionState&) { return frameOf(fromHex("05 00 aa")); }, false,
                           QByteArray(), "payload length 5 exceeds"},
        TIncomingFrameCase{"EncryptedInnerLengthBeyondBody",
                           [](TFakeEncryptionState& state)
                           { return frameOf(encrypted(fromHex("ff 00 aa bb cc dd ee ff"), state)); },
                           true, QByteArray(), "payload length 255 exceeds"},
        TIncomingFrameCase{"BodyWithoutInnerLength",
                           [](TFakeEncryptionState&) { return frameOf(fromHex("aa")); }, false, QByteArray(),
                           "has no payload length"},
        TIncomingFrameCase{"EmptyBody", [](TFakeEncryptionState&) { return frameOf(QByteArray()); }, false,
                           QByteArray(), "has no payload length"},
        TIncomingFrameCase{"ChecksumOff",
                           [](TFakeEncryptionState&)
                           {
                               QByteArray frame = frameOf(fromHex("01 00 aa"));
                               // Flips the lowest bit of the checksum's first byte, so the body is
                               // intact but the checksum no longer matches.
                               frame[2] = static_cast<char>(frame[2] ^ 0x01);
                               return frame;
                           },
                           false, QByteArray(), "Invalid Adler32 Checksum"},
        TIncomingFrameCase{"ChecksumBigEndian",
                           [](TFakeEncryptionState&)
                           { return withBigEndianChecksum(frameOf(fromHex("03 00 aa bb cc"))); },
                           false, QByteArray(), "Invalid Adler32 Checksum"},
        TIncomingFrameCase{"SizeThree",
                           [](TFakeEncryptionState&) { return withSize(frameOf(fromHex("00 00")), 3); },
                           false, QByteArray(), "Invalid frame size 3"},
        TIncomingFrameCase{"SizeZero",
                           [](TFakeEncryptionState&) { return withSize(frameOf(fromHex("00 00")), 0); },
                           false, QByteArray(), "Invalid frame size 0"},
        TIncomingFrameCase{"EncryptedBodyNotWholeBlocks",
                           [](TFakeEncryptionState&) { return frameOf(fromHex("03 00 aa bb cc dd ee")); },
                           true, QByteArray(), "Wrong size of data to decrypt"}),
    [](const ::testing::TestParamInfo<TIncomingFrameCase>& info) { return std::string(info.param.name); });

TEST(EncryptedNetworkPacketReader, WaitsForTheWholeHeaderAndBody)
{
    TFrameFixture fixture;
    // The frame is 11 bytes: size 9, the checksum, then a body of 5.
    const QByteArray frame = frameOf(fromHex("03 00 aa bb cc"));

    // Five of the six header bytes, so the header is not taken yet.
    fixture.arrive(frame.left(5));
    fixture.processor->process();
    EXPECT_FALSE(fixture.reader->isHeaderRead());

    fixture.arrive(frame.mid(5, 1));
    fixture.processor->process();
    EXPECT_TRUE(fixture.reader->isHeaderRead());
    // Size 9 is the checksum's 4 bytes plus a body of 5, which is inner length 2 and payload 3.
    EXPECT_EQ(fixture.reader->header().size, 9);
    EXPECT_EQ(fixture.reader->header().bodyLength, 5);

    // Four of the five body bytes, so there is still no packet.
    fixture.arrive(frame.mid(6, 4));
    fixture.processor->process();
    EXPECT_FALSE(fixture.reader->isPacketComplete());
    EXPECT_TRUE(fixture.payloads.empty());

    fixture.arrive(frame.mid(10));
    fixture.processor->process();
    ASSERT_EQ(fixture.payloads.size(), 1u);
    EXPECT_EQ(fixture.payloads.front(), fromHex("aa bb cc"));
    EXPECT_TRUE(fixture.errors.empty());
}

TEST(EncryptedNetworkPacketReader, DeliversABurstOfFramesInOrderInOneRun)
{
    TFrameFixture fixture;
    fixture.arrive(frameOf(fromHex("01 00 01")) + frameOf(fromHex("01 00 02")) +
                   frameOf(fromHex("01 00 03")));

    // One call to process handles every complete frame already buffered.
    fixture.processor->process();

    ASSERT_EQ(fixture.payloads.size(), 3u);
    EXPECT_EQ(fixture.payloads[0], fromHex("01"));
    EXPECT_EQ(fixture.payloads[1], fromHex("02"));
    EXPECT_EQ(fixture.payloads[2], fromHex("03"));
}

TEST(EncryptedNetworkPacketReader, ReadsNothingMoreAfterABrokenFrame)
{
    TFrameFixture fixture;
    // Size 2 is below the checksum's length. The sound frame after it must not be read, even on a
    // second call.
    fixture.arrive(withSize(frameOf(fromHex("00 00")), 2) + frameOf(fromHex("01 00 01")));

    fixture.processor->process();
    fixture.processor->process();

    EXPECT_EQ(fixture.errors.size(), 1u);
    EXPECT_TRUE(fixture.payloads.empty());
}

TEST(EncryptedNetworkPacketReader, RefusesToReadAPacketThatIsNotThere)
{
    TFrameFixture fixture;
    // Asking for a packet with nothing buffered throws, and a later process() reports nothing.
    EXPECT_THROW(fixture.reader->readPacket(), std::runtime_error);
    fixture.processor->process();
    EXPECT_TRUE(fixture.errors.empty());
    EXPECT_TRUE(fixture.payloads.empty());
}

QByteArray flushPayload(TFrameFixture& Fixture, const QByteArray& Payload)
{
    // The buffer keeps every frame written so far, so only the bytes past its earlier size belong
    // to this payload.
    const qint64 start = Fixture.socket->size();
    Fixture.outgoing->write(Payload);
    Fixture.writer->flush();
    return Fixture.written().mid(static_cast<int>(start));
}

TEST(EncryptedNetworkPacketWriter, WritesAPlainFrameWithALittleEndianChecksum)
{
    // A plain frame carries the payload alone as its body, with no inner length: payload 14 gives
    // size 5, four checksum bytes and the single byte.
    TFrameFixture fixture;
    // A QuitGame message: its checksum is 0x00150015.
    EXPECT_EQ(flushPayload(fixture, fromHex("14")), fromHex("05 00 15 00 15 00 14"));
    // Adler-32 of "Wikipedia" is 0x11E60398.
    EXPECT_EQ(flushPayload(fixture, QByteArray("Wikipedia")).left(6), fromHex("0d 00 98 03 e6 11"));
    // Flushing empties the outgoing stream.
    EXPECT_EQ(fixture.outgoing->size(), 0);
}

TEST(EncryptedNetworkPacketWriter, EncryptsWholeBlocksWithTheInnerLength)
{
    struct TCase
    {
        int payloadLength;
        int bodyLength;
    };
    // The body is the 2-byte inner length plus the payload, padded up to a multiple of 8: 0 + 2
    // pads to 8, 7 + 2 = 9 pads to 16, and 15 + 2 = 17 pads to 24.
    for (const TCase testCase : {TCase{0, 8}, TCase{6, 8}, TCase{7, 16}, TCase{14, 16}, TCase{15, 24}})
    {
        TFrameFixture fixture;
        fixture.state->sendEncrypted = true;
        const QByteArray payload(testCase.payloadLength, '\x5a');

        const QByteArray frame = flushPayload(fixture, payload);

        ASSERT_EQ(frame.size(), 6 + testCase.bodyLength) << testCase.payloadLength;
        // The size field counts the four checksum bytes plus the encrypted body.
        EXPECT_EQ(qFromLittleEndian<std::uint16_t>(frame.constData()), 4 + testCase.bodyLength);
        const QByteArray body = frame.mid(6);
        // The checksum covers the encrypted bytes, not the plain ones.
        EXPECT_EQ(qFromLittleEndian<std::uint32_t>(frame.constData() + 2), adler32Of(body));
        const QByteArray plain = fixture.state->xtea->decrypt(body);
        EXPECT_EQ(qFromLittleEndian<std::uint16_t>(plain.constData()), testCase.payloadLength);
        EXPECT_EQ(plain.mid(2, testCase.payloadLength), payload);
    }
}

TEST(EncryptedNetworkPacketWriter, SendsTheLoginFrameAsTheLastPlainOne)
{
    TFrameFixture fixture;
    // Before login nothing is encrypted.
    EXPECT_EQ(flushPayload(fixture, fromHex("0f")), fromHex("05 00 10 00 10 00 0f"));
    EXPECT_FALSE(fixture.state->sendEncrypted);

    // With both flags set, the next frame is treated as the login frame: it is sent plain, and
    // sending then switches to encrypted.
    fixture.state->receiveEncrypted = true;
    fixture.state->loginSent = true;
    const QByteArray login = flushPayload(fixture, fromHex("0a 07 00"));
    EXPECT_EQ(login.mid(6), fromHex("0a 07 00"));
    EXPECT_TRUE(fixture.state->sendEncrypted);

    const QByteArray next = flushPayload(fixture, fromHex("0f"));
    // One payload byte plus the two-byte length pads to a single 8-byte block.
    ASSERT_EQ(next.size(), 6 + 8);
    EXPECT_EQ(fixture.state->xtea->decrypt(next.mid(6)).left(3), fromHex("01 00 0f"));
}

TEST(EncryptedNetworkPacketWriter, RefusesABodyTheSizeFieldCannotDescribe)
{
    struct TCase
    {
        bool encrypt;
        int payloadLength;
        bool refused;
    };
    // The 16-bit size field holds at most 65535, which leaves a body of 65531. Plain, 65531 fits
    // and 65532 does not. Encrypted, 65526 + 2 = 65528 is already whole blocks, while 65527 + 2 =
    // 65529 pads to 65536, which is too large.
    for (const TCase testCase : {TCase{false, 65531, false}, TCase{false, 65532, true},
                                 TCase{true, 65526, false}, TCase{true, 65527, true}})
    {
        TFrameFixture fixture;
        fixture.state->sendEncrypted = testCase.encrypt;
        fixture.state->loginSent = true;
        fixture.outgoing->write(QByteArray(testCase.payloadLength, '\x01'));

        if (testCase.refused)
        {
            // A refused body writes nothing and leaves the send flag as it was.
            EXPECT_THROW(fixture.writer->flush(), std::length_error) << testCase.payloadLength;
            EXPECT_EQ(fixture.written().size(), 0);
            EXPECT_EQ(fixture.state->sendEncrypted, testCase.encrypt);
        }
        else
        {
            fixture.writer->flush();
            EXPECT_LE(fixture.written().size(), 6 + 65531);
            EXPECT_EQ(qFromLittleEndian<std::uint16_t>(fixture.written().constData()),
                      fixture.written().size() - 2);
        }
        // Refused or not, the payload is taken out of the outgoing stream.
        EXPECT_EQ(fixture.outgoing->size(), 0);
    }
}

TEST(EncryptedNetworkPacket, WriterFramesReadBackThroughTheReader)
{
    // Both fixtures share one key, since each TFakeEncryptionState sets the same one.
    TFrameFixture writing;
    writing.state->sendEncrypted = true;
    const QByteArray frame = flushPayload(writing, QByteArray("hello server"));

    TFrameFixture reading;
    reading.state->receiveEncrypted = true;
    reading.arrive(frame);
    reading.processor->process();

    ASSERT_EQ(reading.payloads.size(), 1u);
    EXPECT_EQ(reading.payloads.front(), QByteArray("hello server"));
}

} // namespace
} // namespace quelm::test
