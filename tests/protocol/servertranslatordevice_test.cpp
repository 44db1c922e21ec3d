// A stream held in memory is decoded without a device call per value; any other device is read
// value by value. Both must give the same messages, fail at the same byte with the same error and
// leave the device at the same position.
#include "translatorharness.h"

#include <gtest/gtest.h>

#include <QtCore/QIODevice>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace quelm::test
{
namespace
{

// A random-access device over bytes that is not a QBuffer, so the translator cannot read its memory.
class TPlainReadDevice : public QIODevice
{
public:
    explicit TPlainReadDevice(const QByteArray& Bytes) : m_Bytes(Bytes)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return m_Bytes.size(); }

protected:
    qint64 readData(char* pData, qint64 MaxSize) override
    {
        const qint64 count = std::max<qint64>(0, std::min<qint64>(MaxSize, m_Bytes.size() - pos()));
        std::memcpy(pData, m_Bytes.constData() + pos(), static_cast<std::size_t>(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_Bytes;
};

// Every message decoded, then the error that stopped the stream and the bytes left after it.
std::string decodeTranscript(const std::shared_ptr<QIODevice>& pDevice)
{
    auto reader = std::make_shared<shared::TIODeviceReader>(pDevice, QDataStream::LittleEndian);
    protocol::TProtobufServerMessageTranslator translator(
        testSpecialAppearances(), std::make_shared<protocol::TProtocolReader>(reader));
    std::string transcript;
    try
    {
        while (translator.hasUnreadBytes())
        {
            transcript += translator.translateNextMessage()->SerializeAsString() + "|";
        }
    }
    catch (const std::exception& Error)
    {
        transcript += std::string("error: ") + Error.what();
    }
    return transcript + " left " + std::to_string(reader->bytesAvailable());
}

std::shared_ptr<QBuffer> bufferOver(const QByteArray& Bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(Bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

void expectMemoryAndDeviceAgree(const QByteArray& Bytes)
{
    ASSERT_EQ(decodeTranscript(bufferOver(Bytes)),
              decodeTranscript(std::make_shared<TPlainReadDevice>(Bytes)))
        << Bytes.toHex().toStdString();
}

TEST(ServerTranslatorDevice, RandomBodiesOfEveryOpcodeDecodeAlikeFromMemoryAndDevice)
{
    std::mt19937 random(20261213);
    // Mostly small bytes, so that counts and lengths fit and many bodies decode past their start.
    const auto smallOrAnyByte = [&random]
    {
        const bool small = std::uniform_int_distribution<int>(0, 9)(random) < 7;
        return static_cast<char>(std::uniform_int_distribution<int>(0, small ? 3 : 255)(random));
    };
    for (int opcode = 0; opcode < 256; ++opcode)
    {
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            QByteArray bytes(1, static_cast<char>(opcode));
            const int length = std::uniform_int_distribution<int>(0, 60)(random);
            for (int index = 0; index < length; ++index)
            {
                bytes.append(smallOrAnyByte());
            }
            // A ping after it, read only when the body ends where its layout says.
            bytes.append(char(29));
            expectMemoryAndDeviceAgree(bytes);
        }
    }
}

TEST(ServerTranslatorDevice, MapCutShortAnywhereFailsAtTheSameByte)
{
    TWireBytes bytes;
    bytes.u8(100).coord(100, 100, 7);
    for (int index = 0; index < 2016; ++index)
    {
        bytes.u16(0).u16(100).u8(0xFF);
        if (index % 7 == 0)
        {
            bytes.u16(201).u8(0xFF).u8(5).u8(2); // cumulative and animated
        }
        if (index % 50 == 0)
        {
            bytes.u16(97).u32(0).u32(0x40000000u + index).u8(1).str("Rat").u8(100).u8(2).u16(21);
            bytes.u8(1).u8(2).u8(3).u8(4).u8(0).u16(0).u8(0).u8(0).u16(220).u8(0).u8(0).u8(0);
            bytes.u8(1).u8(0).u8(0).u8(0).u16(0).u8(1);
        }
        bytes.u16(0xFF00);
    }
    bytes.u8(170).u32(1).str("Bob").u16(20).u8(1).coord(1, 2, 3).str("hi \xE9t\xE9");
    const QByteArray& whole = bytes.bytes();
    ASSERT_EQ(decodeTranscript(bufferOver(whole)).find("error"), std::string::npos);
    for (int length = 1; length <= whole.size(); length += 61)
    {
        expectMemoryAndDeviceAgree(whole.left(length));
    }
    expectMemoryAndDeviceAgree(whole);
}

} // namespace
} // namespace quelm::test
