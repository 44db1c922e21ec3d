#include "sessiondump/sessiondumpmessageprocessor.h"
#include "shared/malformedinputexception.h"

#include "protocol/protocolservermessageprocessor.h"
#include "sessiondump/sessiondumpformat.h"
#include "sessiondump/sessiondumpmessagereader.h"
#include "sessiondump/sessiondumppacketheader.h"

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpMessageProcessor::TSessiondumpMessageProcessor(
    std::shared_ptr<TSessiondumpMessageReader> pMessageReader,
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> pServerMessageProcessor)
    : m_pMessageReader(std::move(pMessageReader)),
      m_pServerMessageProcessor(std::move(pServerMessageProcessor))
{
    if (!m_pMessageReader || !m_pServerMessageProcessor)
    {
        throw std::invalid_argument(
            "TSessiondumpMessageProcessor needs a message reader and a server message processor");
    }
}

TSessiondumpMessageProcessor::~TSessiondumpMessageProcessor() = default;

void TSessiondumpMessageProcessor::processMessage(const TSessiondumpPacketHeader& PacketHeader)
{
    if (!m_pMessageReader->isHeaderRead())
    {
        m_pMessageReader->readHeader();
    }
    const TSessiondumpMessageHeader header = m_pMessageReader->header();
    // The packet's completeness was checked for its own length only; a message reaching beyond
    // it would be read from the next packet or past the file.
    if (header.endPosition > PacketHeader.endPosition)
    {
        throw ::shared::TMalformedInputException("Sessiondump message runs past its packet");
    }
    if (header.kind == format::serverMessageKind)
    {
        const std::int64_t receiveTime = static_cast<std::int64_t>(PacketHeader.timestamp);
        // A message shorter than its fields must fail inside itself, before its envelope is
        // dispatched, instead of reading on into the next message.
        m_pMessageReader->limitReadingToMessage();
        try
        {
            m_pServerMessageProcessor->processMessage(receiveTime);
        }
        catch (...)
        {
            m_pMessageReader->liftReadLimit();
            throw;
        }
        m_pMessageReader->liftReadLimit();
        // A message without a class in this client is read up to its opcode only; its rest is
        // skipped below.
        if (!m_pMessageReader->isAtEnd() && !m_pMessageReader->isAfterOpcode())
        {
            throw ::shared::TMalformedInputException("Sessiondump message was not consumed completely");
        }
    }
    m_pMessageReader->skipToEnd();
}

} // namespace quelm::sessiondump
