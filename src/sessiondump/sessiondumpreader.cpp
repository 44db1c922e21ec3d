/*
 * Opens a recording's device read-only and reads its metadata through the states Closed, Opened
 * and MetadataRead. It also hands out the metadata, packet and message readers that the factory
 * built over the same device reader. open and metadata move the state forward. close sets it back
 * to Closed and drops only the metadata reader, which open rebuilds, so after a reopen the header
 * is read again from the first byte.
 */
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

TSessiondumpReader::TSessiondumpReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader,
                                       std::shared_ptr<TSessiondumpFactory> pFactory)
    : m_pIoDeviceReader(std::move(pIoDeviceReader)), m_pFactory(std::move(pFactory))
{
    if (!m_pIoDeviceReader || !m_pFactory)
    {
        throw std::invalid_argument("TSessiondumpReader needs a reader and a factory");
    }
    // All three readers get the same device reader and so share its read position.
    m_pMetadataReader = m_pFactory->createMetadataReader(m_pIoDeviceReader);
    m_pPacketReader = m_pFactory->createPacketReader(m_pIoDeviceReader);
    m_pMessageReader = m_pFactory->createMessageReader(m_pIoDeviceReader);
}

TSessiondumpReader::~TSessiondumpReader() = default;

void TSessiondumpReader::open()
{
    // Any state other than Closed returns at once, so repeated starts never reset the read
    // position.
    if (m_State != ESessiondumpReaderState::Closed)
    {
        return;
    }
    if (m_pIoDeviceReader->isOpen())
    {
        m_pIoDeviceReader->close();
    }
    if (!m_pIoDeviceReader->open(QIODevice::ReadOnly))
    {
        throw std::runtime_error("Sessiondump could not be opened");
    }
    // Reading starts again at the first byte, so a metadata reader dropped by close starts anew.
    if (!m_pMetadataReader)
    {
        m_pMetadataReader = m_pFactory->createMetadataReader(m_pIoDeviceReader);
    }
    m_State = ESessiondumpReaderState::Opened;
}

void TSessiondumpReader::close()
{
    m_pIoDeviceReader->close();
    m_State = ESessiondumpReaderState::Closed;
    m_pMetadataReader.reset();
}

bool TSessiondumpReader::isAtEnd() const
{
    // Comparing with size minus one means that with 100 bytes, position 99 already counts as the
    // end; an empty device has size 0, so position 0 counts as the end too.
    return m_pIoDeviceReader->position() >= m_pIoDeviceReader->size() - 1;
}

ESessiondumpReaderState TSessiondumpReader::state() const
{
    return m_State;
}

TSessiondumpMetadata TSessiondumpReader::metadata()
{
    if (m_State == ESessiondumpReaderState::Closed)
    {
        open();
    }
    if (!m_pMetadataReader->isMetadataRead())
    {
        m_pMetadataReader->readMetadata();
    }
    // The state advances only when the read succeeded; a failed read leaves it Opened and returns
    // whatever metadata the reader holds, so callers must check its flag.
    if (m_pMetadataReader->isMetadataRead())
    {
        m_State = ESessiondumpReaderState::MetadataRead;
    }
    return m_pMetadataReader->metadata();
}

std::shared_ptr<TSessiondumpMetadataReader> TSessiondumpReader::metadataReader() const
{
    return m_pMetadataReader;
}

std::shared_ptr<TSessiondumpPacketReader> TSessiondumpReader::packetReader() const
{
    return m_pPacketReader;
}

std::shared_ptr<TSessiondumpMessageReader> TSessiondumpReader::messageReader() const
{
    return m_pMessageReader;
}

} // namespace quelm::sessiondump
