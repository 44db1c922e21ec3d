/*
 * Serializes a TRecording into the session dump bytes. write emits the metadata block from
 * writeMetadata, then each packet from writePacket in order. Both build their body in a separate
 * buffer first, because the length prefix comes before the body and is known only afterwards.
 * Integers are written little-endian by splitting them into low and high halves. appendString
 * enforces the Latin-1 and 255-byte limits.
 */
#include "recordingwriter/recordingwriter.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace quelm::recordingwriter
{

namespace
{

constexpr int maximumU16 = std::numeric_limits<std::uint16_t>::max();

void appendU8(QByteArray& Output, std::uint8_t Value)
{
    Output.append(static_cast<char>(Value));
}

// Low byte first: 0x1234 is written as 34 12.
void appendU16(QByteArray& Output, std::uint16_t Value)
{
    appendU8(Output, static_cast<std::uint8_t>(Value & 0xFF));
    appendU8(Output, static_cast<std::uint8_t>(Value >> 8));
}

// Built from two 16-bit halves, low half first: 0x12345678 becomes 78 56 34 12.
void appendU32(QByteArray& Output, std::uint32_t Value)
{
    appendU16(Output, static_cast<std::uint16_t>(Value & 0xFFFF));
    appendU16(Output, static_cast<std::uint16_t>(Value >> 16));
}

// Each UTF-16 unit is checked first, so a character above 0xFF fails instead of being replaced by
// toLatin1.
void appendString(QByteArray& Output, const QString& Text, const char* pWhat)
{
    for (const QChar character : Text)
    {
        if (character.unicode() > 0xFF)
        {
            throw std::invalid_argument(std::string(pWhat) + " is not Latin-1 text");
        }
    }
    const QByteArray bytes = Text.toLatin1();
    if (bytes.size() > std::numeric_limits<std::uint8_t>::max())
    {
        throw std::invalid_argument(std::string(pWhat) + " is longer than 255 bytes");
    }
    appendU8(Output, static_cast<std::uint8_t>(bytes.size()));
    Output.append(bytes);
}

} // namespace

QByteArray TRecordingWriter::writeMetadata(const TRecordingMetadata& Metadata)
{
    QByteArray fields;
    appendU16(fields, Metadata.value1);
    appendU16(fields, Metadata.value2);
    appendU16(fields, Metadata.value3);
    appendU32(fields, Metadata.value4);
    appendU8(fields, Metadata.value5);
    appendU32(fields, Metadata.startTime);
    appendString(fields, Metadata.worldName, "world name");
    appendU32(fields, Metadata.value6);
    appendString(fields, Metadata.value7, "value 7");

    // QByteArray("dmp") holds the three letters without a terminating zero.
    QByteArray output("dmp");
    // The fixed fields take 19 bytes and each string at most 256, so the length is at most 531 and
    // the 16-bit cast cannot wrap.
    appendU16(output, static_cast<std::uint16_t>(fields.size()));
    output.append(fields);
    return output;
}

QByteArray TRecordingWriter::writePacket(const TRecordedPacket& Packet)
{
    if (Packet.type != 1 && Packet.type != 2)
    {
        throw std::invalid_argument("packet type must be 1 or 2");
    }
    QByteArray messages;
    for (const TRecordedMessage& message : Packet.messages)
    {
        if (message.body.isEmpty())
        {
            throw std::invalid_argument("a message needs at least its opcode");
        }
        if (message.body.size() > maximumU16)
        {
            throw std::invalid_argument("message longer than 65535 bytes");
        }
        // 'm' marks a server message and 'c' a client message; each is followed by its 16-bit body
        // length and the body.
        appendU8(messages, message.kind == ERecordedMessageKind::Server ? 'm' : 'c');
        appendU16(messages, static_cast<std::uint16_t>(message.body.size()));
        messages.append(message.body);
    }
    // The length counts the type and the timestamp too.
    const int length = messages.size() + 5;
    if (length > maximumU16)
    {
        throw std::invalid_argument("packet longer than 65535 bytes");
    }
    QByteArray output;
    appendU8(output, 'p');
    appendU16(output, static_cast<std::uint16_t>(length));
    appendU8(output, Packet.type);
    appendU32(output, Packet.timestamp);
    output.append(messages);
    return output;
}

QByteArray TRecordingWriter::write(const TRecording& Recording)
{
    // Any throw from writeMetadata or writePacket leaves write before it returns, so a caller
    // never gets a partial recording.
    QByteArray output = writeMetadata(Recording.metadata);
    for (const TRecordedPacket& packet : Recording.packets)
    {
        output.append(writePacket(packet));
    }
    return output;
}

} // namespace quelm::recordingwriter
