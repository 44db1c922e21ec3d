/*
 * Turns the line-based recording script into a TRecording. parse walks the lines in order and
 * splits each one into a directive and the rest of the line. It then sets a metadata field, or it
 * appends a packet or a message. A server or client line always attaches to the last packet line
 * before it. Numbers go through parseNumber with a per-field maximum and bytes through parseHex.
 * Any problem raises std::invalid_argument through fail, naming the 1-based line.
 */
#include "recordingwriter/recordingscript.h"

#include <QtCore/QStringList>

#include <limits>
#include <stdexcept>
#include <string>

namespace quelm::recordingwriter
{

namespace
{

[[noreturn]] void fail(int LineNumber, const std::string& Text)
{
    throw std::invalid_argument("line " + std::to_string(LineNumber) + ": " + Text);
}

// Only decimal is accepted. A value over Maximum is rejected rather than truncated, so the
// narrowing casts in parse never lose bits: "70000" for value1 (maximum 0xFFFF) fails, and so does
// an empty argument.
std::uint64_t parseNumber(const QString& Text, std::uint64_t Maximum, int LineNumber)
{
    bool ok = false;
    const qulonglong value = Text.toULongLong(&ok, 10);
    if (!ok || value > Maximum)
    {
        fail(LineNumber,
             "expected a number up to " + std::to_string(Maximum) + ", got \"" + Text.toStdString() + "\"");
    }
    return value;
}

// Blanks and tabs are dropped first, so "0A 01 ff" becomes "0A01ff", which is three bytes. An odd
// number of digits, or any character other than a digit or a-f/A-F, fails instead of being skipped
// by fromHex.
QByteArray parseHex(const QString& Text, int LineNumber)
{
    QString digits = Text;
    digits.remove(QLatin1Char(' '));
    digits.remove(QLatin1Char('\t'));
    if (digits.isEmpty() || digits.size() % 2 != 0)
    {
        fail(LineNumber, "expected hex bytes");
    }
    for (const QChar character : digits)
    {
        if (!character.isDigit() && !QStringLiteral("abcdefABCDEF").contains(character))
        {
            fail(LineNumber, "expected hex bytes");
        }
    }
    return QByteArray::fromHex(digits.toLatin1());
}

} // namespace

TRecording TRecordingScript::parse(const QString& Script)
{
    TRecording recording;
    // Splitting on '\n' alone also handles CRLF scripts, because trimmed() below removes the
    // trailing '\r'.
    const QStringList lines = Script.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index)
    {
        // Blank and comment lines are counted too, so error numbers match the line numbers an
        // editor shows.
        const int lineNumber = index + 1;
        const QString line = lines.at(index).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        {
            continue;
        }
        // The directive ends at the first space only. "world\tName" has no space, so the whole
        // line is taken as the directive and rejected as unknown.
        const int blank = line.indexOf(QLatin1Char(' '));
        const QString directive = blank < 0 ? line : line.left(blank);
        // The argument is the trimmed rest of the line with its inner spaces kept, so "world   Old
        // Town" gives "Old  Town". Without an argument it is empty, which world and value7 accept
        // and the numeric directives reject.
        const QString argument = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
        TRecordingMetadata& metadata = recording.metadata;
        // A repeated metadata directive overwrites the earlier value; the last line wins.
        if (directive == QLatin1String("world"))
        {
            metadata.worldName = argument;
        }
        else if (directive == QLatin1String("start"))
        {
            metadata.startTime = static_cast<std::uint32_t>(
                parseNumber(argument, std::numeric_limits<std::uint32_t>::max(), lineNumber));
        }
        else if (directive == QLatin1String("value1"))
        {
            metadata.value1 = static_cast<std::uint16_t>(parseNumber(argument, 0xFFFF, lineNumber));
        }
        else if (directive == QLatin1String("value2"))
        {
            metadata.value2 = static_cast<std::uint16_t>(parseNumber(argument, 0xFFFF, lineNumber));
        }
        else if (directive == QLatin1String("value3"))
        {
            metadata.value3 = static_cast<std::uint16_t>(parseNumber(argument, 0xFFFF, lineNumber));
        }
        else if (directive == QLatin1String("value4"))
        {
            metadata.value4 = static_cast<std::uint32_t>(
                parseNumber(argument, std::numeric_limits<std::uint32_t>::max(), lineNumber));
        }
        else if (directive == QLatin1String("value5"))
        {
            metadata.value5 = static_cast<std::uint8_t>(parseNumber(argument, 0xFF, lineNumber));
        }
        else if (directive == QLatin1String("value6"))
        {
            metadata.value6 = static_cast<std::uint32_t>(
                parseNumber(argument, std::numeric_limits<std::uint32_t>::max(), lineNumber));
        }
        else if (directive == QLatin1String("value7"))
        {
            metadata.value7 = argument;
        }
        else if (directive == QLatin1String("packet"))
        {
            // One or two parts: the timestamp and an optional type. The type is only range-checked
            // to 0-255 here; the writer rejects anything but 1 or 2.
            const QStringList parts = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.isEmpty() || parts.size() > 2)
            {
                fail(lineNumber, "expected: packet <milliseconds> [type]");
            }
            TRecordedPacket packet;
            packet.timestamp = static_cast<std::uint32_t>(
                parseNumber(parts.at(0), std::numeric_limits<std::uint32_t>::max(), lineNumber));
            if (parts.size() == 2)
            {
                packet.type = static_cast<std::uint8_t>(parseNumber(parts.at(1), 0xFF, lineNumber));
            }
            recording.packets.push_back(packet);
        }
        else if (directive == QLatin1String("server") || directive == QLatin1String("client"))
        {
            // A message has nowhere to go before the first packet line, so a script that starts
            // with a server or client line fails.
            if (recording.packets.empty())
            {
                fail(lineNumber, "a message needs a packet line before it");
            }
            TRecordedMessage message;
            message.kind = directive == QLatin1String("server") ? ERecordedMessageKind::Server
                                                                : ERecordedMessageKind::Client;
            message.body = parseHex(argument, lineNumber);
            // Appended to the most recent packet, so messages keep their script order within it.
            recording.packets.back().messages.push_back(message);
        }
        else
        {
            fail(lineNumber, "unknown directive \"" + directive.toStdString() + "\"");
        }
    }
    return recording;
}

} // namespace quelm::recordingwriter
