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

TSessiondumpProcessor::TSessiondumpProcessor(std::shared_ptr<TSessiondumpReader> sessiondumpReader,
                                             std::shared_ptr<TSessiondumpPacketProcessor> packetProcessor)
    : m_sessiondumpReader(std::move(sessiondumpReader)), m_packetProcessor(std::move(packetProcessor))
{
    if (!m_sessiondumpReader || !m_packetProcessor)
    {
        throw std::invalid_argument(
            "TSessiondumpProcessor needs a sessiondump reader and a packet processor");
    }
}

TSessiondumpProcessor::~TSessiondumpProcessor() = default;

void TSessiondumpProcessor::startProcessingOfSessiondump()
{
    m_sessiondumpReader->open();
    m_metadata = m_sessiondumpReader->metadata();
    // Without its metadata a recording would replay nothing, silently; say why instead.
    if (!m_metadata.metadataRead)
    {
        throw std::runtime_error("Metadata of sessiondump is missing or incomplete");
    }
    qDebug().noquote() << QStringLiteral("Sessiondump read:\nWorldName: %1\nTimestamp:%2\nHeader length:%3")
                              .arg(m_metadata.worldName,
                                   m_metadata.startTime.toString(QLocale::system().dateFormat()),
                                   QString::number(m_metadata.metadataLength));
}

bool TSessiondumpProcessor::isAtEnd() const
{
    return m_sessiondumpReader->isAtEnd();
}

void TSessiondumpProcessor::processUntil(std::uint64_t time)
{
    while (hasMorePackets() && nextPacketHeader().timestamp <= time)
    {
        processPacket();
    }
}

void TSessiondumpProcessor::processPacket()
{
    m_packetProcessor->processPacket();
}

bool TSessiondumpProcessor::hasMorePackets()
{
    const auto metadataReader = m_sessiondumpReader->metadataReader();
    return metadataReader && metadataReader->isMetadataRead() && !m_sessiondumpReader->isAtEnd() &&
           m_packetProcessor->isPacketAvailable();
}

TSessiondumpPacketHeader TSessiondumpProcessor::nextPacketHeader() const
{
    return m_packetProcessor->nextPacketHeader();
}

TSessiondumpPacketHeader TSessiondumpProcessor::lastPacketHeader() const
{
    return m_packetProcessor->lastPacketHeader();
}

TSessiondumpMetadata TSessiondumpProcessor::metadata()
{
    m_metadata = m_sessiondumpReader->metadata();
    return m_metadata;
}

} // namespace quelm::sessiondump
