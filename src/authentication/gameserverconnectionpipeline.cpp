/*
 * Builds, in the constructor, the two chains that carry one session's bytes. Incoming frames are
 * read from the socket by the packet reader into an in-memory stream, which the raw message
 * processor hands through the server processor to the queue. Client messages leave the queue
 * through the client translator into a second stream, which the packet writer frames onto the
 * socket. Both the socket's readyRead and processIncomingFrames drive the same network data
 * processor, and the destructor cuts the two Qt connections the constructor made.
 */
#include "authentication/gameserverconnectionpipeline.h"

#include "authentication/authenticationandencryptioninfo.h"
#include "network/encryptednetworkpacketreader.h"
#include "network/encryptednetworkpacketwriter.h"
#include "network/framearrivaltimes.h"
#include "network/gameserverencryptedconnection.h"
#include "network/gameserverencryptednetworkdataprocessor.h"
#include "network/rawmessageprocessor.h"
#include "network/unencryptedrawmessagestream.h"
#include "protocol/protobufclientmessagetranslator.h"
#include "protocol/protobufobjectpositionhelper.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolclientmessageprocessor.h"
#include "protocol/protocolmessagequeue.h"
#include "protocol/protocolreader.h"
#include "protocol/protocolservermessageprocessor.h"
#include "protocol/protocolwriter.h"
#include "quelmshared/iodevicereader.h"
#include "quelmshared/iodevicewriter.h"
#include "shared/hashhelper.h"
#include "shared/iclockservice.h"

#include <QtNetwork/QTcpSocket>

#include <stdexcept>
#include <utility>

