#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace quelm::shared
{

// Writes the primitive values of the client's binary formats, little-endian, into a byte array in
// memory: the same bytes as TIODeviceWriter, without a device call per value, for messages that
// are assembled whole before they go to a stream.
class TByteArrayWriter
{
public:
    TByteArrayWriter();

    void writeU8(std::uint8_t Value) { m_Bytes.append(static_cast<char>(Value)); }
    void writeU16(std::uint16_t Value);
    void writeU32(std::uint32_t Value);
    void writeBool(bool Value) { writeU8(Value ? 1 : 0); }
    void writeBytes(const QByteArray& Bytes) { m_Bytes.append(Bytes); }
    // Latin-1 bytes behind a u16 length prefix; characters outside Latin-1 become "?". A string
    // longer than the prefix can count is std::invalid_argument and nothing is written.
    void writeStringU16Length(const QString& Value);

    const QByteArray& bytes() const { return m_Bytes; }
    // Empties the array but keeps its memory for the next message.
    void clear();

private:
    QByteArray m_Bytes;
};

// The Latin-1 bytes of a string that is written behind a length prefix able to count up to
// Maximum; std::invalid_argument naming the prefix when the string is longer.
QByteArray latin1ForLengthPrefix(const QString& Value, int Maximum, const char* pTooLongText);

} // namespace quelm::shared
