#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace quelm::shared
{

// Writes the primitive values of the client's binary formats to a Qt I/O device; the
// counterpart of TIODeviceReader. Write errors of the device are not checked.
class TIODeviceWriter
{
public:
    TIODeviceWriter(std::shared_ptr<QIODevice> pDevice, QDataStream::ByteOrder ByteOrder);
    virtual ~TIODeviceWriter();

    TIODeviceWriter(const TIODeviceWriter&) = delete;
    TIODeviceWriter& operator=(const TIODeviceWriter&) = delete;

    virtual bool isOpen() const;
    virtual bool open(QIODevice::OpenMode Mode);
    virtual void close();

    virtual void writeU8(std::uint8_t Value);
    virtual void writeU16(std::uint16_t Value);
    virtual void writeU32(std::uint32_t Value);
    virtual void writeU64(std::uint64_t Value);
    // Latin-1 bytes behind a length prefix; characters outside Latin-1 become "?". A string
    // longer than its prefix can count is std::invalid_argument and nothing is written.
    virtual void writeStringU8Length(const QString& Value);
    virtual void writeStringU16Length(const QString& Value);
    // Returns the count the stream reports as written.
    virtual int writeBytes(const QByteArray& Bytes);
    virtual void writeBool(bool Value);
    virtual qint64 position() const;
    virtual qint64 size() const;

private:
    std::shared_ptr<QIODevice> m_pDevice;
    std::shared_ptr<QDataStream> m_pStream;
    bool m_OpenedDevice = false;
};

} // namespace quelm::shared
