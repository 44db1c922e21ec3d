/*
 * Checks TIODeviceReader against in-memory QBuffer devices: integers in either byte order, bools,
 * Latin-1 strings behind a length prefix, the offset-encoded decimal read by readDouble, read
 * limits, and the memory reader view. Every fixture reader comes from readerOver, which opens a
 * fresh buffer read-only and keeps it in m_pBuffer so a test can still reach the device. The
 * failure tests set a contract. A primitive read that cannot complete throws
 * TMalformedInputException with a fixed message and leaves the position where it was. A composite
 * read keeps the parts it already consumed.
 */
#include "quelmshared/iodevicereader.h"
#include "quelmshared/iodevicewriter.h"
#include "shared/malformedinputexception.h"

#include "support/testhelpers.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using quelm::shared::TIODeviceReader;
using quelm::shared::TIODeviceWriter;
using quelm::test::fromHex;

namespace
{

// The buffer is opened here, before any reader sees it, so no reader opened this device itself;
// the lifetime test shows why that matters.
std::shared_ptr<QBuffer> openBuffer(const QByteArray& Bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(Bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

class IODeviceReaderTest : public ::testing::Test
{
protected:
    // Replaces m_pBuffer on each call; an earlier buffer then lives on only through the shared
    // pointer held by the reader built over it.
    std::unique_ptr<TIODeviceReader> readerOver(const QByteArray& Bytes,
                                                QDataStream::ByteOrder Order = QDataStream::LittleEndian)
    {
        m_pBuffer = openBuffer(Bytes);
        return std::make_unique<TIODeviceReader>(m_pBuffer, Order);
    }

    // Lets a test act on the device behind the last reader, as the closed-device case does.
    std::shared_ptr<QBuffer> m_pBuffer;
};

} // namespace

TEST_F(IODeviceReaderTest, ReadsIntegersInTheChosenByteOrder)
{
    const QByteArray bytes = fromHex("01 02 03 04 05 06 07 08");
    auto little = readerOver(bytes);
    // Little-endian puts the first byte lowest: 01 02 03 04 reads as 0x04030201.
    EXPECT_EQ(little->readU32(), 0x04030201u);
    little->seek(0);
    EXPECT_EQ(little->readU16(), 0x0201u);
    // readU8 continues after the two bytes readU16 took, at offset 2.
    EXPECT_EQ(little->readU8(), 0x03u);
    little->seek(0);
    EXPECT_EQ(little->readU64(), 0x0807060504030201ull);

    // Big-endian reads the same bytes first byte highest, and readU16 continues at offset 4 with
    // 05 06.
    auto big = readerOver(bytes, QDataStream::BigEndian);
    EXPECT_EQ(big->readU32(), 0x01020304u);
    EXPECT_EQ(big->readU16(), 0x0506u);
    big->seek(0);
    EXPECT_EQ(big->readU64(), 0x0102030405060708ull);
}

TEST_F(IODeviceReaderTest, ReadsBoolAsAnyNonZeroByte)
{
    // Only 00 reads as false; 02 and ff count as true as well as 01.
    auto reader = readerOver(fromHex("00 01 02 ff"));
    EXPECT_FALSE(reader->readBool());
    EXPECT_TRUE(reader->readBool());
    EXPECT_TRUE(reader->readBool());
    EXPECT_TRUE(reader->readBool());
}

TEST_F(IODeviceReaderTest, ReadsLatin1StringsWithTheirLengthPrefix)
{
    // An 8-bit length 3 then abc, a little-endian 16-bit length 2 (02 00) then two bytes, then two
    // zero lengths that consume only their prefix and leave the reader at its end.
    auto reader = readerOver(fromHex("03 61 62 63  02 00 e9 41  00  00 00"));
    EXPECT_EQ(reader->readStringU8Length(), QStringLiteral("abc"));
    // Byte e9 yields a single character, so each byte is one Latin-1 character rather than part of
    // a UTF-8 sequence.
    EXPECT_EQ(reader->readStringU16Length(), QString::fromUtf8("\xc3\xa9"
                                                               "A"));
    EXPECT_EQ(reader->readStringU8Length(), QString());
    EXPECT_EQ(reader->readStringU16Length(), QString());
    EXPECT_TRUE(reader->isAtEnd());
}

// readDouble reads a u8 precision, then a u32, and returns (value - 2147483647) / 10^precision.
TEST_F(IODeviceReaderTest, ReadsDecimalNumbersCentredOnTheSignedMaximum)
{
    struct Case
    {
        std::uint8_t precision;
        std::uint32_t value;
        double expected;
    };
    // Precision 2 with 2147483647 + 12345 gives 12345 / 100 = 123.45. Value 0 gives -2147483647
    // and 4294967295 gives 2147483648. Precision 3 with 1500 below the centre gives -1.5, and
    // precision 255 with 2147483648 gives 1 / 10^255.
    const Case cases[] = {
        {2, 2147483647u + 12345u, 123.45}, {0, 2147483647u, 0.0},          {0, 0u, -2147483647.0},
        {0, 4294967295u, 2147483648.0},    {3, 2147483647u - 1500u, -1.5}, {255, 2147483648u, 1e-255},
    };
    for (const Case& c : cases)
    {
        QByteArray bytes;
        // The buffer writes straight into bytes, so the writer lays down the exact wire form that
        // readerOver then copies into a fresh read buffer.
        auto buffer = std::make_shared<QBuffer>(&bytes);
        buffer->open(QIODevice::WriteOnly);
        {
            TIODeviceWriter writer(buffer, QDataStream::LittleEndian);
            writer.writeU8(c.precision);
            writer.writeU32(c.value);
        }
        auto reader = readerOver(bytes);
        EXPECT_DOUBLE_EQ(reader->readDouble(), c.expected) << int(c.precision) << " " << c.value;
    }
}

// Each row holds one byte too few for its read, including an empty device for readU8.
TEST_F(IODeviceReaderTest, FailingPrimitiveReadThrowsByValueAndConsumesNothing)
{
    struct Case
    {
        const char* bytes;
        std::function<void(TIODeviceReader&)> read;
    };
    const Case cases[] = {
        {"", [](TIODeviceReader& R) { R.readU8(); }},
        {"01", [](TIODeviceReader& R) { R.readU16(); }},
        {"01 02 03", [](TIODeviceReader& R) { R.readU32(); }},
        {"01 02 03 04 05 06 07", [](TIODeviceReader& R) { R.readU64(); }},
        {"01 02", [](TIODeviceReader& R) { R.readBytes(3); }},
    };
    for (const Case& c : cases)
    {
        auto reader = readerOver(fromHex(c.bytes));
        const qint64 before = reader->position();
        try
        {
            c.read(*reader);
            ADD_FAILURE() << "no exception for " << c.bytes;
        }
        catch (const std::runtime_error& error)
        {
            // The handler catches std::runtime_error, so the thrown exception must be one, and the
            // exact message is part of the contract.
            EXPECT_STREQ(error.what(), "not enough bytes available");
        }
        // The failed read must not move the position, and bytesAvailable still counts every input
        // byte.
        EXPECT_EQ(reader->position(), before) << c.bytes;
        EXPECT_EQ(reader->bytesAvailable(), fromHex(c.bytes).size());
    }
}

// Short input is the sender's fault, not ours: callers tell the two apart by type.
TEST_F(IODeviceReaderTest, ShortInputIsReportedAsMalformedInput)
{
    EXPECT_THROW(readerOver(fromHex("01"))->readU16(), ::shared::TMalformedInputException);
    EXPECT_THROW(readerOver(fromHex("01 02"))->readBytes(3), ::shared::TMalformedInputException);
}

TEST_F(IODeviceReaderTest, CompositeReadKeepsItsAlreadyReadPartsConsumed)
{
    // The length byte 05 asks for five characters, but only two follow.
    auto reader = readerOver(fromHex("05 41 42"));
    EXPECT_THROW(reader->readStringU8Length(), std::runtime_error);
    // The length prefix stays consumed at position 1, while the failed body read leaves AB unread.
    EXPECT_EQ(reader->position(), 1);
    EXPECT_EQ(reader->readBytes(2), QByteArray("AB"));

    // The precision byte 02 is read, then the u32 fails on the three bytes left.
    auto decimal = readerOver(fromHex("02 01 02 03"));
    EXPECT_THROW(decimal->readDouble(), std::runtime_error);
    EXPECT_EQ(decimal->position(), 1);
}

TEST_F(IODeviceReaderTest, ReadBytesOfZeroSucceedsOnAnEmptyDevice)
{
    auto reader = readerOver(QByteArray());
    // Zero bytes can always be read, even from an empty device.
    EXPECT_TRUE(reader->readBytes(0).isEmpty());
    EXPECT_TRUE(reader->hasBytesAvailable(0));
    EXPECT_FALSE(reader->hasBytesAvailable(1));
    // Negative counts and counts as large as 1 << 40 are invalid arguments, not short input.
    EXPECT_THROW(reader->readBytes(-1), std::invalid_argument);
    EXPECT_THROW(reader->readBytes(qint64(1) << 40), std::invalid_argument);
}

TEST_F(IODeviceReaderTest, LoopUntilAtEndReadsTheLastByte)
{
    const QByteArray bytes = fromHex("0a 0b 0c");
    auto reader = readerOver(bytes);
    QByteArray seen;
    // isAtEnd turns true only after the last byte is consumed, so all three bytes are read.
    while (!reader->isAtEnd())
    {
        seen.append(static_cast<char>(reader->readU8()));
    }
    EXPECT_EQ(seen, bytes);
    EXPECT_TRUE(readerOver(QByteArray())->isAtEnd());
}

TEST_F(IODeviceReaderTest, ReadLimitEndsReadingAtItsPositionUntilCleared)
{
    auto reader = readerOver(fromHex("01 02 03 04 05"));
    // The limit is an absolute position, not a count: from position 0, a limit of 2 leaves 2
    // bytes.
    reader->setReadLimit(2);
    EXPECT_EQ(reader->bytesAvailable(), 2);
    EXPECT_EQ(reader->readU8(), 1u);
    // At position 1 with a limit of 2 only one byte is left, too few for readU16, and the position
    // stays at 1.
    EXPECT_THROW(reader->readU16(), std::runtime_error);
    EXPECT_EQ(reader->position(), 1);
    EXPECT_EQ(reader->readU8(), 2u);
    EXPECT_EQ(reader->bytesAvailable(), 0);
    EXPECT_THROW(reader->readBytes(1), std::runtime_error);
    reader->clearReadLimit();
    // Clearing the limit restores the device's end: at position 2, 5 - 2 = 3 bytes remain.
    EXPECT_EQ(reader->bytesAvailable(), 3);
    EXPECT_EQ(reader->readU8(), 3u);
}

TEST_F(IODeviceReaderTest, MemoryReaderReadsTheUnreadBytesUpToTheLimitWithoutMovingTheDevice)
{
    auto reader = readerOver(fromHex("01 02 03 04 05 06 07 08 09"));
    reader->readU8();
    // At position 1, a limit of 7 leaves 7 - 1 = 6 bytes for the memory reader.
    reader->setReadLimit(7);
    auto memory = reader->memoryReader();
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(memory->bytesLeft(), 6u);
    EXPECT_EQ(memory->readU16(), 0x0302u);
    // Byte 08 sits at the limit, so the next readU8 has nothing left.
    EXPECT_EQ(memory->readU32(), 0x07060504u);
    EXPECT_THROW(memory->readU8(), ::shared::TMalformedInputException);
    EXPECT_EQ(memory->bytesRead(), 6u);
    // Reads through the memory reader never advance the device reader.
    EXPECT_EQ(reader->position(), 1);

    // No memory reader is offered for a big-endian reader or over a closed device.
    EXPECT_FALSE(readerOver(fromHex("01"), QDataStream::BigEndian)->memoryReader().has_value());
    auto closed = readerOver(fromHex("01"));
    m_pBuffer->close();
    EXPECT_FALSE(closed->memoryReader().has_value());
}

TEST_F(IODeviceReaderTest, MemoryReaderFailsLikeTheDeviceReader)
{
    struct Case
    {
        const char* bytes;
        std::function<void(quelm::shared::TMemoryReader&)> read;
        // The number of bytes bytesRead must report after the failure.
        std::size_t consumed;
    };
    const Case cases[] = {
        {"", [](quelm::shared::TMemoryReader& R) { R.readU8(); }, 0},
        {"01", [](quelm::shared::TMemoryReader& R) { R.readU16(); }, 0},
        {"01 02 03", [](quelm::shared::TMemoryReader& R) { R.readU32(); }, 0},
        {"01 02 03 04 05 06 07", [](quelm::shared::TMemoryReader& R) { R.readU64(); }, 0},
        {"01 02", [](quelm::shared::TMemoryReader& R) { R.readBytes(3); }, 0},
        // The precision byte of a cut decimal stays read, as with the device.
        {"02 01 02 03", [](quelm::shared::TMemoryReader& R) { R.readDouble(); }, 1},
    };
    for (const Case& c : cases)
    {
        // The device reader is a temporary destroyed at the end of this statement, so the memory
        // reader must stay usable without it.
        auto memory = readerOver(fromHex(c.bytes))->memoryReader();
        ASSERT_TRUE(memory.has_value());
        try
        {
            c.read(*memory);
            ADD_FAILURE() << "no exception for " << c.bytes;
        }
        catch (const ::shared::TMalformedInputException& error)
        {
            EXPECT_STREQ(error.what(), "not enough bytes available");
        }
        EXPECT_EQ(memory->bytesRead(), c.consumed) << c.bytes;
    }
    // Little-endian 38 30 00 80 is 0x80003038 = 2147483648 + 12344. Minus 2147483647 that leaves
    // 12345, and precision 2 gives 123.45.
    auto decimal = readerOver(fromHex("02 38 30 00 80"))->memoryReader();
    EXPECT_DOUBLE_EQ(decimal->readDouble(), 123.45);
}

TEST_F(IODeviceReaderTest, SeekPositionAndSizeFollowTheDevice)
{
    auto reader = readerOver(fromHex("01 02 03 04"));
    // size is the device's total length, independent of the position.
    EXPECT_EQ(reader->size(), 4);
    EXPECT_TRUE(reader->seek(3));
    EXPECT_EQ(reader->position(), 3);
    EXPECT_EQ(reader->bytesAvailable(), 1);
    EXPECT_EQ(reader->readU8(), 4u);
    EXPECT_TRUE(reader->isAtEnd());
}

TEST(IODeviceReaderLifetimeTest, ClosesOnlyADeviceItOpenedItself)
{
    // This buffer is not opened before the reader takes it, so opening it through the reader makes
    // the reader the one that opened it.
    auto openedHere = std::make_shared<QBuffer>();
    {
        TIODeviceReader reader(openedHere, QDataStream::LittleEndian);
        EXPECT_FALSE(reader.isOpen());
        EXPECT_TRUE(reader.open(QIODevice::ReadOnly));
        EXPECT_TRUE(reader.isOpen());
    }
    // Destroying the reader closed the device it had opened.
    EXPECT_FALSE(openedHere->isOpen());

    auto openedElsewhere = openBuffer(fromHex("01"));
    {
        TIODeviceReader reader(openedElsewhere, QDataStream::LittleEndian);
        // A reader and a writer sharing a device opened outside both must leave it open when they
        // are destroyed.
        TIODeviceWriter writer(openedElsewhere, QDataStream::LittleEndian);
    }
    EXPECT_TRUE(openedElsewhere->isOpen());

    auto writerOpened = std::make_shared<QBuffer>();
    {
        TIODeviceWriter writer(writerOpened, QDataStream::LittleEndian);
        EXPECT_TRUE(writer.open(QIODevice::WriteOnly));
        // A close through the writer is visible through the writer, and the device stays closed
        // after the writer is gone.
        writer.close();
        EXPECT_FALSE(writer.isOpen());
    }
    EXPECT_FALSE(writerOpened->isOpen());
}
