#include "sessiondump/sessiondumppacketreader.h"
#include "shared/malformedinputexception.h"

#include "quelmshared/iodevicereader.h"
#include "sessiondump/sessiondumpformat.h"

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpPacketReader::TSessiondumpPacketReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader)
    : m_pIoDeviceReader(std::move(pIoDeviceReader))
{
    if (!m_pIoDeviceReader)
    {
        throw std::invalid_argument("TSessiondumpPacketReader needs a reader");
    }
}

TSessiondumpPacketReader::~TSessiondumpPacketReader() = default;

bool TSessiondumpPacketReader::isHeaderRead() const
{
    return m_Header.headerRead;
}

void TSessiondumpPacketReader::readHeader()
{
    if (m_Header.headerRead || !m_pIoDeviceReader->hasBytesAvailable(format::packetHeaderSize))
    {
        return;
    }
    if (m_pIoDeviceReader->readU8() != format::packetMagic)
    {
        throw ::shared::TMalformedInputException("Magic byte of sessiondump packet is invalid");
    }
    TSessiondumpPacketHeader header;
    header.length = m_pIoDeviceReader->readU16();
    // A length that does not even cover the type and the timestamp would put the packet's end
    // before its body; such a packet could never be complete.
    if (header.length < format::packetLengthOverhead)
    {
        throw ::shared::TMalformedInputException("Packet length of sessiondump packet is invalid");
    }
    header.endPosition = static_cast<std::uint32_t>(m_pIoDeviceReader->position() + header.length);
    header.type = m_pIoDeviceReader->readU8();
    if (header.type < format::packetTypeMinimum || header.type > format::packetTypeMaximum)
    {
        throw ::shared::TMalformedInputException("Packet type of sessiondump packet is invalid");
    }
    header.timestamp = m_pIoDeviceReader->readU32();
    header.bodyStartPosition = static_cast<std::uint32_t>(m_pIoDeviceReader->position());
    header.remainingBodyBytes = static_cast<std::uint16_t>(header.endPosition - header.bodyStartPosition);
    header.headerRead = true;
    m_Header = header;
}

TSessiondumpPacketHeader TSessiondumpPacketReader::header() const
{
    return m_Header;
}

void TSessiondumpPacketReader::skipToEnd()
{
    // Without a header there is no end to go to; seeking to the default 0 would replay the file.
    if (m_Header.headerRead && !m_pIoDeviceReader->seek(m_Header.endPosition))
    {
        throw ::shared::TMalformedInputException("Sessiondump packet ends outside the file");
    }
    m_Header = TSessiondumpPacketHeader();
}

bool TSessiondumpPacketReader::isAtEnd() const
{
    // At or past, so that no caller can loop forever on a position that jumped over the end.
    return m_pIoDeviceReader->position() >= m_Header.endPosition;
}

bool TSessiondumpPacketReader::isPacketComplete() const
{
    return m_Header.headerRead && m_pIoDeviceReader->position() == m_Header.bodyStartPosition &&
           m_pIoDeviceReader->hasBytesAvailable(m_Header.remainingBodyBytes);
}

qint64 TSessiondumpPacketReader::bytesLeftInPacket() const
{
    return static_cast<qint64>(m_Header.endPosition) - m_pIoDeviceReader->position();
}

} // namespace quelm::sessiondump
