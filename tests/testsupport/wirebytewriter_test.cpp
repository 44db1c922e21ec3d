/*
 * Tests the byte writer that builds wire data. Doubles must come back exactly when read by the
 * client's own little-endian reader. Strings are written as Latin-1 with a length, integers are
 * cut to their width, and any value the writer refuses must leave the buffer empty.
 */
#include "support/testhelpers.h"
#include "support/wirebytewriter.h"

#include "quelmshared/iodevicereader.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace quelm::test
{
namespace
{

// The bytes are decoded with shared::TIODeviceReader rather than with the writer, so a passing
// round trip shows that writer and client reader agree.
double readBackDouble(const QByteArray& Bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(Bytes);
    shared::TIODeviceReader reader(buffer, QDataStream::LittleEndian);
    reader.open(QIODevice::ReadOnly);
    return reader.readDouble();
}

TEST(WireByteWriterTest, DoublesComeBackExactlyThroughTheClientReader)
{
    for (double value :
         {0.0, 1.0, -1.0, 857.36, 261.29, -4795.01, 0.5, 0.001, 21474836.47, -21474836.47, 1.23456789})
    {
        SCOPED_TRACE(value);
        QByteArray bytes;
        TWireByteWriter(bytes).writeDouble(value);
        // Every value, whatever precision it needs, takes exactly five bytes.
        ASSERT_EQ(bytes.size(), 5);
        EXPECT_EQ(readBackDouble(bytes), value);
    }
}

TEST(WireByteWriterTest, DoubleUsesTheSmallestExactPrecision)
{
    QByteArray bytes;
    TWireByteWriter writer(bytes);
    writer.writeDouble(1.0);
    writer.writeDouble(-21474836.47);
    // 1 at precision 0 is the bias plus one; the most negative value at precision 2 is 0.
    EXPECT_EQ(bytes, fromHex("00 00000080 02 00000000"));
}

TEST(WireByteWriterTest, DoubleOutsideTheBiasedRangeIsRefused)
{
    QByteArray bytes;
    TWireByteWriter writer(bytes);
    // 3.0e9 lies above and -2147483648.0 below the range the writer accepts.
    EXPECT_THROW(writer.writeDouble(3.0e9), std::invalid_argument);
    EXPECT_THROW(writer.writeDouble(-2147483648.0), std::invalid_argument);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(WireByteWriterTest, StringsAreLatin1WithLengthAndIntegersAreTruncatedLittleEndian)
{
    QByteArray bytes;
    TWireByteWriter writer(bytes);
    writer.writeString("\xc3\xa9"
                       "a\xe2\x82\xac"); // e-acute, a, euro sign (not Latin-1)
    // Values wider than their field keep only their low bytes: 0x12345 is written as 0x2345 and
    // 0x1FF as 0xFF.
    writer.writeU16(0x12345);
    writer.writeU8(0x1FF);
    writer.writeU32(0x0102030405ULL);
    writer.writeU64(1);
    writer.writeBool(true);
    writer.writeCoordinate(0x10005, 6, 0x107);
    EXPECT_EQ(bytes, fromHex("0300 e9 61 3f 4523 ff 05040302 0100000000000000 01 0500 0600 07"));
}

TEST(WireByteWriterTest, StringLongerThanItsPrefixIsRefused)
{
    QByteArray bytes;
    TWireByteWriter writer(bytes);
    // 65535 is the longest length the 16-bit prefix can hold, so one character more is refused.
    EXPECT_NO_THROW(writer.writeString(std::string(65535, 'a')));
    // Clearing the buffer makes the empty check below cover only the refused write.
    bytes.clear();
    EXPECT_THROW(writer.writeString(std::string(65536, 'a')), std::invalid_argument);
    EXPECT_TRUE(bytes.isEmpty());
}

} // namespace
} // namespace quelm::test
