/*
 * Reads the kind and length of the next recorded message, records its start and end positions, and
 * peeks at its opcode, seeking back so the message is later read from its opcode onward. The
 * header is held until skipToEnd seeks to the message's end and forgets it; readHeader does
 * nothing while a header is held. The position checks compare the shared stream's position with
 * the held header, and the read limit stops reads on the shared stream at the message's end.
 */
#include "sessiondump/sessiondumpmessagereader.h"
#include "shared/malformedinputexception.h"

#include "quelmshared/iodevicereader.h"
#include "sessiondump/sessiondumpformat.h"

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpMessageReader::TSessiondumpMessageReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader)
    : m_pIoDeviceReader(std::move(pIoDeviceReader))
{
    if (!m_pIoDeviceReader)
    {
        throw std::invalid_argument("TSessiondumpMessageReader needs a reader");
    }
}

TSessiondumpMessageReader::~TSessiondumpMessageReader() = default;

bool TSessiondumpMessageReader::isHeaderRead() const
{
    return m_Header.headerRead;
}

void TSessiondumpMessageReader::readHeader()
{
    if (m_Header.headerRead)
    {
        return;
    }
    // Filled in a local and stored only at the end, so a malformed header leaves no header held.
    TSessiondumpMessageHeader header;
    header.kind = m_pIoDeviceReader->readU8();
    if (header.kind != format::clientMessageKind && header.kind != format::serverMessageKind)
    {
        throw ::shared::TMalformedInputException("Invalid magic bytes in message header");
    }
    header.length = m_pIoDeviceReader->readU16();
    // Every message starts with its opcode; an empty one would have its opcode read from
    // whatever follows it.
    if (header.length == 0)
    {
        throw ::shared::TMalformedInputException("Invalid length in message header");
    }
    header.startPosition = static_cast<std::uint32_t>(m_pIoDeviceReader->position());
    // Example: startPosition 100 and length 6 give endPosition 106, with the opcode at 100 and the
    // last byte at 105.
    header.endPosition = header.startPosition + header.length;
    header.opcode = m_pIoDeviceReader->readU8();
    // Seeking back puts the opcode in front of whoever consumes the message; isAfterOpcode then
    // tests for startPosition + 1.
    m_pIoDeviceReader->seek(header.startPosition);
    header.headerRead = true;
    m_Header = header;
}

TSessiondumpMessageHeader TSessiondumpMessageReader::header() const
{
    return m_Header;
}

void TSessiondumpMessageReader::limitReadingToMessage()
{
    m_pIoDeviceReader->setReadLimit(m_Header.endPosition);
}

void TSessiondumpMessageReader::liftReadLimit()
{
    m_pIoDeviceReader->clearReadLimit();
}

void TSessiondumpMessageReader::skipToEnd()
{
    // Any limit from limitReadingToMessage is cleared first, so a message whose processing threw
    // or stopped early leaves none behind.
    m_pIoDeviceReader->clearReadLimit();
    if (m_Header.headerRead && !m_pIoDeviceReader->seek(m_Header.endPosition))
    {
        throw ::shared::TMalformedInputException("Sessiondump message ends outside the file");
    }
    // A fresh default header has headerRead false, so the next readHeader reads the following
    // message.
    m_Header = TSessiondumpMessageHeader();
}

bool TSessiondumpMessageReader::isAtStart() const
{
    return m_pIoDeviceReader->position() == m_Header.startPosition;
}

bool TSessiondumpMessageReader::isAtEnd() const
{
    return m_pIoDeviceReader->position() == m_Header.endPosition;
}

bool TSessiondumpMessageReader::isAfterOpcode() const
{
    // Added in 64 bits so that a start of the largest u32 cannot wrap; with start 100 this is true
    // only at 101, after the opcode alone was read.
    return m_pIoDeviceReader->position() == static_cast<qint64>(m_Header.startPosition) + 1;
}

} // namespace quelm::sessiondump
