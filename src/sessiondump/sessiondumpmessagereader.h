#pragma once

#include "sessiondump/sessiondumpmessageheader.h"

#include <memory>

namespace quelm::shared
{
class TIODeviceReader;
}

namespace quelm::sessiondump
{

// Reads the header of the next recorded message from the shared stream (reading its opcode
// ahead) and tells where the stream stands relative to that message.
class TSessiondumpMessageReader
{
public:
    explicit TSessiondumpMessageReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader);
    virtual ~TSessiondumpMessageReader();

    TSessiondumpMessageReader(const TSessiondumpMessageReader&) = delete;
    TSessiondumpMessageReader& operator=(const TSessiondumpMessageReader&) = delete;

    virtual bool isHeaderRead() const;
    virtual void readHeader();
    virtual TSessiondumpMessageHeader header() const;
    // Leaves the stream at the message's end, whatever was consumed of it, and forgets the header.
    virtual void skipToEnd();
    virtual bool isAtStart() const;
    virtual bool isAtEnd() const;
    virtual bool isAfterOpcode() const;
    // Lets the shared stream be read only up to the end of the current message, until
    // skipToEnd or liftReadLimit.
    virtual void limitReadingToMessage();
    virtual void liftReadLimit();

private:
    std::shared_ptr<shared::TIODeviceReader> m_pIoDeviceReader;
    TSessiondumpMessageHeader m_Header;
};

} // namespace quelm::sessiondump
