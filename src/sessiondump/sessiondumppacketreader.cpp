#include "sessiondump/sessiondumppacketreader.h"

#include "quelmshared/iodevicereader.h"
#include "sessiondump/sessiondumpformat.h"

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpPacketReader::TSessiondumpPacketReader(std::shared_ptr<shared::TIODeviceReader> ioDeviceReader)
    : m_ioDeviceReader(std::move(ioDeviceReader))
{
    if (!m_ioDeviceReader)
    {
        throw std::invalid_argument("TSessiondumpPacketReader needs a reader");
    }
}

TSessiondumpPacketReader::~TSessiondumpPacketReader() = default;

bool TSessiondumpPacketReader::isHeaderRead() const
{
    return m_header.headerRead;
}

void TSessiondumpPacketReader::readHeader()
{
    if (m_header.headerRead || !m_ioDeviceReader->hasBytesAvailable(format::packetHeaderSize))
    {
        return;
    }
    if (m_ioDeviceReader->readU8() != format::packetMagic)
    {
        throw std::runtime_error("Magic byte of sessiondump packet is invalid");
    }
    TSessiondumpPacketHeader header;
    header.length = m_ioDeviceReader->readU16();
    // A length that does not even cover the type and the timestamp would put the packet's end
    // before its body; such a packet could never be complete.
    if (header.length < format::packetLengthOverhead)
    {
        throw std::runtime_error("Packet length of sessiondump packet is invalid");
    }
    header.endPosition = static_cast<std::uint32_t>(m_ioDeviceReader->position() + header.length);
    header.type = m_ioDeviceReader->readU8();
    if (header.type < format::packetTypeMinimum || header.type > format::packetTypeMaximum)
    {
        throw std::runtime_error("Packet type of sessiondump packet is invalid");
    }
    header.timestamp = m_ioDeviceReader->readU32();
    header.bodyStartPosition = static_cast<std::uint32_t>(m_ioDeviceReader->position());
    header.remainingBodyBytes = static_cast<std::uint16_t>(header.endPosition - header.bodyStartPosition);
    header.headerRead = true;
    m_header = header;
}

TSessiondumpPacketHeader TSessiondumpPacketReader::header() const
{
    return m_header;
}

void TSessiondumpPacketReader::skipToEnd()
{
    // Without a header there is no end to go to; seeking to the default 0 would replay the file.
    if (m_header.headerRead && !m_ioDeviceReader->seek(m_header.endPosition))
    {
        throw std::runtime_error("Sessiondump packet ends outside the file");
    }
    m_header = TSessiondumpPacketHeader();
}

bool TSessiondumpPacketReader::isAtEnd() const
{
    // At or past, so that no caller can loop forever on a position that jumped over the end.
    return m_ioDeviceReader->position() >= m_header.endPosition;
}

bool TSessiondumpPacketReader::isPacketComplete() const
{
    return m_header.headerRead && m_ioDeviceReader->position() == m_header.bodyStartPosition &&
           m_ioDeviceReader->hasBytesAvailable(m_header.remainingBodyBytes);
}

qint64 TSessiondumpPacketReader::bytesLeftInPacket() const
{
    return static_cast<qint64>(m_header.endPosition) - m_ioDeviceReader->position();
}

} // namespace quelm::sessiondump
