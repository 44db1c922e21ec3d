#include "sessiondump/sessiondumpmessageprocessor.h"

#include "protocol/protocolservermessageprocessor.h"
#include "sessiondump/sessiondumpformat.h"
#include "sessiondump/sessiondumpmessagereader.h"
#include "sessiondump/sessiondumppacketheader.h"

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpMessageProcessor::TSessiondumpMessageProcessor(
    std::shared_ptr<TSessiondumpMessageReader> messageReader,
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> serverMessageProcessor)
    : m_messageReader(std::move(messageReader)), m_serverMessageProcessor(std::move(serverMessageProcessor))
{
    if (!m_messageReader || !m_serverMessageProcessor)
    {
        throw std::invalid_argument(
            "TSessiondumpMessageProcessor needs a message reader and a server message processor");
    }
}

TSessiondumpMessageProcessor::~TSessiondumpMessageProcessor() = default;

void TSessiondumpMessageProcessor::processMessage(const TSessiondumpPacketHeader& packetHeader)
{
    if (!m_messageReader->isHeaderRead())
    {
        m_messageReader->readHeader();
    }
    const TSessiondumpMessageHeader header = m_messageReader->header();
    // The packet's completeness was checked for its own length only; a message reaching beyond
    // it would be read from the next packet or past the file.
    if (header.endPosition > packetHeader.endPosition)
    {
        throw std::runtime_error("Sessiondump message runs past its packet");
    }
    if (header.kind == format::serverMessageKind)
    {
        const std::int64_t receiveTime = static_cast<std::int64_t>(packetHeader.timestamp);
        m_serverMessageProcessor->processMessage(receiveTime);
        // A message without a class in this client is read up to its opcode only; its rest is
        // skipped below.
        if (!m_messageReader->isAtEnd() && !m_messageReader->isAfterOpcode())
        {
            throw std::runtime_error("Sessiondump message was not consumed completely");
        }
    }
    m_messageReader->skipToEnd();
}

} // namespace quelm::sessiondump
