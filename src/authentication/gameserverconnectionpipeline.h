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
class TFrameArrivalTimes;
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
// Every frame's messages carry the time the frame reached the client (TFrameArrivalTimes), not
// the time they are read.
//
// Every failure on the way (a broken frame, an unreadable or unknown server message, a listener
// of the queue that throws, a client message that cannot be sent) ends the connection once
// through TGameserverEncryptedConnection::abortWithConnectionError, whose error signal carries
// the reason; nothing is thrown into the event loop.
class TGameserverConnectionPipeline
{
public:
    TGameserverConnectionPipeline(
        std::shared_ptr<network::TGameserverEncryptedConnection> pConnection,
        std::shared_ptr<TAuthenticationAndEncryptionInfo> Info,
        std::shared_ptr<protocol::TProtocolMessageQueue> pQueue,
        std::shared_ptr<::shared::IClockService> pClock,
        const appearances::TSpecialAppearancesForProtocolParsing& SpecialAppearancesForProtocolParsing);
    ~TGameserverConnectionPipeline();

    TGameserverConnectionPipeline(const TGameserverConnectionPipeline&) = delete;
    TGameserverConnectionPipeline& operator=(const TGameserverConnectionPipeline&) = delete;

    // Delivers every complete frame the socket holds; the session's per-frame step calls it
    // before the game state advances.
    void processIncomingFrames();
    // For the session's own handlers that detect a broken peer (the login handler).
    void endConnectionWithError(const QString& ErrorDescription);
    // Whether something the server sent has reached the client and waits to be read and handled.
    bool hasDataWaiting();

    std::shared_ptr<network::TUnencryptedRawMessageStream> incomingStream() const;
    std::shared_ptr<network::TUnencryptedRawMessageStream> outgoingStream() const;
    std::shared_ptr<network::TEncryptedNetworkPacketReader> packetReader() const;
    std::shared_ptr<network::TEncryptedNetworkPacketWriter> packetWriter() const;
    std::shared_ptr<network::TGameserverEncryptedNetworkDataProcessor> networkDataProcessor() const;
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> serverMessageProcessor() const;
    std::shared_ptr<network::TRawMessageProcessor> rawMessageProcessor() const;
    std::shared_ptr<protocol::TProtocolClientMessageProcessor> clientMessageProcessor() const;

private:
    std::shared_ptr<network::TGameserverEncryptedConnection> m_pConnection;
    std::shared_ptr<network::TUnencryptedRawMessageStream> m_pIncomingStream;
    std::shared_ptr<network::TUnencryptedRawMessageStream> m_pOutgoingStream;
    std::shared_ptr<::shared::THashHelper> m_pHashHelper;
    std::shared_ptr<network::TEncryptedNetworkPacketReader> m_pPacketReader;
    std::shared_ptr<protocol::TProtobufServerMessageTranslator> m_pServerTranslator;
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> m_pServerMessageProcessor;
    std::shared_ptr<network::TRawMessageProcessor> m_pRawMessageProcessor;
    std::shared_ptr<protocol::TProtobufClientMessageTranslator> m_pClientTranslator;
    std::shared_ptr<network::TEncryptedNetworkPacketWriter> m_pPacketWriter;
    std::shared_ptr<protocol::TProtocolClientMessageProcessor> m_pClientMessageProcessor;
    std::shared_ptr<network::TGameserverEncryptedNetworkDataProcessor> m_pNetworkDataProcessor;
    QMetaObject::Connection m_ReadyReadConnection;
    QMetaObject::Connection m_QueueErrorConnection;
};

} // namespace quelm::authentication
