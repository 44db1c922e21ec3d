#pragma once

// Header-only on purpose: quelm_testsupport does not link the recording writer, so only tests
// that link quelm_recordingwriter include this.

#include "servermessageencoder.h"

#include "recordingwriter/recording.h"
#include "recordingwriter/recordingwriter.h"

#include "quelmprotobuf/server-messages.pb.h"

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
    explicit TRecordingBuilder(TWireObjectKinds objectKinds = TWireObjectKinds())
        : m_encoder(std::move(objectKinds))
    {
        m_recording.metadata.worldName = QStringLiteral("Testworld");
        m_recording.metadata.startTime = 1767268800; // 2026-01-01 12:00:00 UTC
    }

    recordingwriter::TRecordingMetadata& metadata() { return m_recording.metadata; }

    // Starts a packet; the messages added next belong to it.
    TRecordingBuilder& packet(std::uint32_t timestamp, std::uint8_t type = 1)
    {
        recordingwriter::TRecordedPacket packet;
        packet.timestamp = timestamp;
        packet.type = type;
        m_recording.packets.push_back(packet);
        return *this;
    }

    TRecordingBuilder& server(const protobuf::protocol::GameserverMessage& envelope)
    {
        return serverBytes(m_encoder.encode(envelope));
    }

    // A server message given as raw bytes, for messages the encoder refuses on purpose.
    TRecordingBuilder& serverBytes(const QByteArray& body)
    {
        return message(recordingwriter::ERecordedMessageKind::Server, body);
    }

    TRecordingBuilder& client(const QByteArray& body)
    {
        return message(recordingwriter::ERecordedMessageKind::Client, body);
    }

    const recordingwriter::TRecording& recording() const { return m_recording; }

    QByteArray build() const { return recordingwriter::TRecordingWriter::write(m_recording); }

private:
    TRecordingBuilder& message(recordingwriter::ERecordedMessageKind kind, const QByteArray& body)
    {
        if (m_recording.packets.empty())
        {
            packet(0);
        }
        m_recording.packets.back().messages.push_back({kind, body});
        return *this;
    }

    TServerMessageEncoder m_encoder;
    recordingwriter::TRecording m_recording;
};

} // namespace quelm::test
