#pragma once

#include "recordingwriter/recording.h"

#include <QtCore/QByteArray>

namespace quelm::recordingwriter
{

// Writes a recording in the session dump format: "dmp", the metadata length and the metadata,
// then every packet ('p', length, type, timestamp) with its messages ('m' or 'c', length, body),
// all little-endian, strings as one length byte and Latin-1 text.
//
// Anything the format cannot carry (a string over 255 bytes or outside Latin-1, an empty message,
// a message or packet over 65535 bytes, a packet type other than 1 or 2) is
// std::invalid_argument, and nothing is written.
class TRecordingWriter
{
public:
    static QByteArray write(const TRecording& Recording);
    static QByteArray writeMetadata(const TRecordingMetadata& Metadata);
    static QByteArray writePacket(const TRecordedPacket& Packet);
};

} // namespace quelm::recordingwriter
