#pragma once

#include <memory>

namespace quelm::protocol
{
class TProtocolServerMessageProcessor;
}

namespace quelm::sessiondump
{

class TSessiondumpMessageReader;
struct TSessiondumpPacketHeader;

// Hands one recorded server message to the server message processor, stamped with its packet's
// time, and steps over recorded client messages.
class TSessiondumpMessageProcessor
{
public:
    TSessiondumpMessageProcessor(
        std::shared_ptr<TSessiondumpMessageReader> pMessageReader,
        std::shared_ptr<protocol::TProtocolServerMessageProcessor> pServerMessageProcessor);
    virtual ~TSessiondumpMessageProcessor();

    TSessiondumpMessageProcessor(const TSessiondumpMessageProcessor&) = delete;
    TSessiondumpMessageProcessor& operator=(const TSessiondumpMessageProcessor&) = delete;

    virtual void processMessage(const TSessiondumpPacketHeader& PacketHeader);

private:
    std::shared_ptr<TSessiondumpMessageReader> m_pMessageReader;
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> m_pServerMessageProcessor;
};

} // namespace quelm::sessiondump
