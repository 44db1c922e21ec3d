#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace quelm::recordingwriter
{

// What a recording holds, before it is written. The metadata values besides the start time and
// the world name are kept by the client but not interpreted.
struct TRecordingMetadata
{
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 1;
    std::uint16_t value3 = 0;
    std::uint32_t value4 = 0;
    std::uint8_t value5 = 0;
    // Seconds since 1970-01-01 UTC.
    std::uint32_t startTime = 0;
    QString worldName;
    std::uint32_t value6 = 0;
    QString value7;
};

enum class ERecordedMessageKind
{
    Server,
    Client,
};

struct TRecordedMessage
{
    ERecordedMessageKind kind = ERecordedMessageKind::Server;
    // The message as on the game connection: its opcode byte, then its fields.
    QByteArray body;
};

struct TRecordedPacket
{
    // Milliseconds since the recording's start time.
    std::uint32_t timestamp = 0;
    // 1 or 2; kept but not interpreted by the client.
    std::uint8_t type = 1;
    std::vector<TRecordedMessage> messages;
};

struct TRecording
{
    TRecordingMetadata metadata;
    std::vector<TRecordedPacket> packets;
};

} // namespace quelm::recordingwriter
