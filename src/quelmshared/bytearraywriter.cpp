#include "quelmshared/bytearraywriter.h"

#include <limits>
#include <stdexcept>

namespace quelm::shared
{

namespace
{

// Room for every ordinary client message; a reserved array keeps its memory when it is emptied.
constexpr int ReservedBytes = 256;

} // namespace

TByteArrayWriter::TByteArrayWriter()
{
    m_Bytes.reserve(ReservedBytes);
}

void TByteArrayWriter::writeU16(std::uint16_t Value)
{
    const char Bytes[2] = {static_cast<char>(Value & 0xFF), static_cast<char>(Value >> 8)};
    m_Bytes.append(Bytes, 2);
}

void TByteArrayWriter::writeU32(std::uint32_t Value)
{
    const char Bytes[4] = {static_cast<char>(Value & 0xFF), static_cast<char>((Value >> 8) & 0xFF),
                           static_cast<char>((Value >> 16) & 0xFF), static_cast<char>(Value >> 24)};
    m_Bytes.append(Bytes, 4);
}

void TByteArrayWriter::writeStringU16Length(const QString& Value)
{
    const QByteArray Latin1 = latin1ForLengthPrefix(Value, std::numeric_limits<std::uint16_t>::max(),
                                                    "string too long for a u16 length prefix");
    writeU16(static_cast<std::uint16_t>(Latin1.size()));
    m_Bytes.append(Latin1);
}

void TByteArrayWriter::clear()
{
    m_Bytes.resize(0);
}

QByteArray latin1ForLengthPrefix(const QString& Value, int Maximum, const char* pTooLongText)
{
    // A longer string would write a wrapped prefix and desynchronise every later field.
    if (Value.size() > Maximum)
    {
        throw std::invalid_argument(pTooLongText);
    }
    return Value.toLatin1();
}

} // namespace quelm::shared
