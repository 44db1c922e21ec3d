#include "recordingwriter/recordingwriter.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace quelm::recordingwriter
{

namespace
{

constexpr int maximumU16 = std::numeric_limits<std::uint16_t>::max();

void appendU8(QByteArray& output, std::uint8_t value)
{
    output.append(static_cast<char>(value));
}

void appendU16(QByteArray& output, std::uint16_t value)
{
    appendU8(output, static_cast<std::uint8_t>(value & 0xFF));
    appendU8(output, static_cast<std::uint8_t>(value >> 8));
}

void appendU32(QByteArray& output, std::uint32_t value)
{
    appendU16(output, static_cast<std::uint16_t>(value & 0xFFFF));
    appendU16(output, static_cast<std::uint16_t>(value >> 16));
}

void appendString(QByteArray& output, const QString& text, const char* what)
{
    for (const QChar character : text)
    {
        if (character.unicode() > 0xFF)
        {
            throw std::invalid_argument(std::string(what) + " is not Latin-1 text");
        }
    }
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() > std::numeric_limits<std::uint8_t>::max())
    {
        throw std::invalid_argument(std::string(what) + " is longer than 255 bytes");
    }
    appendU8(output, static_cast<std::uint8_t>(bytes.size()));
    output.append(bytes);
}

} // namespace

QByteArray TRecordingWriter::writeMetadata(const TRecordingMetadata& metadata)
{
    QByteArray fields;
    appendU16(fields, metadata.value1);
    appendU16(fields, metadata.value2);
    appendU16(fields, metadata.value3);
    appendU32(fields, metadata.value4);
    appendU8(fields, metadata.value5);
    appendU32(fields, metadata.startTime);
    appendString(fields, metadata.worldName, "world name");
    appendU32(fields, metadata.value6);
    appendString(fields, metadata.value7, "value 7");

    QByteArray output("dmp");
    appendU16(output, static_cast<std::uint16_t>(fields.size()));
    output.append(fields);
    return output;
}

QByteArray TRecordingWriter::writePacket(const TRecordedPacket& packet)
{
    if (packet.type != 1 && packet.type != 2)
    {
        throw std::invalid_argument("packet type must be 1 or 2");
    }
    QByteArray messages;
    for (const TRecordedMessage& message : packet.messages)
    {
        if (message.body.isEmpty())
        {
            throw std::invalid_argument("a message needs at least its opcode");
        }
        if (message.body.size() > maximumU16)
        {
            throw std::invalid_argument("message longer than 65535 bytes");
        }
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
    appendU8(output, packet.type);
    appendU32(output, packet.timestamp);
    output.append(messages);
    return output;
}

QByteArray TRecordingWriter::write(const TRecording& recording)
{
    QByteArray output = writeMetadata(recording.metadata);
    for (const TRecordedPacket& packet : recording.packets)
    {
        output.append(writePacket(packet));
    }
    return output;
}

} // namespace quelm::recordingwriter
