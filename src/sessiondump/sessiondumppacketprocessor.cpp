#include "sessiondump/sessiondumppacketprocessor.h"
#include "shared/malformedinputexception.h"

#include "sessiondump/sessiondumpformat.h"
#include "sessiondump/sessiondumpmessageprocessor.h"
#include "sessiondump/sessiondumppacketreader.h"

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpPacketProcessor::TSessiondumpPacketProcessor(
    std::shared_ptr<TSessiondumpPacketReader> pPacketReader,
    std::shared_ptr<TSessiondumpMessageProcessor> pMessageProcessor)
    : m_pPacketReader(std::move(pPacketReader)), m_pMessageProcessor(std::move(pMessageProcessor))
{
    if (!m_pPacketReader || !m_pMessageProcessor)
    {
        throw std::invalid_argument(
            "TSessiondumpPacketProcessor needs a packet reader and a message processor");
    }
}

TSessiondumpPacketProcessor::~TSessiondumpPacketProcessor() = default;

void TSessiondumpPacketProcessor::processPacket()
{
    if (!m_pPacketReader->isHeaderRead())
    {
        throw std::runtime_error("Packet header has not been read yet");
    }
    // Messages of a packet cut off by the end of the file would be read past it.
    if (!m_pPacketReader->isPacketComplete())
    {
        throw ::shared::TMalformedInputException("Sessiondump packet is incomplete");
    }
    m_CurrentPacketHeader = m_pPacketReader->header();
    // Every message moves the stream forward by at least its header and opcode and never past
    // the packet's end, so this ends.
    while (!m_pPacketReader->isAtEnd())
    {
        // A message header with its opcode must fit before the packet's end; reading it across
        // would take bytes of the next packet, or fail at the end of the file.
        if (m_pPacketReader->bytesLeftInPacket() < format::messageHeaderSize + 1)
        {
            throw ::shared::TMalformedInputException("Sessiondump message runs past its packet");
        }
        m_pMessageProcessor->processMessage(m_CurrentPacketHeader);
    }
    m_pPacketReader->skipToEnd();
}

bool TSessiondumpPacketProcessor::isPacketAvailable()
{
    if (m_pPacketReader->isPacketComplete())
    {
        return true;
    }
    if (!m_pPacketReader->isHeaderRead())
    {
        m_pPacketReader->readHeader();
        return m_pPacketReader->isPacketComplete();
    }
    return false;
}

bool TSessiondumpPacketProcessor::isInsidePacket() const
{
    return !m_pPacketReader->isAtEnd();
}

TSessiondumpPacketHeader TSessiondumpPacketProcessor::nextPacketHeader() const
{
    if (!m_pPacketReader->isHeaderRead())
    {
        throw std::runtime_error("Next packet header has not been read");
    }
    return m_pPacketReader->header();
}

TSessiondumpPacketHeader TSessiondumpPacketProcessor::lastPacketHeader() const
{
    return m_CurrentPacketHeader;
}

} // namespace quelm::sessiondump
