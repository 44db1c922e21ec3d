/*
 * Reads fixed-size values, length-prefixed Latin-1 strings and centred decimals through a
 * QDataStream laid over a shared QIODevice in the byte order given at construction. Each value
 * read first checks through ensureBytesAvailable that enough bytes remain, honouring the optional
 * read limit. It then checks the stream status, so that a short read throws
 * TMalformedInputException instead of returning zero. memoryReader hands the unread bytes of a
 * QBuffer to TMemoryReader for bulk parsing, and the caller then seeks the device past what it
 * used.
 */
#include "quelmshared/iodevicereader.h"
#include "quelmshared/memoryreader.h"
#include "shared/malformedinputexception.h"

#include <QtCore/QBuffer>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace quelm::shared
{

namespace
{

[[noreturn]] void throwNotEnoughBytes()
{
    throw ::shared::TMalformedInputException("not enough bytes available");
}

} // namespace

TIODeviceReader::TIODeviceReader(std::shared_ptr<QIODevice> pDevice, QDataStream::ByteOrder ByteOrder)
    : m_pDevice(std::move(pDevice))
{
    if (!m_pDevice)
    {
        throw std::invalid_argument("TIODeviceReader needs a device");
    }
    m_pStream = std::make_shared<QDataStream>(m_pDevice.get());
    m_pStream->setByteOrder(ByteOrder);
    // qobject_cast yields null for any device that is not a QBuffer, and memoryReader then returns
    // nothing.
    m_pMemoryDevice = qobject_cast<const QBuffer*>(m_pDevice.get());
}

TIODeviceReader::~TIODeviceReader()
{
    // Only a device this reader opened is closed; a device opened by its owner stays open.
    if (m_OpenedDevice && m_pDevice->isOpen())
    {
        m_pDevice->close();
    }
    // The stream refers to the device, so it goes first.
    m_pStream.reset();
    m_pDevice.reset();
}

bool TIODeviceReader::isOpen() const
{
    return m_pDevice->isOpen();
}

bool TIODeviceReader::open(QIODevice::OpenMode Mode)
{
    m_OpenedDevice = true;
    return m_pDevice->open(Mode);
}

void TIODeviceReader::close()
{
    m_pDevice->close();
}

void TIODeviceReader::checkStreamAfterRead()
{
    // A sequential device may report bytes it then fails to deliver; a short read must not pass
    // as a value of zero.
    if (m_pStream->status() != QDataStream::Ok)
    {
        // Clearing the status lets a caller that catches the exception go on using the same
        // stream.
        m_pStream->resetStatus();
        throwNotEnoughBytes();
    }
}

template <typename TValue> TValue TIODeviceReader::readFixedSize()
{
    // Checking before reading means a failing read leaves the position where it was.
    ensureBytesAvailable(sizeof(TValue));
    // Initialised so the value is defined even if the stream does not assign it.
    TValue value = 0;
    *m_pStream >> value;
    checkStreamAfterRead();
    return value;
}

std::uint8_t TIODeviceReader::readU8()
{
    return readFixedSize<quint8>();
}

std::uint16_t TIODeviceReader::readU16()
{
    return readFixedSize<quint16>();
}

std::uint32_t TIODeviceReader::readU32()
{
    return readFixedSize<quint32>();
}

std::uint64_t TIODeviceReader::readU64()
{
    return readFixedSize<quint64>();
}

QString TIODeviceReader::readStringU8Length()
{
    const std::uint8_t length = readU8();
    // Exactly `length` bytes, at most 255, are decoded as Latin-1; a length of 0 gives an empty
    // string.
    return QString::fromLatin1(readBytes(length));
}

QString TIODeviceReader::readStringU16Length()
{
    const std::uint16_t length = readU16();
    return QString::fromLatin1(readBytes(length));
}

QByteArray TIODeviceReader::readBytes(qint64 Count)
{
    // The upper bound exists because QByteArray sizes are int.
    if (Count < 0 || Count > std::numeric_limits<int>::max())
    {
        throw std::invalid_argument("invalid byte count to read");
    }
    ensureBytesAvailable(Count);
    const int length = static_cast<int>(Count);
    // A zero count returns without touching the stream.
    if (length == 0)
    {
        return QByteArray();
    }
    QByteArray bytes(length, Qt::Uninitialized);
    const int read = m_pStream->readRawData(bytes.data(), length);
    if (read != length)
    {
        m_pStream->resetStatus();
        throwNotEnoughBytes();
    }
    return bytes;
}

QByteArray TIODeviceReader::peekBytes(qint64 Count) const
{
    // A zero or negative count, or more bytes than are available, yields an empty array instead of
    // an exception.
    if (Count <= 0 || Count > std::numeric_limits<int>::max() || !hasBytesAvailable(Count))
    {
        return QByteArray();
    }
    // peek does not move the device position.
    return m_pDevice->peek(Count);
}

bool TIODeviceReader::readBool()
{
    return readU8() != 0;
}

double TIODeviceReader::readDouble()
{
    const std::uint8_t precision = readU8();
    const std::uint32_t value = readU32();
    // For the decoding, see centredDecimal.
    return centredDecimal(precision, value);
}

qint64 TIODeviceReader::bytesAvailable() const
{
    const qint64 Available = m_pDevice->bytesAvailable();
    if (m_ReadLimit < 0)
    {
        return Available;
    }
    // With a limit of 100, position 90 and 50 bytes on the device, this gives 10. At position 105
    // the difference is negative and is clamped to 0.
    return std::max<qint64>(0, std::min(Available, m_ReadLimit - position()));
}

void TIODeviceReader::setReadLimit(qint64 EndPosition)
{
    // -1 is reserved for "no limit", so a negative end becomes 0 and nothing can be read.
    m_ReadLimit = std::max<qint64>(0, EndPosition);
}

void TIODeviceReader::clearReadLimit()
{
    m_ReadLimit = -1;
}

std::optional<TMemoryReader> TIODeviceReader::memoryReader() const
{
    if (!m_pMemoryDevice || !m_pMemoryDevice->isReadable() ||
        m_pStream->byteOrder() != QDataStream::LittleEndian)
    {
        return std::nullopt;
    }
    const QByteArray& bytes = m_pMemoryDevice->data();
    const qint64 start = m_pMemoryDevice->pos();
    const qint64 count = bytesAvailable();
    // Guards the pointer range: start plus count must stay inside the buffer's array, otherwise no
    // reader is returned.
    if (start < 0 || count < 0 || start + count > bytes.size())
    {
        return std::nullopt;
    }
    // The pointer refers into the QBuffer's own array, so the reader is only valid while that data
    // is unchanged.
    return TMemoryReader(bytes.constData() + start, static_cast<std::size_t>(count));
}

bool TIODeviceReader::hasBytesAvailable(qint64 Count) const
{
    return bytesAvailable() >= Count;
}

bool TIODeviceReader::isAtEnd() const
{
    // Compares against the device size, not the read limit.
    return position() >= size();
}

bool TIODeviceReader::seek(qint64 Position)
{
    // Seeking leaves any read limit in place.
    return m_pDevice->seek(Position);
}

qint64 TIODeviceReader::position() const
{
    return m_pDevice->pos();
}

qint64 TIODeviceReader::size() const
{
    return m_pDevice->size();
}

void TIODeviceReader::ensureBytesAvailable(qint64 Count) const
{
    if (!hasBytesAvailable(Count))
    {
        throwNotEnoughBytes();
    }
}

} // namespace quelm::shared
