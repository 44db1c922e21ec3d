/*
 * Drives one recording through its reader and packet processor. startProcessingOfSessiondump opens
 * the device and reads the metadata, and processUntil then hands packets one at a time to the
 * packet processor while their timestamps are due. Both startProcessingOfSessiondump and metadata
 * refresh the cached m_Metadata, and packet availability depends on the reader's metadata reader,
 * so the metadata has to be read first.
 */
#include "sessiondump/sessiondumpprocessor.h"

#include "sessiondump/sessiondumpmetadatareader.h"
#include "sessiondump/sessiondumppacketprocessor.h"
#include "sessiondump/sessiondumpreader.h"

#include <QtCore/QDebug>
#include <QtCore/QLocale>

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpProcessor::TSessiondumpProcessor(std::shared_ptr<TSessiondumpReader> pSessiondumpReader,
                                             std::shared_ptr<TSessiondumpPacketProcessor> pPacketProcessor)
    : m_pSessiondumpReader(std::move(pSessiondumpReader)), m_pPacketProcessor(std::move(pPacketProcessor))
{
    // Both collaborators are dereferenced without checks everywhere else, so a null one is refused
    // here.
    if (!m_pSessiondumpReader || !m_pPacketProcessor)
    {
        throw std::invalid_argument(
            "TSessiondumpProcessor needs a sessiondump reader and a packet processor");
    }
}

TSessiondumpProcessor::~TSessiondumpProcessor() = default;

void TSessiondumpProcessor::startProcessingOfSessiondump()
{
    // A second call neither reopens nor rereads, since open and metadata both skip work already
    // done.
    m_pSessiondumpReader->open();
    m_Metadata = m_pSessiondumpReader->metadata();
    // Without its metadata a recording would replay nothing, silently; say why instead.
    if (!m_Metadata.metadataRead)
    {
        throw std::runtime_error("Metadata of sessiondump is missing or incomplete");
    }
    qDebug().noquote() << QStringLiteral("Sessiondump read:\nWorldName: %1\nTimestamp:%2\nHeader length:%3")
                              .arg(m_Metadata.worldName,
                                   m_Metadata.startTime.toString(QLocale::system().dateFormat()),
                                   QString::number(m_Metadata.metadataLength));
}

bool TSessiondumpProcessor::isAtEnd() const
{
    return m_pSessiondumpReader->isAtEnd();
}

void TSessiondumpProcessor::processUntil(std::uint64_t Time)
{
    // With packets at 100, 200 and 300 and a Time of 250, the first two are processed and 300
    // stays the next header; a timestamp equal to Time counts as due.
    while (hasMorePackets() && nextPacketHeader().timestamp <= Time)
    {
        processPacket();
    }
}

void TSessiondumpProcessor::processPacket()
{
    m_pPacketProcessor->processPacket();
}

bool TSessiondumpProcessor::hasMorePackets()
{
    const auto metadataReader = m_pSessiondumpReader->metadataReader();
    // This is false after close, which drops the metadata reader, and before the metadata is read;
    // the short-circuit then keeps the packet processor from being asked about packets.
    return metadataReader && metadataReader->isMetadataRead() && !m_pSessiondumpReader->isAtEnd() &&
           m_pPacketProcessor->isPacketAvailable();
}

TSessiondumpPacketHeader TSessiondumpProcessor::nextPacketHeader() const
{
    return m_pPacketProcessor->nextPacketHeader();
}

TSessiondumpPacketHeader TSessiondumpProcessor::lastPacketHeader() const
{
    return m_pPacketProcessor->lastPacketHeader();
}

TSessiondumpMetadata TSessiondumpProcessor::metadata()
{
    m_Metadata = m_pSessiondumpReader->metadata();
    return m_Metadata;
}

} // namespace quelm::sessiondump
