#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <memory>

namespace shared
{
class IClockService;
class THashHelper;
} // namespace shared

namespace quelm::appearances
{
class TSpecialAppearancesForProtocolParsing;
}

namespace quelm::network
{
class TEncryptedNetworkPacketReader;
class TEncryptedNetworkPacketWriter;
class TGameserverEncryptedConnection;
class TGameserverEncryptedNetworkDataProcessor;
class TRawMessageProcessor;
class TUnencryptedRawMessageStream;
} // namespace quelm::network

namespace quelm::protocol
{
class TProtobufClientMessageTranslator;
class TProtobufServerMessageTranslator;
class TProtocolClientMessageProcessor;
class TProtocolMessageQueue;
class TProtocolServerMessageProcessor;
} // namespace quelm::protocol

namespace quelm::authentication
{

class TAuthenticationAndEncryptionInfo;

// The byte pipeline of a live session between the connection's socket and the protocol message
// queue, in both directions: frames, raw message streams, translators and processors, all
// little-endian, the client translator encrypting the login block with the info's RSA helper.
//
// Every failure on the way (a broken frame, an unreadable or unknown server message, a listener
// of the queue that throws, a client message that cannot be sent) ends the connection once
// through TGameserverEncryptedConnection::abortWithConnectionError, whose error signal carries
// the reason; nothing is thrown into the event loop.
class TGameserverConnectionPipeline
{
public:
    TGameserverConnectionPipeline(
        std::shared_ptr<network::TGameserverEncryptedConnection> Connection,
        std::shared_ptr<TAuthenticationAndEncryptionInfo> Info,
        std::shared_ptr<protocol::TProtocolMessageQueue> Queue,
        std::shared_ptr<::shared::IClockService> Clock,
        const appearances::TSpecialAppearancesForProtocolParsing& SpecialAppearancesForProtocolParsing);
    ~TGameserverConnectionPipeline();

    TGameserverConnectionPipeline(const TGameserverConnectionPipeline&) = delete;
    TGameserverConnectionPipeline& operator=(const TGameserverConnectionPipeline&) = delete;

    // Delivers every complete frame the socket holds; the session's per-frame step calls it
    // before the game state advances.
    void processIncomingFrames();
    // For the session's own handlers that detect a broken peer (the login handler).
    void endConnectionWithError(const QString& ErrorDescription);

    std::shared_ptr<network::TUnencryptedRawMessageStream> incomingStream() const;
    std::shared_ptr<network::TUnencryptedRawMessageStream> outgoingStream() const;
    std::shared_ptr<network::TEncryptedNetworkPacketReader> packetReader() const;
    std::shared_ptr<network::TEncryptedNetworkPacketWriter> packetWriter() const;
    std::shared_ptr<network::TGameserverEncryptedNetworkDataProcessor> networkDataProcessor() const;
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> serverMessageProcessor() const;
    std::shared_ptr<network::TRawMessageProcessor> rawMessageProcessor() const;
    std::shared_ptr<protocol::TProtocolClientMessageProcessor> clientMessageProcessor() const;

private:
    std::shared_ptr<network::TGameserverEncryptedConnection> m_connection;
    std::shared_ptr<network::TUnencryptedRawMessageStream> m_incomingStream;
    std::shared_ptr<network::TUnencryptedRawMessageStream> m_outgoingStream;
    std::shared_ptr<::shared::THashHelper> m_hashHelper;
    std::shared_ptr<network::TEncryptedNetworkPacketReader> m_packetReader;
    std::shared_ptr<protocol::TProtobufServerMessageTranslator> m_serverTranslator;
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> m_serverMessageProcessor;
    std::shared_ptr<network::TRawMessageProcessor> m_rawMessageProcessor;
    std::shared_ptr<protocol::TProtobufClientMessageTranslator> m_clientTranslator;
    std::shared_ptr<network::TEncryptedNetworkPacketWriter> m_packetWriter;
    std::shared_ptr<protocol::TProtocolClientMessageProcessor> m_clientMessageProcessor;
    std::shared_ptr<network::TGameserverEncryptedNetworkDataProcessor> m_networkDataProcessor;
    QMetaObject::Connection m_readyReadConnection;
    QMetaObject::Connection m_queueErrorConnection;
};

} // namespace quelm::authentication
