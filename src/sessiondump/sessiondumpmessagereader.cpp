#include "sessiondump/sessiondumpmessagereader.h"

#include "quelmshared/iodevicereader.h"
#include "sessiondump/sessiondumpformat.h"

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpMessageReader::TSessiondumpMessageReader(std::shared_ptr<shared::TIODeviceReader> ioDeviceReader)
    : m_ioDeviceReader(std::move(ioDeviceReader))
{
    if (!m_ioDeviceReader)
    {
        throw std::invalid_argument("TSessiondumpMessageReader needs a reader");
    }
}

TSessiondumpMessageReader::~TSessiondumpMessageReader() = default;

bool TSessiondumpMessageReader::isHeaderRead() const
{
    return m_header.headerRead;
}

void TSessiondumpMessageReader::readHeader()
{
    if (m_header.headerRead)
    {
        return;
    }
    TSessiondumpMessageHeader header;
    header.kind = m_ioDeviceReader->readU8();
    if (header.kind != format::clientMessageKind && header.kind != format::serverMessageKind)
    {
        throw std::runtime_error("Invalid magic bytes in message header");
    }
    header.length = m_ioDeviceReader->readU16();
    // Every message starts with its opcode; an empty one would have its opcode read from
    // whatever follows it.
    if (header.length == 0)
    {
        throw std::runtime_error("Invalid length in message header");
    }
    header.startPosition = static_cast<std::uint32_t>(m_ioDeviceReader->position());
    header.endPosition = header.startPosition + header.length;
    header.opcode = m_ioDeviceReader->readU8();
    m_ioDeviceReader->seek(header.startPosition);
    header.headerRead = true;
    m_header = header;
}

TSessiondumpMessageHeader TSessiondumpMessageReader::header() const
{
    return m_header;
}

void TSessiondumpMessageReader::skipToEnd()
{
    if (m_header.headerRead && !m_ioDeviceReader->seek(m_header.endPosition))
    {
        throw std::runtime_error("Sessiondump message ends outside the file");
    }
    m_header = TSessiondumpMessageHeader();
}

bool TSessiondumpMessageReader::isAtStart() const
{
    return m_ioDeviceReader->position() == m_header.startPosition;
}

bool TSessiondumpMessageReader::isAtEnd() const
{
    return m_ioDeviceReader->position() == m_header.endPosition;
}

bool TSessiondumpMessageReader::isAfterOpcode() const
{
    return m_ioDeviceReader->position() == static_cast<qint64>(m_header.startPosition) + 1;
}

} // namespace quelm::sessiondump
