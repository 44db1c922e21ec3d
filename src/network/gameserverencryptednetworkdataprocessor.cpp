#include "network/gameserverencryptednetworkdataprocessor.h"

#include "network/encryptednetworkpacketreader.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace quelm::network
{

TGameserverEncryptedNetworkDataProcessor::TGameserverEncryptedNetworkDataProcessor(
    std::shared_ptr<TEncryptedNetworkPacketReader> PacketReader)
    : m_packetReader(std::move(PacketReader))
{
    if (!m_packetReader)
    {
        throw std::invalid_argument("TGameserverEncryptedNetworkDataProcessor needs a packet reader");
    }
}

TGameserverEncryptedNetworkDataProcessor::~TGameserverEncryptedNetworkDataProcessor() = default;

void TGameserverEncryptedNetworkDataProcessor::process()
{
    // A frame's messages are dispatched while it is read; should one of their listeners end up
    // here again, the outer loop simply goes on with the next frame.
    if (m_failed || m_processing)
    {
        return;
    }
    m_processing = true;
    try
    {
        processFrames();
    }
    catch (const std::exception& exception)
    {
        fail(QString::fromUtf8(exception.what()));
    }
    catch (...)
    {
        fail(QStringLiteral("Unknown error while reading a frame"));
    }
    m_processing = false;
}

void TGameserverEncryptedNetworkDataProcessor::processFrames()
{
    while (!m_failed)
    {
        if (!m_packetReader->isHeaderRead())
        {
            m_packetReader->readHeader();
        }
        if (!m_packetReader->isPacketComplete())
        {
            return;
        }
        m_packetReader->readPacket();
    }
}

void TGameserverEncryptedNetworkDataProcessor::setErrorHandler(TErrorHandler ErrorHandler)
{
    m_errorHandler = std::move(ErrorHandler);
}

bool TGameserverEncryptedNetworkDataProcessor::hasFailed() const
{
    return m_failed;
}

QString TGameserverEncryptedNetworkDataProcessor::errorText() const
{
    return m_errorText;
}

void TGameserverEncryptedNetworkDataProcessor::fail(const QString& ErrorDescription)
{
    m_failed = true;
    m_errorText = ErrorDescription;
    if (m_errorHandler)
    {
        m_errorHandler(m_errorText);
    }
}

} // namespace quelm::network
