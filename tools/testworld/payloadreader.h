#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <cstdint>

namespace quelm::testworld
{

// Reads the fields of one client message after its opcode; every read checks the length first,
// so a short or garbled message leaves `ok` false instead of reading past the end.
class TPayloadReader
{
public:
    explicit TPayloadReader(const QByteArray& Payload) : m_Payload(Payload), m_Offset(1) {}

    bool ok() const { return m_Ok; }

    std::uint8_t u8()
    {
        if (!has(1))
        {
            return 0;
        }
        return static_cast<std::uint8_t>(m_Payload.at(m_Offset++));
    }

    std::uint16_t u16()
    {
        if (!has(2))
        {
            return 0;
        }
        const auto value = qFromLittleEndian<std::uint16_t>(m_Payload.constData() + m_Offset);
        m_Offset += 2;
        return value;
    }

    std::uint32_t u32()
    {
        if (!has(4))
        {
            return 0;
        }
        const auto value = qFromLittleEndian<std::uint32_t>(m_Payload.constData() + m_Offset);
        m_Offset += 4;
        return value;
    }

    QString text()
    {
        const int length = u16();
        if (!has(length))
        {
            return {};
        }
        const QString value = QString::fromLatin1(m_Payload.mid(m_Offset, length));
        m_Offset += length;
        return value;
    }

private:
    bool has(int Count)
    {
        m_Ok = m_Ok && Count >= 0 && m_Payload.size() - m_Offset >= Count;
        return m_Ok;
    }

    const QByteArray& m_Payload;
    int m_Offset;
    bool m_Ok = true;
};

} // namespace quelm::testworld
