#pragma once

#include "quelmshared/memoryreader.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

class QBuffer;

namespace quelm::shared
{

// Reads the primitive values of the client's binary formats from a Qt I/O device. Every read
// checks first that the whole value is available, so a failing read never consumes part of it.
// Failures are std::runtime_error "not enough bytes available", thrown by value.
class TIODeviceReader
{
public:
    TIODeviceReader(std::shared_ptr<QIODevice> pDevice, QDataStream::ByteOrder ByteOrder);
    virtual ~TIODeviceReader();

    TIODeviceReader(const TIODeviceReader&) = delete;
    TIODeviceReader& operator=(const TIODeviceReader&) = delete;

    virtual bool isOpen() const;
    // Remembers that this reader opened the device (also when opening fails), so the destructor
    // closes it again.
    virtual bool open(QIODevice::OpenMode Mode);
    virtual void close();

    virtual std::uint8_t readU8();
    virtual std::uint16_t readU16();
    virtual std::uint32_t readU32();
    virtual std::uint64_t readU64();
    virtual QString readStringU8Length();
    virtual QString readStringU16Length();
    // Exactly `count` raw bytes. A negative count or one above QByteArray's limit is
    // std::invalid_argument.
    virtual QByteArray readBytes(qint64 Count);
    virtual bool readBool();
    // The next Count bytes without reading them; empty when fewer are available.
    virtual QByteArray peekBytes(qint64 Count) const;
    // u8 precision P, then u32 V: (V - 2147483647) / 10^P.
    virtual double readDouble();

    virtual qint64 bytesAvailable() const;
    virtual bool hasBytesAvailable(qint64 Count) const;
    // True once every byte has been read (position at or past the size).
    virtual bool isAtEnd() const;
    virtual bool seek(qint64 Position);
    virtual qint64 position() const;
    virtual qint64 size() const;
    virtual void ensureBytesAvailable(qint64 Count) const;
    // Reads stop at this stream position (bytesAvailable counts only up to it) until
    // clearReadLimit: a reader bound to one record cannot run into the next one.
    virtual void setReadLimit(qint64 EndPosition);
    virtual void clearReadLimit();
    // The unread bytes up to the read limit, when the device keeps them in memory (a readable
    // QBuffer) and the byte order is little-endian; otherwise empty. Valid until the device is
    // changed; the reads from it do not move the device, the caller seeks past what it used.
    std::optional<TMemoryReader> memoryReader() const;

private:
    void checkStreamAfterRead();
    // One fixed-size value in the stream's byte order; used only by the read functions above.
    template <typename TValue> TValue readFixedSize();

    std::shared_ptr<QIODevice> m_pDevice;
    std::shared_ptr<QDataStream> m_pStream;
    // The device again when it is a QBuffer, whose bytes memoryReader() can hand out.
    const QBuffer* m_pMemoryDevice = nullptr;
    qint64 m_ReadLimit = -1;
    bool m_OpenedDevice = false;
};

} // namespace quelm::shared
