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

void TByteArrayWriter::writeBytes(const QByteArray& Bytes)
{
    movePendingIntoBytes();
    m_Bytes.append(Bytes);
}

void TByteArrayWriter::writeStringU16Length(const QString& Value)
{
    const QByteArray Latin1 = latin1ForLengthPrefix(Value, std::numeric_limits<std::uint16_t>::max(),
                                                    "string too long for a u16 length prefix");
    writeU16(static_cast<std::uint16_t>(Latin1.size()));
    writeBytes(Latin1);
}

const QByteArray& TByteArrayWriter::bytes() const
{
    movePendingIntoBytes();
    return m_Bytes;
}

void TByteArrayWriter::clear()
{
    m_Bytes.resize(0);
    m_PendingCount = 0;
}

void TByteArrayWriter::movePendingIntoBytes() const
{
    if (m_PendingCount > 0)
    {
        m_Bytes.append(m_Pending, m_PendingCount);
        m_PendingCount = 0;
    }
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
