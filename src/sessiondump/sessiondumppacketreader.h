#pragma once

#include "sessiondump/sessiondumppacketheader.h"

#include <QtCore/QtGlobal>

#include <memory>

namespace quelm::shared
{
class TIODeviceReader;
}

namespace quelm::sessiondump
{

// Reads the header of the next recorded packet from the shared stream and tells where the
// stream stands relative to that packet.
class TSessiondumpPacketReader
{
public:
    explicit TSessiondumpPacketReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader);
    virtual ~TSessiondumpPacketReader();

    TSessiondumpPacketReader(const TSessiondumpPacketReader&) = delete;
    TSessiondumpPacketReader& operator=(const TSessiondumpPacketReader&) = delete;

    virtual bool isHeaderRead() const;
    // Reads nothing while a header is held or while fewer bytes than a header are left.
    virtual void readHeader();
    virtual TSessiondumpPacketHeader header() const;
    // Leaves the stream at the packet's end, whatever was consumed of it, and forgets the header.
    virtual void skipToEnd();
    virtual bool isAtEnd() const;
    // The header is read, nothing of the body is, and the whole body is there.
    virtual bool isPacketComplete() const;
    // Bytes between the stream's position and the packet's end.
    qint64 bytesLeftInPacket() const;

private:
    std::shared_ptr<shared::TIODeviceReader> m_pIoDeviceReader;
    TSessiondumpPacketHeader m_Header;
};

} // namespace quelm::sessiondump
