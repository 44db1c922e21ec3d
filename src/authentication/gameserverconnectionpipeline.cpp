#include "authentication/gameserverconnectionpipeline.h"

#include "authentication/authenticationandencryptioninfo.h"
#include "network/encryptednetworkpacketreader.h"
#include "network/encryptednetworkpacketwriter.h"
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
    std::shared_ptr<network::TGameserverEncryptedConnection> Connection,
    std::shared_ptr<TAuthenticationAndEncryptionInfo> Info,
    std::shared_ptr<protocol::TProtocolMessageQueue> Queue, std::shared_ptr<::shared::IClockService> Clock,
    const appearances::TSpecialAppearancesForProtocolParsing& SpecialAppearancesForProtocolParsing)
    : m_connection(std::move(Connection))
{
    if (!m_connection || !Info || !Queue || !Clock)
    {
        throw std::invalid_argument(
            "TGameserverConnectionPipeline needs a connection, an info, a queue and a clock");
    }
    const std::shared_ptr<QTcpSocket> socket = m_connection->socket();

    // Incoming: socket -> frames -> incoming stream -> server translator -> queue.
    m_incomingStream = std::make_shared<network::TUnencryptedRawMessageStream>();
    auto socketReader = std::make_shared<quelm::shared::TIODeviceReader>(socket, QDataStream::LittleEndian);
    auto streamReader =
        std::make_shared<quelm::shared::TIODeviceReader>(m_incomingStream, QDataStream::LittleEndian);
    m_hashHelper = std::make_shared<::shared::THashHelper>();
    m_packetReader = std::make_shared<network::TEncryptedNetworkPacketReader>(socketReader, m_hashHelper,
                                                                              Info, m_incomingStream);
    m_serverTranslator = std::make_shared<protocol::TProtobufServerMessageTranslator>(
        SpecialAppearancesForProtocolParsing, std::make_shared<protocol::TProtocolReader>(streamReader));
    m_serverMessageProcessor =
        std::make_shared<protocol::TProtocolServerMessageProcessor>(m_serverTranslator, Queue, true);
    m_rawMessageProcessor =
        std::make_shared<network::TRawMessageProcessor>(m_incomingStream, m_serverMessageProcessor, Clock);

    // Outgoing: queue -> client translator -> outgoing stream -> one frame per message -> socket.
    auto socketWriter = std::make_shared<quelm::shared::TIODeviceWriter>(socket, QDataStream::LittleEndian);
    m_outgoingStream = std::make_shared<network::TUnencryptedRawMessageStream>();
    auto streamWriter =
        std::make_shared<quelm::shared::TIODeviceWriter>(m_outgoingStream, QDataStream::LittleEndian);
    m_clientTranslator = std::make_shared<protocol::TProtobufClientMessageTranslator>(
        std::make_shared<protocol::TProtobufObjectPositionHelper>(),
        std::make_shared<protocol::TProtocolWriter>(streamWriter), Info->rsaHelper());
    m_packetWriter = std::make_shared<network::TEncryptedNetworkPacketWriter>(socketWriter, m_hashHelper,
                                                                              Info, m_outgoingStream);
    m_clientMessageProcessor = std::make_shared<protocol::TProtocolClientMessageProcessor>(
        m_clientTranslator, Queue, m_packetWriter);

    m_networkDataProcessor =
        std::make_shared<network::TGameserverEncryptedNetworkDataProcessor>(m_packetReader);

    // Failures end the connection; the handlers hold the connection weakly, because the pipeline
    // must not keep it alive past its session.
    std::weak_ptr<network::TGameserverEncryptedConnection> weakConnection = m_connection;
    auto endConnection = [weakConnection](const QString& ErrorDescription)
    {
        if (const auto connection = weakConnection.lock())
        {
            connection->abortWithConnectionError(ErrorDescription);
        }
    };
    m_networkDataProcessor->setErrorHandler(endConnection);
    m_serverMessageProcessor->setErrorHandler([endConnection](const std::string& ErrorText)
                                              { endConnection(QString::fromStdString(ErrorText)); });
    m_queueErrorConnection = QObject::connect(Queue.get(), &protocol::TProtocolMessageQueue::connectionError,
                                              m_connection.get(), endConnection, Qt::DirectConnection);

    const std::weak_ptr<network::TGameserverEncryptedNetworkDataProcessor> weakProcessor =
        m_networkDataProcessor;
    m_readyReadConnection = QObject::connect(
        m_connection.get(), &network::TGameserverEncryptedConnection::readyRead, m_connection.get(),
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
    QObject::disconnect(m_readyReadConnection);
    QObject::disconnect(m_queueErrorConnection);
}

void TGameserverConnectionPipeline::processIncomingFrames()
{
    m_networkDataProcessor->process();
}

void TGameserverConnectionPipeline::endConnectionWithError(const QString& ErrorDescription)
{
    m_connection->abortWithConnectionError(ErrorDescription);
}

std::shared_ptr<network::TUnencryptedRawMessageStream> TGameserverConnectionPipeline::incomingStream() const
{
    return m_incomingStream;
}

std::shared_ptr<network::TUnencryptedRawMessageStream> TGameserverConnectionPipeline::outgoingStream() const
{
    return m_outgoingStream;
}

std::shared_ptr<network::TEncryptedNetworkPacketReader> TGameserverConnectionPipeline::packetReader() const
{
    return m_packetReader;
}

std::shared_ptr<network::TEncryptedNetworkPacketWriter> TGameserverConnectionPipeline::packetWriter() const
{
    return m_packetWriter;
}

std::shared_ptr<network::TGameserverEncryptedNetworkDataProcessor>
TGameserverConnectionPipeline::networkDataProcessor() const
{
    return m_networkDataProcessor;
}

std::shared_ptr<protocol::TProtocolServerMessageProcessor>
TGameserverConnectionPipeline::serverMessageProcessor() const
{
    return m_serverMessageProcessor;
}

std::shared_ptr<network::TRawMessageProcessor> TGameserverConnectionPipeline::rawMessageProcessor() const
{
    return m_rawMessageProcessor;
}

std::shared_ptr<protocol::TProtocolClientMessageProcessor>
TGameserverConnectionPipeline::clientMessageProcessor() const
{
    return m_clientMessageProcessor;
}

} // namespace quelm::authentication
