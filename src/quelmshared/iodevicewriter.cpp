#include "quelmshared/iodevicewriter.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace quelm::shared
{

TIODeviceWriter::TIODeviceWriter(std::shared_ptr<QIODevice> device, QDataStream::ByteOrder byteOrder)
    : m_device(std::move(device))
{
    if (!m_device)
    {
        throw std::invalid_argument("TIODeviceWriter needs a device");
    }
    m_stream = std::make_shared<QDataStream>(m_device.get());
    m_stream->setByteOrder(byteOrder);
}

TIODeviceWriter::~TIODeviceWriter()
{
    if (m_openedDevice && m_device->isOpen())
    {
        m_device->close();
    }
    m_stream.reset();
    m_device.reset();
}

bool TIODeviceWriter::isOpen() const
{
    return m_device->isOpen();
}

bool TIODeviceWriter::open(QIODevice::OpenMode mode)
{
    m_openedDevice = true;
    return m_device->open(mode);
}

void TIODeviceWriter::close()
{
    m_device->close();
}

void TIODeviceWriter::writeU8(std::uint8_t value)
{
    *m_stream << static_cast<quint8>(value);
}

void TIODeviceWriter::writeU16(std::uint16_t value)
{
    *m_stream << static_cast<quint16>(value);
}

void TIODeviceWriter::writeU32(std::uint32_t value)
{
    *m_stream << static_cast<quint32>(value);
}

void TIODeviceWriter::writeU64(std::uint64_t value)
{
    *m_stream << static_cast<quint64>(value);
}

void TIODeviceWriter::writeStringU8Length(const QString& value)
{
    // A longer string would write a wrapped prefix and desynchronise every later field.
    if (value.size() > std::numeric_limits<std::uint8_t>::max())
    {
        throw std::invalid_argument("string too long for a u8 length prefix");
    }
    writeU8(static_cast<std::uint8_t>(value.size()));
    writeBytes(value.toLatin1());
}

void TIODeviceWriter::writeStringU16Length(const QString& value)
{
    if (value.size() > std::numeric_limits<std::uint16_t>::max())
    {
        throw std::invalid_argument("string too long for a u16 length prefix");
    }
    writeU16(static_cast<std::uint16_t>(value.size()));
    writeBytes(value.toLatin1());
}

int TIODeviceWriter::writeBytes(const QByteArray& bytes)
{
    return m_stream->writeRawData(bytes.constData(), bytes.size());
}

void TIODeviceWriter::writeBool(bool value)
{
    writeU8(value ? 1 : 0);
}

qint64 TIODeviceWriter::position() const
{
    return m_device->pos();
}

qint64 TIODeviceWriter::size() const
{
    return m_device->size();
}

} // namespace quelm::shared
