/*
 * Writes fixed-size values, raw bytes and length-prefixed Latin-1 strings to a shared QIODevice
 * through a QDataStream in the byte order given at construction. Each value goes straight to the
 * stream. A string is first converted by latin1ForLengthPrefix, which throws when the string is
 * too long, before the prefix or any byte is written. Like the reader, the writer closes the
 * device on destruction only if open() was called on it.
 */
#include "quelmshared/iodevicewriter.h"

#include "quelmshared/bytearraywriter.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace quelm::shared
{

TIODeviceWriter::TIODeviceWriter(std::shared_ptr<QIODevice> pDevice, QDataStream::ByteOrder ByteOrder)
    : m_pDevice(std::move(pDevice))
{
    if (!m_pDevice)
    {
        throw std::invalid_argument("TIODeviceWriter needs a device");
    }
    m_pStream = std::make_shared<QDataStream>(m_pDevice.get());
    m_pStream->setByteOrder(ByteOrder);
}

TIODeviceWriter::~TIODeviceWriter()
{
    // A device opened elsewhere is left open.
    if (m_OpenedDevice && m_pDevice->isOpen())
    {
        m_pDevice->close();
    }
    // The stream refers to the device, so it is released first.
    m_pStream.reset();
    m_pDevice.reset();
}

bool TIODeviceWriter::isOpen() const
{
    return m_pDevice->isOpen();
}

bool TIODeviceWriter::open(QIODevice::OpenMode Mode)
{
    m_OpenedDevice = true;
    return m_pDevice->open(Mode);
}

void TIODeviceWriter::close()
{
    m_pDevice->close();
}

void TIODeviceWriter::writeU8(std::uint8_t Value)
{
    *m_pStream << static_cast<quint8>(Value);
}

void TIODeviceWriter::writeU16(std::uint16_t Value)
{
    *m_pStream << static_cast<quint16>(Value);
}

void TIODeviceWriter::writeU32(std::uint32_t Value)
{
    *m_pStream << static_cast<quint32>(Value);
}

void TIODeviceWriter::writeU64(std::uint64_t Value)
{
    *m_pStream << static_cast<quint64>(Value);
}

void TIODeviceWriter::writeStringU8Length(const QString& Value)
{
    // The limit is 255: a 300-character string throws here, and nothing is written.
    const QByteArray Latin1 = latin1ForLengthPrefix(Value, std::numeric_limits<std::uint8_t>::max(),
                                                    "string too long for a u8 length prefix");
    writeU8(static_cast<std::uint8_t>(Latin1.size()));
    writeBytes(Latin1);
}

void TIODeviceWriter::writeStringU16Length(const QString& Value)
{
    const QByteArray Latin1 = latin1ForLengthPrefix(Value, std::numeric_limits<std::uint16_t>::max(),
                                                    "string too long for a u16 length prefix");
    writeU16(static_cast<std::uint16_t>(Latin1.size()));
    writeBytes(Latin1);
}

int TIODeviceWriter::writeBytes(const QByteArray& Bytes)
{
    // writeRawData reports -1 on a device error, which is passed on unchanged.
    return m_pStream->writeRawData(Bytes.constData(), Bytes.size());
}

void TIODeviceWriter::writeBool(bool Value)
{
    writeU8(Value ? 1 : 0);
}

qint64 TIODeviceWriter::position() const
{
    return m_pDevice->pos();
}

qint64 TIODeviceWriter::size() const
{
    return m_pDevice->size();
}

} // namespace quelm::shared
