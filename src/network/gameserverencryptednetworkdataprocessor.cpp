#include "network/gameserverencryptednetworkdataprocessor.h"
#include "shared/exceptiontext.h"

#include "network/encryptednetworkpacketreader.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace quelm::network
{

TGameserverEncryptedNetworkDataProcessor::TGameserverEncryptedNetworkDataProcessor(
    std::shared_ptr<TEncryptedNetworkPacketReader> pPacketReader)
    : m_pPacketReader(std::move(pPacketReader))
{
    if (!m_pPacketReader)
    {
        throw std::invalid_argument("TGameserverEncryptedNetworkDataProcessor needs a packet reader");
    }
}

TGameserverEncryptedNetworkDataProcessor::~TGameserverEncryptedNetworkDataProcessor() = default;

void TGameserverEncryptedNetworkDataProcessor::process()
{
    // A frame's messages are dispatched while it is read; should one of their listeners end up
    // here again, the outer loop simply goes on with the next frame.
    if (m_Failed || m_Processing)
    {
        return;
    }
    m_Processing = true;
    try
    {
        processFrames();
    }
    catch (...)
    {
        fail(::shared::describeCurrentException());
    }
    m_Processing = false;
}

void TGameserverEncryptedNetworkDataProcessor::processFrames()
{
    while (!m_Failed)
    {
        if (!m_pPacketReader->isHeaderRead())
        {
            m_pPacketReader->readHeader();
        }
        if (!m_pPacketReader->isPacketComplete())
        {
            return;
        }
        m_pPacketReader->readPacket();
    }
}

void TGameserverEncryptedNetworkDataProcessor::setErrorHandler(TErrorHandler ErrorHandler)
{
    m_ErrorHandler = std::move(ErrorHandler);
}

bool TGameserverEncryptedNetworkDataProcessor::hasFailed() const
{
    return m_Failed;
}

QString TGameserverEncryptedNetworkDataProcessor::errorText() const
{
    return m_ErrorText;
}

void TGameserverEncryptedNetworkDataProcessor::fail(const QString& ErrorDescription)
{
    m_Failed = true;
    m_ErrorText = ErrorDescription;
    if (m_ErrorHandler)
    {
        m_ErrorHandler(m_ErrorText);
    }
}

} // namespace quelm::network
