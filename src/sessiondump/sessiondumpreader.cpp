#include "sessiondump/sessiondumpreader.h"

#include "quelmshared/iodevicereader.h"
#include "sessiondump/sessiondumpfactory.h"
#include "sessiondump/sessiondumpmessagereader.h"
#include "sessiondump/sessiondumpmetadatareader.h"
#include "sessiondump/sessiondumppacketreader.h"

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpReader::TSessiondumpReader(std::shared_ptr<shared::TIODeviceReader> ioDeviceReader,
                                       std::shared_ptr<TSessiondumpFactory> factory)
    : m_ioDeviceReader(std::move(ioDeviceReader)), m_factory(std::move(factory))
{
    if (!m_ioDeviceReader || !m_factory)
    {
        throw std::invalid_argument("TSessiondumpReader needs a reader and a factory");
    }
    m_metadataReader = m_factory->createMetadataReader(m_ioDeviceReader);
    m_packetReader = m_factory->createPacketReader(m_ioDeviceReader);
    m_messageReader = m_factory->createMessageReader(m_ioDeviceReader);
}

TSessiondumpReader::~TSessiondumpReader() = default;

void TSessiondumpReader::open()
{
    if (m_state != ESessiondumpReaderState::Closed)
    {
        return;
    }
    if (m_ioDeviceReader->isOpen())
    {
        m_ioDeviceReader->close();
    }
    if (!m_ioDeviceReader->open(QIODevice::ReadOnly))
    {
        throw std::runtime_error("Sessiondump could not be opened");
    }
    // Reading starts again at the first byte, so a metadata reader dropped by close starts anew.
    if (!m_metadataReader)
    {
        m_metadataReader = m_factory->createMetadataReader(m_ioDeviceReader);
    }
    m_state = ESessiondumpReaderState::Opened;
}

void TSessiondumpReader::close()
{
    m_ioDeviceReader->close();
    m_state = ESessiondumpReaderState::Closed;
    m_metadataReader.reset();
}

bool TSessiondumpReader::isAtEnd() const
{
    return m_ioDeviceReader->position() >= m_ioDeviceReader->size() - 1;
}

ESessiondumpReaderState TSessiondumpReader::state() const
{
    return m_state;
}

TSessiondumpMetadata TSessiondumpReader::metadata()
{
    if (m_state == ESessiondumpReaderState::Closed)
    {
        open();
    }
    if (!m_metadataReader->isMetadataRead())
    {
        m_metadataReader->readMetadata();
    }
    if (m_metadataReader->isMetadataRead())
    {
        m_state = ESessiondumpReaderState::MetadataRead;
    }
    return m_metadataReader->metadata();
}

std::shared_ptr<TSessiondumpMetadataReader> TSessiondumpReader::metadataReader() const
{
    return m_metadataReader;
}

std::shared_ptr<TSessiondumpPacketReader> TSessiondumpReader::packetReader() const
{
    return m_packetReader;
}

std::shared_ptr<TSessiondumpMessageReader> TSessiondumpReader::messageReader() const
{
    return m_messageReader;
}

} // namespace quelm::sessiondump
