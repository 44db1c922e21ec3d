#pragma once

#include "sessiondump/sessiondumppacketheader.h"

#include <memory>

namespace quelm::sessiondump
{

class TSessiondumpMessageProcessor;
class TSessiondumpPacketReader;

// Processes the recorded packets one at a time, every message of a packet in file order.
class TSessiondumpPacketProcessor
{
public:
    TSessiondumpPacketProcessor(std::shared_ptr<TSessiondumpPacketReader> pPacketReader,
                                std::shared_ptr<TSessiondumpMessageProcessor> pMessageProcessor);
    virtual ~TSessiondumpPacketProcessor();

    TSessiondumpPacketProcessor(const TSessiondumpPacketProcessor&) = delete;
    TSessiondumpPacketProcessor& operator=(const TSessiondumpPacketProcessor&) = delete;

    // Processes the packet whose header has been read; it must be complete.
    virtual void processPacket();
    // Reads the next header when none is held; true once a whole packet is there.
    virtual bool isPacketAvailable();
    virtual bool isInsidePacket() const;
    virtual TSessiondumpPacketHeader nextPacketHeader() const;
    virtual TSessiondumpPacketHeader lastPacketHeader() const;

private:
    std::shared_ptr<TSessiondumpPacketReader> m_pPacketReader;
    std::shared_ptr<TSessiondumpMessageProcessor> m_pMessageProcessor;
    TSessiondumpPacketHeader m_CurrentPacketHeader;
};

} // namespace quelm::sessiondump
