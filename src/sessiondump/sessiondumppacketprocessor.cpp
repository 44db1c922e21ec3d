#include "sessiondump/sessiondumppacketprocessor.h"

#include "sessiondump/sessiondumpformat.h"
#include "sessiondump/sessiondumpmessageprocessor.h"
#include "sessiondump/sessiondumppacketreader.h"

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpPacketProcessor::TSessiondumpPacketProcessor(
    std::shared_ptr<TSessiondumpPacketReader> packetReader,
    std::shared_ptr<TSessiondumpMessageProcessor> messageProcessor)
    : m_packetReader(std::move(packetReader)), m_messageProcessor(std::move(messageProcessor))
{
    if (!m_packetReader || !m_messageProcessor)
    {
        throw std::invalid_argument(
            "TSessiondumpPacketProcessor needs a packet reader and a message processor");
    }
}

TSessiondumpPacketProcessor::~TSessiondumpPacketProcessor() = default;

void TSessiondumpPacketProcessor::processPacket()
{
    if (!m_packetReader->isHeaderRead())
    {
        throw std::runtime_error("Packet header has not been read yet");
    }
    // Messages of a packet cut off by the end of the file would be read past it.
    if (!m_packetReader->isPacketComplete())
    {
        throw std::runtime_error("Sessiondump packet is incomplete");
    }
    m_currentPacketHeader = m_packetReader->header();
    // Every message moves the stream forward by at least its header and opcode and never past
    // the packet's end, so this ends.
    while (!m_packetReader->isAtEnd())
    {
        // A message header with its opcode must fit before the packet's end; reading it across
        // would take bytes of the next packet, or fail at the end of the file.
        if (m_packetReader->bytesLeftInPacket() < format::messageHeaderSize + 1)
        {
            throw std::runtime_error("Sessiondump message runs past its packet");
        }
        m_messageProcessor->processMessage(m_currentPacketHeader);
    }
    m_packetReader->skipToEnd();
}

bool TSessiondumpPacketProcessor::isPacketAvailable()
{
    if (m_packetReader->isPacketComplete())
    {
        return true;
    }
    if (!m_packetReader->isHeaderRead())
    {
        m_packetReader->readHeader();
        return m_packetReader->isPacketComplete();
    }
    return false;
}

bool TSessiondumpPacketProcessor::isInsidePacket() const
{
    return !m_packetReader->isAtEnd();
}

TSessiondumpPacketHeader TSessiondumpPacketProcessor::nextPacketHeader() const
{
    if (!m_packetReader->isHeaderRead())
    {
        throw std::runtime_error("Next packet header has not been read");
    }
    return m_packetReader->header();
}

TSessiondumpPacketHeader TSessiondumpPacketProcessor::lastPacketHeader() const
{
    return m_currentPacketHeader;
}

} // namespace quelm::sessiondump