namespace quelm::authentication
{

TGameserverConnectionPipeline::TGameserverConnectionPipeline(
    std::shared_ptr<network::TGameserverEncryptedConnection> pConnection,
    std::shared_ptr<TAuthenticationAndEncryptionInfo> Info,
    std::shared_ptr<protocol::TProtocolMessageQueue> pQueue, std::shared_ptr<::shared::IClockService> pClock,
    const appearances::TSpecialAppearancesForProtocolParsing& SpecialAppearancesForProtocolParsing)
    : m_pConnection(std::move(pConnection))
{
    // Checks the moved member, not the moved-from parameter. A missing dependency throws
    // std::invalid_argument here, at construction, instead of causing a null dereference later;
    // the special appearances arrive by reference and need no check.
    if (!m_pConnection || !Info || !pQueue || !pClock)
    {
        throw std::invalid_argument(
            "TGameserverConnectionPipeline needs a connection, an info, a queue and a clock");
    }
    // The one socket backs both socketReader and socketWriter, so both directions share the
    // connection's byte order and lifetime.
    const std::shared_ptr<QTcpSocket> socket = m_pConnection->socket();

    // Incoming: socket -> frames -> incoming stream -> server translator -> queue.
    m_pIncomingStream = std::make_shared<network::TUnencryptedRawMessageStream>();
    // socketReader takes raw frames off the socket, while streamReader reads the messages the
    // packet reader has written into m_pIncomingStream.
    auto socketReader = std::make_shared<quelm::shared::TIODeviceReader>(socket, QDataStream::LittleEndian);
    auto streamReader =
        std::make_shared<quelm::shared::TIODeviceReader>(m_pIncomingStream, QDataStream::LittleEndian);
    // The packet reader and writer get the same hash helper instance and the same info.
    m_pHashHelper = std::make_shared<::shared::THashHelper>();
    m_pPacketReader = std::make_shared<network::TEncryptedNetworkPacketReader>(socketReader, m_pHashHelper,
                                                                               Info, m_pIncomingStream);
    m_pServerTranslator = std::make_shared<protocol::TProtobufServerMessageTranslator>(
        SpecialAppearancesForProtocolParsing, std::make_shared<protocol::TProtocolReader>(streamReader));
    m_pServerMessageProcessor =
        std::make_shared<protocol::TProtocolServerMessageProcessor>(m_pServerTranslator, pQueue, true);
    m_pRawMessageProcessor =
        std::make_shared<network::TRawMessageProcessor>(m_pIncomingStream, m_pServerMessageProcessor, pClock);

    // Outgoing: queue -> client translator -> outgoing stream -> one frame per message -> socket.
    auto socketWriter = std::make_shared<quelm::shared::TIODeviceWriter>(socket, QDataStream::LittleEndian);
    // A second, separate stream for outgoing messages, so incoming and outgoing bytes never mix in
    // one buffer.
    m_pOutgoingStream = std::make_shared<network::TUnencryptedRawMessageStream>();
    auto streamWriter =
        std::make_shared<quelm::shared::TIODeviceWriter>(m_pOutgoingStream, QDataStream::LittleEndian);
    m_pClientTranslator = std::make_shared<protocol::TProtobufClientMessageTranslator>(
        std::make_shared<protocol::TProtobufObjectPositionHelper>(),
        std::make_shared<protocol::TProtocolWriter>(streamWriter), Info->rsaHelper());
    m_pPacketWriter = std::make_shared<network::TEncryptedNetworkPacketWriter>(socketWriter, m_pHashHelper,
                                                                               Info, m_pOutgoingStream);
    m_pClientMessageProcessor = std::make_shared<protocol::TProtocolClientMessageProcessor>(
        m_pClientTranslator, pQueue, m_pPacketWriter);

    m_pNetworkDataProcessor =
        std::make_shared<network::TGameserverEncryptedNetworkDataProcessor>(m_pPacketReader);
    // Once the connection is destroyed, the waiting-bytes callback reports 0 instead of touching a
    // dangling object.
    const std::weak_ptr<network::TGameserverEncryptedConnection> arrivingConnection = m_pConnection;
    m_pNetworkDataProcessor->setArrivalTracking(std::make_shared<network::TFrameArrivalTimes>(pClock),
                                                [arrivingConnection]() -> qint64
                                                {
                                                    const auto connection = arrivingConnection.lock();
                                                    return connection ? connection->bytesWaitingInSystem()
                                                                      : 0;
                                                });
    // The raw message processor asks the data processor for the current frame's arrival time. It
    // gets std::nullopt once that processor is gone.
    const std::weak_ptr<network::TGameserverEncryptedNetworkDataProcessor> arrivalSource =
        m_pNetworkDataProcessor;
    m_pRawMessageProcessor->setReceiveTimeSource(
        [arrivalSource]() -> std::optional<std::int64_t>
        {
            const auto processor = arrivalSource.lock();
            return processor ? processor->currentFrameArrival() : std::nullopt;
        });

    // Failures end the connection; the handlers hold the connection weakly, because the pipeline
    // must not keep it alive past its session.
    std::weak_ptr<network::TGameserverEncryptedConnection> weakConnection = m_pConnection;
    // Does nothing if the connection no longer exists, so a late error from any stage cannot
    // revive or crash it.
    auto endConnection = [weakConnection](const QString& ErrorDescription)
    {
        if (const auto connection = weakConnection.lock())
        {
            connection->abortWithConnectionError(ErrorDescription);
        }
    };
    m_pNetworkDataProcessor->setErrorHandler(endConnection);
    // The server processor reports std::string errors; they are converted so every stage ends the
    // connection through the same handler.
    m_pServerMessageProcessor->setErrorHandler([endConnection](const std::string& ErrorText)
                                               { endConnection(QString::fromStdString(ErrorText)); });
    // The connection is the context object, so Qt drops this link if the connection dies first.
    // DirectConnection runs endConnection immediately in the emitting thread. The handle is kept
    // for the destructor.
    m_QueueErrorConnection = QObject::connect(pQueue.get(), &protocol::TProtocolMessageQueue::connectionError,
                                              m_pConnection.get(), endConnection, Qt::DirectConnection);

    const std::weak_ptr<network::TGameserverEncryptedNetworkDataProcessor> weakProcessor =
        m_pNetworkDataProcessor;
    // Each readyRead processes frames at once, in the signalling thread. The processor is locked
    // per call, so the lambda cannot extend its lifetime.
    m_ReadyReadConnection = QObject::connect(
        m_pConnection.get(), &network::TGameserverEncryptedConnection::readyRead, m_pConnection.get(),
        [weakProcessor]
        {
            if (const auto processor = weakProcessor.lock())
            {
                processor->process();
            }
        },
        Qt::DirectConnection);
}

TGameserverConnectionPipeline::~TGameserverConnectionPipeline()
{
    // The connection is shared and may outlive the pipeline. Disconnecting stops its readyRead and
    // the queue's error signal from still reaching this pipeline's handlers afterwards.
    QObject::disconnect(m_ReadyReadConnection);
    QObject::disconnect(m_QueueErrorConnection);
}

void TGameserverConnectionPipeline::processIncomingFrames()
{
    // Uses the same processor as the readyRead path, so whichever runs first consumes the waiting
    // frames.
    m_pNetworkDataProcessor->process();
}

bool TGameserverConnectionPipeline::hasDataWaiting()
{
    return m_pNetworkDataProcessor->hasDataWaiting();
}

void TGameserverConnectionPipeline::endConnectionWithError(const QString& ErrorDescription)
{
    // Uses the owned pointer directly, which the constructor check guarantees is non-null.
    m_pConnection->abortWithConnectionError(ErrorDescription);
}

// These accessors share ownership, so a caller holding a returned object keeps it alive after the
// pipeline is destroyed.
std::shared_ptr<network::TUnencryptedRawMessageStream> TGameserverConnectionPipeline::incomingStream() const
{
    return m_pIncomingStream;
}

std::shared_ptr<network::TUnencryptedRawMessageStream> TGameserverConnectionPipeline::outgoingStream() const
{
    return m_pOutgoingStream;
}

std::shared_ptr<network::TEncryptedNetworkPacketReader> TGameserverConnectionPipeline::packetReader() const
{
    return m_pPacketReader;
}

std::shared_ptr<network::TEncryptedNetworkPacketWriter> TGameserverConnectionPipeline::packetWriter() const
{
    return m_pPacketWriter;
}

std::shared_ptr<network::TGameserverEncryptedNetworkDataProcessor>
TGameserverConnectionPipeline::networkDataProcessor() const
{
    return m_pNetworkDataProcessor;
}

std::shared_ptr<protocol::TProtocolServerMessageProcessor>
TGameserverConnectionPipeline::serverMessageProcessor() const
{
    return m_pServerMessageProcessor;
}

std::shared_ptr<network::TRawMessageProcessor> TGameserverConnectionPipeline::rawMessageProcessor() const
{
    return m_pRawMessageProcessor;
}

std::shared_ptr<protocol::TProtocolClientMessageProcessor>
TGameserverConnectionPipeline::clientMessageProcessor() const
{
    return m_pClientMessageProcessor;
}

} // namespace quelm::authentication
