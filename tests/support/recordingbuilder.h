#pragma once

// Header-only on purpose: quelm_testsupport does not link the recording writer, so only tests
// that link quelm_recordingwriter include this.

#include "servermessageencoder.h"

#include "recordingwriter/recording.h"
#include "recordingwriter/recordingwriter.h"

#include "protocol/servermessages.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <utility>
#include <vector>

namespace quelm::test
{

// Builds a recording from server message envelopes: the test server's encoder writes their wire
// bytes (keeping its map position across packets, like the client's translator), the recording
// writer frames them.
class TRecordingBuilder
{
public:
    explicit TRecordingBuilder(TWireObjectKinds ObjectKinds = TWireObjectKinds())
        : m_Encoder(std::move(ObjectKinds))
    {
        m_Recording.metadata.worldName = QStringLiteral("Testworld");
        m_Recording.metadata.startTime = 1767268800; // 2026-01-01 12:00:00 UTC
    }

    recordingwriter::TRecordingMetadata& metadata() { return m_Recording.metadata; }

    // Starts a packet; the messages added next belong to it.
    TRecordingBuilder& packet(std::uint32_t Timestamp, std::uint8_t Type = 1)
    {
        recordingwriter::TRecordedPacket packet;
        packet.timestamp = Timestamp;
        packet.type = Type;
        m_Recording.packets.push_back(packet);
        return *this;
    }

    TRecordingBuilder& server(const protobuf::protocol::GameserverMessage& Envelope)
    {
        return serverBytes(m_Encoder.encode(Envelope));
    }

    // A server message given as raw bytes, for messages the encoder refuses on purpose.
    TRecordingBuilder& serverBytes(const QByteArray& Body)
    {
        return message(recordingwriter::ERecordedMessageKind::Server, Body);
    }

    TRecordingBuilder& client(const QByteArray& Body)
    {
        return message(recordingwriter::ERecordedMessageKind::Client, Body);
    }

    const recordingwriter::TRecording& recording() const { return m_Recording; }

    QByteArray build() const { return recordingwriter::TRecordingWriter::write(m_Recording); }

private:
    TRecordingBuilder& message(recordingwriter::ERecordedMessageKind Kind, const QByteArray& Body)
    {
        if (m_Recording.packets.empty())
        {
            packet(0);
        }
        m_Recording.packets.back().messages.push_back({Kind, Body});
        return *this;
    }

    TServerMessageEncoder m_Encoder;
    recordingwriter::TRecording m_Recording;
};

} // namespace quelm::test
