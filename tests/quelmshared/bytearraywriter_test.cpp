/*
 * Checks that TByteArrayWriter, which writes into memory, gives the same bytes as TIODeviceWriter
 * over a QBuffer with a little-endian QDataStream. Each row of a table of writes runs through both
 * writers and is compared against a hex expectation and against the other writer. Further tests
 * cover the 16-bit length limit of strings, clear, and long mixed runs with an earlier copy.
 */
#include "quelmshared/bytearraywriter.h"
#include "quelmshared/iodevicewriter.h"

#include "support/testhelpers.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using quelm::shared::TByteArrayWriter;
using quelm::shared::TIODeviceWriter;
using quelm::test::fromHex;

namespace
{

// One write, applied to both writers: the in-memory writer stands in for the device writer of a
// little-endian stream, so it must give the very same bytes.
struct TWriteCase
{
    const char* Name;
    std::function<void(TByteArrayWriter&)> WriteToMemory;
    std::function<void(TIODeviceWriter&)> WriteToDevice;
    const char* ExpectedHex;
};

// Expands one call into two lambdas, one for each writer type, so each row names the call once.
// Several statements in one row are chained through w.
#define QUELM_BOTH_WRITERS(call) [](TByteArrayWriter& w) { w.call; }, [](TIODeviceWriter& w) { w.call; }

// Multi-byte values come lowest byte first, so 0x0102 becomes 02 01. A string gets a 16-bit length
// and then one byte per character. A Latin-1 character is its own byte, one outside Latin-1
// becomes 3f, and an empty string is just 00 00.
const TWriteCase WriteCases[] = {
    {"U8", QUELM_BOTH_WRITERS(writeU8(0xfe)), "fe"},
    {"U16", QUELM_BOTH_WRITERS(writeU16(0x0102)), "02 01"},
    {"U32", QUELM_BOTH_WRITERS(writeU32(0xa1b2c3d4u)), "d4 c3 b2 a1"},
    {"Bools", QUELM_BOTH_WRITERS(writeBool(true); w.writeBool(false)), "01 00"},
    {"Bytes", QUELM_BOTH_WRITERS(writeBytes(fromHex("00 ff 80"))), "00 ff 80"},
    {"Latin1String",
     QUELM_BOTH_WRITERS(writeStringU16Length(QString::fromUtf8("\xc3\xbc"
                                                               "b"))),
     "02 00 fc 62"},
    {"CharacterOutsideLatin1", QUELM_BOTH_WRITERS(writeStringU16Length(QString::fromUtf8("a\xe2\x82\xac"))),
     "02 00 61 3f"},
    {"EmptyString", QUELM_BOTH_WRITERS(writeStringU16Length(QString())), "00 00"},
};

#undef QUELM_BOTH_WRITERS

class ByteArrayWriterWrites : public ::testing::TestWithParam<TWriteCase>
{
};

} // namespace

TEST_P(ByteArrayWriterWrites, TheBytesOfTheDeviceWriter)
{
    const TWriteCase& Case = GetParam();
    TByteArrayWriter Memory;
    Case.WriteToMemory(Memory);

    QByteArray DeviceBytes;
    // The QBuffer writes into DeviceBytes, which holds the device writer's output once the writes
    // are done.
    auto pBuffer = std::make_shared<QBuffer>(&DeviceBytes);
    pBuffer->open(QIODevice::WriteOnly);
    TIODeviceWriter Device(pBuffer, QDataStream::LittleEndian);
    Case.WriteToDevice(Device);

    EXPECT_EQ(Memory.bytes(), fromHex(Case.ExpectedHex));
    EXPECT_EQ(Memory.bytes(), DeviceBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteArrayWriterWrites, ::testing::ValuesIn(WriteCases),
                         [](const ::testing::TestParamInfo<TWriteCase>& Info) { return Info.param.Name; });

// 65536 characters need a length the 16-bit prefix cannot hold, so the call throws and the earlier
// 07 stays alone. 65535 characters still fit and add 2 + 65535 bytes.
TEST(ByteArrayWriter, RefusesAStringItsPrefixCannotCountAndWritesNothingOfIt)
{
    TByteArrayWriter Writer;
    Writer.writeU8(7);
    EXPECT_THROW(Writer.writeStringU16Length(QString(65536, QLatin1Char('x'))), std::invalid_argument);
    EXPECT_EQ(Writer.bytes(), fromHex("07"));
    Writer.writeStringU16Length(QString(65535, QLatin1Char('x')));
    EXPECT_EQ(Writer.bytes().size(), 1 + 2 + 65535);
}

TEST(ByteArrayWriter, StartsAfreshAfterClear)
{
    TByteArrayWriter Writer;
    Writer.writeU32(1);
    Writer.clear();
    EXPECT_TRUE(Writer.bytes().isEmpty());
    Writer.writeU16(0x0a0b);
    EXPECT_EQ(Writer.bytes(), fromHex("0b 0a"));
}

// Long runs of small values, read in the middle and after: nothing is lost or written twice, and a
// copy taken earlier keeps what it held.
TEST(ByteArrayWriter, KeepsLongRunsOfValuesAndEarlierCopies)
{
    TByteArrayWriter Memory;
    QByteArray DeviceBytes;
    auto pBuffer = std::make_shared<QBuffer>(&DeviceBytes);
    pBuffer->open(QIODevice::WriteOnly);
    TIODeviceWriter Device(pBuffer, QDataStream::LittleEndian);
    QByteArray EarlierCopy;
    // Each step writes 5 bytes. The copy is taken after Value 30, which is 31 steps, so it must
    // equal the first 155 device bytes even after 69 more steps.
    for (std::uint32_t Value = 0; Value < 100; ++Value)
    {
        Memory.writeU32(Value * 0x01010101u);
        Memory.writeU8(static_cast<std::uint8_t>(Value));
        Device.writeU32(Value * 0x01010101u);
        Device.writeU8(static_cast<std::uint8_t>(Value));
        if (Value == 30)
        {
            EarlierCopy = Memory.bytes();
        }
    }
    EXPECT_EQ(Memory.bytes(), DeviceBytes);
    EXPECT_EQ(EarlierCopy, DeviceBytes.left(31 * 5));
}
