/*
 * Builds protocol bytes by hand and reads them back through the client's translator. TWireBytes
 * appends little-endian integers, length-prefixed strings and coordinates to a QByteArray.
 * TTranslatorHarness wraps those bytes in a read-only QBuffer and chains a TIODeviceReader, a
 * TProtocolReader and the translator over it, so tests can call whole-message or single-structure
 * reads and then check how many bytes are left. The two id-set helpers give the translator and the
 * test server's encoder the same cumulative, liquid and animated ids.
 */
#pragma once

#include "appearances/specialappearancesforprotocolparsing.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolreader.h"
#include "quelmshared/iodevicereader.h"

#include "support/wireobjectkinds.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace quelm::test
{

// Wire bytes written by hand in a test, little-endian like the game protocol.
class TWireBytes
{
public:
    TWireBytes() = default;
    // Each int keeps only its low byte.
    TWireBytes(std::initializer_list<int> Bytes)
    {
        for (const int byte : Bytes)
        {
            u8(static_cast<std::uint8_t>(byte));
        }
    }

    TWireBytes& u8(std::uint8_t Value)
    {
        m_Bytes.append(static_cast<char>(Value));
        return *this;
    }
    // The low byte goes first, so 0x1234 is written as 34 12.
    TWireBytes& u16(std::uint16_t Value) { return u8(Value & 0xFF).u8(Value >> 8); }
    // 0x10203040 is written as 40 30 20 10.
    TWireBytes& u32(std::uint32_t Value) { return u16(Value & 0xFFFF).u16(Value >> 16); }
    TWireBytes& u64(std::uint64_t Value)
    {
        return u32(static_cast<std::uint32_t>(Value)).u32(static_cast<std::uint32_t>(Value >> 32));
    }
    // Latin-1 bytes as given.
    TWireBytes& str(const std::string& Latin1)
    {
        // The u16 prefix counts bytes, which for Latin-1 is one per character.
        u16(static_cast<std::uint16_t>(Latin1.size()));
        m_Bytes.append(Latin1.data(), static_cast<int>(Latin1.size()));
        return *this;
    }
    TWireBytes& coord(std::uint16_t X, std::uint16_t Y, std::uint8_t Z) { return u16(X).u16(Y).u8(Z); }
    TWireBytes& append(const TWireBytes& Other)
    {
        m_Bytes.append(Other.m_Bytes);
        return *this;
    }
    TWireBytes& repeat(std::uint8_t Value, int Count)
    {
        m_Bytes.append(QByteArray(Count, static_cast<char>(Value)));
        return *this;
    }
    const QByteArray& bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
};

// The cumulative, liquid and animated type ids the translator tests use.
inline appearances::TSpecialAppearancesForProtocolParsing testSpecialAppearances()
{
    // The arguments are the cumulative, liquid and animated sets, in that order; keep them in step
    // with testWireObjectKinds.
    return appearances::TSpecialAppearancesForProtocolParsing({200, 201}, {300}, {201, 400});
}

// The same id sets for the test server's encoder, so that both sides of a round trip agree.
inline TWireObjectKinds testWireObjectKinds()
{
    TWireObjectKinds kinds;
    kinds.cumulative = {200, 201};
    kinds.liquid = {300};
    kinds.animated = {201, 400};
    return kinds;
}

// A translator over a buffer of payload bytes.
class TTranslatorHarness
{
public:
    // The buffer is opened before the readers are built on it. The default Special gives the test
    // id sets, while a default-constructed set makes no id special.
    explicit TTranslatorHarness(
        const QByteArray& Bytes,
        const appearances::TSpecialAppearancesForProtocolParsing& Special = testSpecialAppearances())
        : m_pBuffer(std::make_shared<QBuffer>())
    {
        m_pBuffer->setData(Bytes);
        m_pBuffer->open(QIODevice::ReadOnly);
        m_pReader = std::make_shared<shared::TIODeviceReader>(m_pBuffer, QDataStream::LittleEndian);
        m_pProtocolReader = std::make_shared<protocol::TProtocolReader>(m_pReader);
        m_pTranslator =
            std::make_shared<protocol::TProtobufServerMessageTranslator>(Special, m_pProtocolReader);
    }
    explicit TTranslatorHarness(
        const TWireBytes& Bytes,
        const appearances::TSpecialAppearancesForProtocolParsing& Special = testSpecialAppearances())
        : TTranslatorHarness(Bytes.bytes(), Special)
    {
    }

    std::shared_ptr<protobuf::protocol::GameserverMessage> next()
    {
        return m_pTranslator->translateNextMessage();
    }
    // Counts the bytes of the buffer not yet consumed by any read.
    qint64 remaining() const { return m_pReader->bytesAvailable(); }
    protocol::TProtobufServerMessageTranslator& translator() { return *m_pTranslator; }
    std::shared_ptr<protocol::TProtobufServerMessageTranslator> translatorPointer() const
    {
        return m_pTranslator;
    }
    // Appends bytes to the stream, as the connection does with each frame.
    void feed(const QByteArray& Bytes)
    {
        // Appending to the underlying array could move the read position, so it is saved and
        // restored and reading resumes at the first unread byte.
        const qint64 position = m_pBuffer->pos();
        m_pBuffer->buffer().append(Bytes);
        m_pBuffer->seek(position);
    }

private:
    // Each reader holds a shared pointer to the one below it, and the harness keeps all four alive
    // for as long as it lives.
    std::shared_ptr<QBuffer> m_pBuffer;
    std::shared_ptr<shared::TIODeviceReader> m_pReader;
    std::shared_ptr<protocol::TProtocolReader> m_pProtocolReader;
    std::shared_ptr<protocol::TProtobufServerMessageTranslator> m_pTranslator;
};

} // namespace quelm::test
