#pragma once

#include "recordingwriter/recording.h"

#include <QtCore/QString>

namespace quelm::recordingwriter
{

// Reads a recording from a small line-based script, one directive a line; blank lines and lines
// starting with '#' are skipped:
//
//   world <name>              the world name (the rest of the line)
//   start <seconds>           the start time in seconds since 1970-01-01 UTC
//   value1 <n> ... value6 <n> the metadata values kept by the client
//   value7 <text>
//   packet <milliseconds> [type]
//   server <hex bytes>        a server message of the current packet: opcode, then fields
//   client <hex bytes>        a client message of the current packet
//
// Hex bytes may be separated by blanks. Errors are std::invalid_argument naming the line.
class TRecordingScript
{
public:
    static TRecording parse(const QString& Script);
};

} // namespace quelm::recordingwriter
