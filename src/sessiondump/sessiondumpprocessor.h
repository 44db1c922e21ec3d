#pragma once

#include "sessiondump/sessiondumpmetadata.h"
#include "sessiondump/sessiondumppacketheader.h"

#include <cstdint>
#include <memory>

namespace quelm::sessiondump
{

class TSessiondumpPacketProcessor;
class TSessiondumpReader;

// The processing chain of one recording: metadata first, then packet by packet.
class TSessiondumpProcessor
{
public:
    TSessiondumpProcessor(std::shared_ptr<TSessiondumpReader> pSessiondumpReader,
                          std::shared_ptr<TSessiondumpPacketProcessor> pPacketProcessor);
    virtual ~TSessiondumpProcessor();

    TSessiondumpProcessor(const TSessiondumpProcessor&) = delete;
    TSessiondumpProcessor& operator=(const TSessiondumpProcessor&) = delete;

    // Opens the recording and reads its metadata; a recording whose metadata cannot be read
    // whole is refused with std::runtime_error.
    virtual void startProcessingOfSessiondump();
    virtual bool isAtEnd() const;
    // Processes every packet whose timestamp is not later than the time.
    virtual void processUntil(std::uint64_t Time);
    virtual void processPacket();
    virtual bool hasMorePackets();
    virtual TSessiondumpPacketHeader nextPacketHeader() const;
    virtual TSessiondumpPacketHeader lastPacketHeader() const;
    // Opens the recording and reads its metadata when needed.
    virtual TSessiondumpMetadata metadata();

private:
    std::shared_ptr<TSessiondumpReader> m_pSessiondumpReader;
    std::shared_ptr<TSessiondumpPacketProcessor> m_pPacketProcessor;
    TSessiondumpMetadata m_Metadata;
};

} // namespace quelm::sessiondump
