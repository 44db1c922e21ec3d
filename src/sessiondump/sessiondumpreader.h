#pragma once

#include "sessiondump/sessiondumpmetadata.h"

#include <memory>

namespace quelm::shared
{
class TIODeviceReader;
}

namespace quelm::sessiondump
{

class TSessiondumpFactory;
class TSessiondumpMessageReader;
class TSessiondumpMetadataReader;
class TSessiondumpPacketReader;

enum class ESessiondumpReaderState
{
    Closed = 0,
    Opened = 1,
    MetadataRead = 2,
};

// Owns the recording's device: opens it for reading, reads its metadata first, and holds one
// reader of each kind over the shared stream.
class TSessiondumpReader
{
public:
    TSessiondumpReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader,
                       std::shared_ptr<TSessiondumpFactory> pFactory);
    virtual ~TSessiondumpReader();

    TSessiondumpReader(const TSessiondumpReader&) = delete;
    TSessiondumpReader& operator=(const TSessiondumpReader&) = delete;

    // Opens the device for reading once (a device still open for writing, as the sessions leave
    // it after filling it, is reopened so that reading starts at the first byte).
    virtual void open();
    virtual void close();
    // At most one unread byte is left: too few for anything the recording could still hold.
    virtual bool isAtEnd() const;
    virtual ESessiondumpReaderState state() const;
    // Opens when needed and reads the file header and metadata when not read yet.
    virtual TSessiondumpMetadata metadata();
    virtual std::shared_ptr<TSessiondumpMetadataReader> metadataReader() const;
    virtual std::shared_ptr<TSessiondumpPacketReader> packetReader() const;
    virtual std::shared_ptr<TSessiondumpMessageReader> messageReader() const;

private:
    std::shared_ptr<shared::TIODeviceReader> m_pIoDeviceReader;
    std::shared_ptr<TSessiondumpFactory> m_pFactory;
    std::shared_ptr<TSessiondumpMetadataReader> m_pMetadataReader;
    std::shared_ptr<TSessiondumpPacketReader> m_pPacketReader;
    std::shared_ptr<TSessiondumpMessageReader> m_pMessageReader;
    ESessiondumpReaderState m_State = ESessiondumpReaderState::Closed;
};

} // namespace quelm::sessiondump
