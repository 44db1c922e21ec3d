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

    void writeU8(std::uint8_t Value) { *room(1) = static_cast<char>(Value); }
    void writeU16(std::uint16_t Value)
    {
        char* pTarget = room(2);
        pTarget[0] = static_cast<char>(Value & 0xFF);
        pTarget[1] = static_cast<char>(Value >> 8);
    }
    void writeU32(std::uint32_t Value)
    {
        char* pTarget = room(4);
        for (int Index = 0; Index < 4; ++Index)
        {
            pTarget[Index] = static_cast<char>((Value >> (8 * Index)) & 0xFF);
        }
    }
    void writeBool(bool Value) { writeU8(Value ? 1 : 0); }
    void writeBytes(const QByteArray& Bytes);
    // Latin-1 bytes behind a u16 length prefix; characters outside Latin-1 become "?". A string
    // longer than the prefix can count is std::invalid_argument and nothing is written.
    void writeStringU16Length(const QString& Value);

    // Everything written since the last clear.
    const QByteArray& bytes() const;
    // Empties the array but keeps its memory for the next message.
    void clear();

private:
    // The small values gather here and join the array in one append: a message is a handful of
    // one- to four-byte values, and appending each one costs more than the rest of writing it.
    static constexpr int PendingCapacity = 64;

    char* room(int Count)
    {
        if (m_PendingCount + Count > PendingCapacity)
        {
            movePendingIntoBytes();
        }
        char* pTarget = m_Pending + m_PendingCount;
        m_PendingCount += Count;
        return pTarget;
    }
    void movePendingIntoBytes() const;

    mutable QByteArray m_Bytes;
    mutable char m_Pending[PendingCapacity];
    mutable int m_PendingCount = 0;
};

// The Latin-1 bytes of a string that is written behind a length prefix able to count up to
// Maximum; std::invalid_argument naming the prefix when the string is longer.
QByteArray latin1ForLengthPrefix(const QString& Value, int Maximum, const char* pTooLongText);

} // namespace quelm::shared
