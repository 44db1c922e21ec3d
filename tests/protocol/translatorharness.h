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
    TWireBytes(std::initializer_list<int> bytes)
    {
        for (const int byte : bytes)
        {
            u8(static_cast<std::uint8_t>(byte));
        }
    }

    TWireBytes& u8(std::uint8_t value)
    {
        m_bytes.append(static_cast<char>(value));
        return *this;
    }
    TWireBytes& u16(std::uint16_t value) { return u8(value & 0xFF).u8(value >> 8); }
    TWireBytes& u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    TWireBytes& u64(std::uint64_t value)
    {
        return u32(static_cast<std::uint32_t>(value)).u32(static_cast<std::uint32_t>(value >> 32));
    }
    // Latin-1 bytes as given.
    TWireBytes& str(const std::string& latin1)
    {
        u16(static_cast<std::uint16_t>(latin1.size()));
        m_bytes.append(latin1.data(), static_cast<int>(latin1.size()));
        return *this;
    }
    TWireBytes& coord(std::uint16_t x, std::uint16_t y, std::uint8_t z) { return u16(x).u16(y).u8(z); }
    TWireBytes& append(const TWireBytes& other)
    {
        m_bytes.append(other.m_bytes);
        return *this;
    }
    TWireBytes& repeat(std::uint8_t value, int count)
    {
        m_bytes.append(QByteArray(count, static_cast<char>(value)));
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The cumulative, liquid and animated type ids the translator tests use.
inline appearances::TSpecialAppearancesForProtocolParsing testSpecialAppearances()
{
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
    explicit TTranslatorHarness(
        const QByteArray& bytes,
        const appearances::TSpecialAppearancesForProtocolParsing& special = testSpecialAppearances())
        : m_buffer(std::make_shared<QBuffer>())
    {
        m_buffer->setData(bytes);
        m_buffer->open(QIODevice::ReadOnly);
        m_reader = std::make_shared<shared::TIODeviceReader>(m_buffer, QDataStream::LittleEndian);
        m_protocolReader = std::make_shared<protocol::TProtocolReader>(m_reader);
        m_translator =
            std::make_shared<protocol::TProtobufServerMessageTranslator>(special, m_protocolReader);
    }
    explicit TTranslatorHarness(
        const TWireBytes& bytes,
        const appearances::TSpecialAppearancesForProtocolParsing& special = testSpecialAppearances())
        : TTranslatorHarness(bytes.bytes(), special)
    {
    }

    std::shared_ptr<protobuf::protocol::GameserverMessage> next()
    {
        return m_translator->translateNextMessage();
    }
    qint64 remaining() const { return m_reader->bytesAvailable(); }
    protocol::TProtobufServerMessageTranslator& translator() { return *m_translator; }
    std::shared_ptr<protocol::TProtobufServerMessageTranslator> translatorPointer() const
    {
        return m_translator;
    }
    // Appends bytes to the stream, as the connection does with each frame.
    void feed(const QByteArray& bytes)
    {
        const qint64 position = m_buffer->pos();
        m_buffer->buffer().append(bytes);
        m_buffer->seek(position);
    }

private:
    std::shared_ptr<QBuffer> m_buffer;
    std::shared_ptr<shared::TIODeviceReader> m_reader;
    std::shared_ptr<protocol::TProtocolReader> m_protocolReader;
    std::shared_ptr<protocol::TProtobufServerMessageTranslator> m_translator;
};

} // namespace quelm::test
