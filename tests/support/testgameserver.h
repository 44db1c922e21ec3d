#pragma once

#include "clientmessagereader.h"
#include "servermessageencoder.h"
// A server message class has a field named `slots`, which Qt's keyword macro would rewrite.
#pragma push_macro("slots")
#undef slots
#include "servermessagescenarios.h"
#pragma pop_macro("slots")

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cryptopp/rsa.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace quelm::test
{

// A scriptable game server on 127.0.0.1 (port chosen by the OS) for one client at a time. It
// reads the greeting line, sends the login challenge in a plain frame, decrypts the login block
// with its RSA private key, takes the XTEA key from it and from then on reads and writes
// encrypted frames. Server messages are written with TServerMessageEncoder, client messages
// read with TClientMessageReader; framing, Adler-32 and XTEA are its own code, not the client's.
//
// Scripting: frames to send after the login, hooks after the greeting and after each client
// message, and raw bytes for the cases where it has to misbehave.
class TTestGameServer : public QObject
{
    Q_OBJECT

public:
    struct TReceivedFrame
    {
        bool encrypted = false;
        QByteArray payload;
    };

    explicit TTestGameServer(TWireObjectKinds ObjectKinds = TWireObjectKinds());
    ~TTestGameServer() override;

    quint16 port() const;

    // One key pair per test process: generating it is the slow part.
    static const CryptoPP::InvertibleRSAFunction& rsaKey();
    // The public modulus as upper-case hexadecimal digits, as config.ini holds it.
    static QString publicKeyModulusHex();

    // What the default greeting hook sends; without it, each connection draws a challenge of its own.
    void setChallenge(std::uint32_t Number, std::uint8_t Byte);
    // Replaces the default greeting hook (which sends the challenge).
    void setGreetingHook(std::function<void()> Hook);
    // Each inner list is one encrypted frame, sent as soon as the login has been read.
    void setFramesAfterLogin(std::vector<TServerMessages> Frames);
    // Called after each client message has been handled by the defaults below.
    void setClientMessageHook(std::function<void(const TDecodedClientMessage&)> Hook);
    // Defaults: a client Ping is answered with a PingBack; a QuitGame closes the connection; a
    // login that does not echo the last challenge this server encoded is a protocol error and
    // closes the connection, as does a login before any challenge.
    void setAnswerPings(bool AnswerPings);
    // Off by default, so that a second client is a fault of the test. When on, a client that has
    // gone makes room for the next one, which starts again from the greeting with a fresh
    // encoder; what was received is forgotten with it, so a long-running server stays bounded.
    void setServesClientsInTurn(bool ServesClientsInTurn);

    // The most payload one frame carries: its u16 size counts the checksum, the payload's length,
    // the payload and up to 7 bytes of padding.
    static constexpr int MaximumFramePayload = 65535 - 4 - 2 - 7;

    // The messages as one frame, encrypted once the login has been read. A burst longer than one
    // frame holds goes out as several frames in one write, split between messages.
    void sendMessages(const TServerMessages& Messages);
    void sendPayload(const QByteArray& Payload, bool Encrypted);
    void sendRawBytes(const QByteArray& Bytes);
    // A whole frame as a sound server writes it: u16 size, Adler-32 (little-endian) of the body,
    // body = u16 payload length, payload, and padding to whole XTEA blocks when encrypted.
    QByteArray frame(const QByteArray& Payload, bool Encrypted);
    QByteArray encode(const TServerMessages& Messages);
    void disconnectClient();

    bool hasClient() const;
    bool isClientConnected() const;
    bool isGreetingReceived() const;
    QByteArray greeting() const;
    bool isLoginReceived() const;
    const std::optional<TDecodedLogin>& login() const;
    const std::vector<TReceivedFrame>& receivedFrames() const;
    const std::vector<TDecodedClientMessage>& clientMessages() const;
    int countClientMessages(std::uint8_t Opcode) const;
    // Anything the client sent that a sound client does not send.
    const QStringList& protocolErrors() const;

    static QByteArray xteaEncrypt(const QByteArray& Plain, const QByteArray& Key);
    static QByteArray xteaDecrypt(const QByteArray& Cipher, const QByteArray& Key);
    static std::uint32_t adler32(const QByteArray& Data);

signals:
    void clientDisconnected();

private slots:
    void onNewConnection();
    void onReadyRead();
    void onClientDisconnected();

private:
    void readFrames();
    void handleClientPayload(const QByteArray& Payload, bool Encrypted);
    void sendChallenge();

    QTcpServer* m_pServer;
    QPointer<QTcpSocket> m_pClient;
    TServerMessageEncoder m_Encoder;
    TClientMessageReader m_Reader;
    QByteArray m_Incoming;
    bool m_GreetingReceived = false;
    QByteArray m_Greeting;
    std::optional<TDecodedLogin> m_Login;
    QByteArray m_XteaKey;
    struct TChallenge
    {
        std::uint32_t number = 0;
        std::uint8_t byte = 0;
    };
    // Whether the login echoes the challenge; false (with a protocol error) when it does not.
    bool isChallengeEchoed(const TDecodedLogin& Login);

    std::optional<TChallenge> m_FixedChallenge;
    std::optional<TChallenge> m_SentChallenge;
    std::function<void()> m_GreetingHook;
    std::function<void(const TDecodedClientMessage&)> m_ClientMessageHook;
    std::vector<TServerMessages> m_FramesAfterLogin;
    bool m_AnswerPings = true;
    bool m_ServesClientsInTurn = false;
    std::vector<TReceivedFrame> m_ReceivedFrames;
    std::vector<TDecodedClientMessage> m_ClientMessages;
    QStringList m_ProtocolErrors;
};

} // namespace quelm::test
