/*
 * Checks TIODeviceWriter by writing into a QBuffer over m_Bytes and comparing those bytes with
 * expected hex. The tests cover integers in either byte order, bools, Latin-1 strings behind 8- or
 * 16-bit lengths, and the refusal of strings too long for their prefix. The last test reads the
 * written bytes back with a TIODeviceReader to show that both sides use one format.
 */
#include "quelmshared/iodevicereader.h"
#include "quelmshared/iodevicewriter.h"

#include "support/testhelpers.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using quelm::shared::TIODeviceReader;
using quelm::shared::TIODeviceWriter;
using quelm::test::fromHex;

namespace
{

class IODeviceWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The buffer writes straight into m_Bytes, so tests inspect the output without reading it
        // back.
        m_pBuffer = std::make_shared<QBuffer>(&m_Bytes);
        m_pBuffer->open(QIODevice::WriteOnly);
    }

    TIODeviceWriter& writer(QDataStream::ByteOrder Order = QDataStream::LittleEndian)
    {
        // Replaces any earlier writer; the device and m_Bytes stay shared, so every writer's
        // output lands in the same array.
        m_pWriter = std::make_unique<TIODeviceWriter>(m_pBuffer, Order);
        return *m_pWriter;
    }

    QByteArray m_Bytes;
    std::shared_ptr<QBuffer> m_pBuffer;
    std::unique_ptr<TIODeviceWriter> m_pWriter;
};

} // namespace

TEST_F(IODeviceWriterTest, WritesIntegersInTheChosenByteOrder)
{
    TIODeviceWriter& little = writer();
    little.writeU8(0x01);
    little.writeU16(0x0302);
    little.writeU32(0x07060504);
    little.writeU64(0x0f0e0d0c0b0a0908ull);
    little.writeBool(true);
    little.writeBool(false);
    // Each integer lands lowest byte first, and true and false become 01 and 00.
    EXPECT_EQ(m_Bytes, fromHex("01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 01 00"));
    EXPECT_EQ(little.position(), 17);
    EXPECT_EQ(little.size(), 17);

    // Rewinding the device and clearing the array start the big-endian half on empty output.
    m_pBuffer->seek(0);
    m_Bytes.clear();
    TIODeviceWriter& big = writer(QDataStream::BigEndian);
    big.writeU16(0x0102);
    big.writeU32(0x03040506);
    EXPECT_EQ(m_Bytes, fromHex("01 02 03 04 05 06"));
}

TEST_F(IODeviceWriterTest, WritesStringsAsLatin1BehindTheirLength)
{
    TIODeviceWriter& w = writer();
    w.writeStringU16Length(QStringLiteral("abc"));
    w.writeStringU8Length(QString::fromUtf8("a\xe2\x82\xac"
                                            "b")); // the euro sign has no Latin-1 byte
    w.writeStringU8Length(QString());
    // The 16-bit length 3 is written as 03 00. The three-character string writes 03, then 3f ('?')
    // in place of the non-Latin-1 character. The empty string writes only its 00 length.
    EXPECT_EQ(m_Bytes, fromHex("03 00 61 62 63  03 61 3f 62  00"));
    // writeBytes returns the number of bytes it wrote.
    EXPECT_EQ(w.writeBytes(fromHex("ff fe")), 2);
    EXPECT_EQ(m_Bytes.right(2), fromHex("ff fe"));
}

TEST_F(IODeviceWriterTest, RefusesStringsLongerThanTheirPrefixCanCount)
{
    TIODeviceWriter& w = writer();
    w.writeStringU8Length(QString(255, QLatin1Char('x')));
    // 255 characters still fit an 8-bit length: one length byte plus 255 characters gives 256
    // bytes.
    EXPECT_EQ(m_Bytes.size(), 256);
    EXPECT_THROW(w.writeStringU8Length(QString(256, QLatin1Char('x'))), std::invalid_argument);
    EXPECT_THROW(w.writeStringU16Length(QString(65536, QLatin1Char('x'))), std::invalid_argument);
    // Neither refused string wrote anything, not even its length.
    EXPECT_EQ(m_Bytes.size(), 256);
}

TEST_F(IODeviceWriterTest, WhatTheWriterWritesTheReaderReadsBack)
{
    TIODeviceWriter& w = writer();
    w.writeU8(200);
    w.writeU16(65000);
    w.writeU32(4000000000u);
    w.writeU64(0x8000000000000001ull);
    w.writeBool(true);
    w.writeStringU8Length(QString::fromUtf8("\xc3\xbc"
                                            "ber"));
    // 300 characters need the 16-bit prefix.
    w.writeStringU16Length(QString(300, QLatin1Char('q')));

    // A second buffer over the same m_Bytes, opened read-only, reads back what the writer
    // produced.
    auto input = std::make_shared<QBuffer>(&m_Bytes);
    input->open(QIODevice::ReadOnly);
    TIODeviceReader reader(input, QDataStream::LittleEndian);
    EXPECT_EQ(reader.readU8(), 200u);
    EXPECT_EQ(reader.readU16(), 65000u);
    EXPECT_EQ(reader.readU32(), 4000000000u);
    EXPECT_EQ(reader.readU64(), 0x8000000000000001ull);
    EXPECT_TRUE(reader.readBool());
    EXPECT_EQ(reader.readStringU8Length(), QString::fromUtf8("\xc3\xbc"
                                                             "ber"));
    EXPECT_EQ(reader.readStringU16Length(), QString(300, QLatin1Char('q')));
    EXPECT_TRUE(reader.isAtEnd());
}
