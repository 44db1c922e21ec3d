/*
 * Runs a local TCP game server for tests that talks the framed protocol with one client at a time.
 * After a client connects, the server waits for a newline-terminated greeting and then, by
 * default, sends a login challenge. Incoming bytes are split into frames, each carrying a length
 * and an Adler-32 checksum; the frames are decoded by m_Reader and recorded in order. A login that
 * echoes the last challenge sent switches both directions to XTEA with the key from the login
 * block, and the preset frames follow. Hooks can replace the greeting reaction and observe each
 * client message. In serve-in-turn mode, a disconnect resets all per-client state.
 */
#include "testgameserver.h"

#include "protocol/servermessages.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <cryptopp/osrng.h>

#include <stdexcept>

namespace quelm::test
{

namespace
{

constexpr std::uint32_t XteaDelta = 0x9E3779B9;
// Both XTEA routines run this many cycles. Decryption starts its sum at XteaDelta * XteaCycles,
// wrapped to 32 bits, and counts down.
constexpr int XteaCycles = 32;

// Splits a 16-byte key into four 32-bit little-endian words; a key of any other length throws
// std::invalid_argument.
std::array<std::uint32_t, 4> xteaKeyWords(const QByteArray& Key)
{
    if (Key.size() != 16)
    {
        throw std::invalid_argument("the test server's XTEA key must have 16 bytes");
    }
    std::array<std::uint32_t, 4> words{};
    for (int index = 0; index < 4; ++index)
    {
        words[static_cast<std::size_t>(index)] =
            qFromLittleEndian<std::uint32_t>(Key.constData() + 4 * index);
    }
    return words;
}

} // namespace

// The RSA key comes from the shared static rsaKey, so every server instance reads logins with the
// same key. Listening on port 0 lets the system pick a free port, which port() then reports. The
// default greeting hook sends a challenge.
TTestGameServer::TTestGameServer(TWireObjectKinds ObjectKinds)
    : m_pServer(new QTcpServer(this)), m_Encoder(std::move(ObjectKinds)), m_Reader(rsaKey())
{
    if (!m_pServer->listen(QHostAddress::LocalHost, 0))
    {
        throw std::runtime_error("the test game server cannot listen on 127.0.0.1");
    }
    connect(m_pServer, &QTcpServer::newConnection, this, &TTestGameServer::onNewConnection);
    m_GreetingHook = [this] { sendChallenge(); };
}

TTestGameServer::~TTestGameServer() = default;

quint16 TTestGameServer::port() const
{
    return m_pServer->serverPort();
}

// Generated once, on first use, as a function-local static and reused by every server. This way
// the client under test can be set up with a single public modulus.
const CryptoPP::InvertibleRSAFunction& TTestGameServer::rsaKey()
{
    static const CryptoPP::InvertibleRSAFunction key = []
    {
        CryptoPP::AutoSeededRandomPool randomPool;
        CryptoPP::InvertibleRSAFunction generated;
        generated.Initialize(randomPool, 1024, CryptoPP::Integer(65537));
        return generated;
    }();
    return key;
}

// Encodes the modulus big-endian in its minimal byte count and returns it as uppercase hex.
QString TTestGameServer::publicKeyModulusHex()
{
    const CryptoPP::Integer& modulus = rsaKey().GetModulus();
    QByteArray bytes(static_cast<int>(modulus.ByteCount()), '\0');
    modulus.Encode(reinterpret_cast<CryptoPP::byte*>(bytes.data()), static_cast<size_t>(bytes.size()));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Makes sendChallenge use this pair instead of random values, for tests that need a predictable
// challenge.
void TTestGameServer::setChallenge(std::uint32_t Number, std::uint8_t Byte)
{
    m_FixedChallenge = TChallenge{Number, Byte};
}

// The hook replaces the default challenge sending. If the hook sends no challenge, any later login
// is refused because no challenge was recorded.
void TTestGameServer::setGreetingHook(std::function<void()> Hook)
{
    m_GreetingHook = std::move(Hook);
}

// Right after a login is accepted, each element is encoded and sent as one encrypted frame, in
// vector order.
void TTestGameServer::setFramesAfterLogin(std::vector<TServerMessages> Frames)
{
    m_FramesAfterLogin = std::move(Frames);
}

void TTestGameServer::setClientMessageHook(std::function<void(const TDecodedClientMessage&)> Hook)
{
    m_ClientMessageHook = std::move(Hook);
}

void TTestGameServer::setAnswerPings(bool AnswerPings)
{
    m_AnswerPings = AnswerPings;
}

// When set, a disconnect clears all per-client state so another client can connect. Otherwise
// m_pClient stays set and any later connection is rejected.
void TTestGameServer::setServesClientsInTurn(bool ServesClientsInTurn)
{
    m_ServesClientsInTurn = ServesClientsInTurn;
}

// Records the challenge of any login-challenge message that passes through, including ones a test
// sends directly. isChallengeEchoed then compares the login against what was actually sent.
QByteArray TTestGameServer::encode(const TServerMessages& Messages)
{
    namespace pp = quelm::protobuf::protocol;
    for (const pp::GameserverMessage& Message : Messages)
    {
        if (Message.type() == pp::GAMESERVER_MESSAGE_TYPE_LOGIN_CHALLENGE)
        {
            const auto& Challenge = Message.GetExtension(pp::GameserverMessageLoginChallenge::extension);
            m_SentChallenge = TChallenge{Challenge.challenge_number(),
                                         static_cast<std::uint8_t>(Challenge.challenge_byte())};
        }
    }
    return m_Encoder.encodeAll(Messages);
}

// Encryption follows isLoginReceived at call time. Messages are encoded one by one and packed
// greedily: a new frame starts when the next message would push the payload past
// MaximumFramePayload. For example, with a limit of 100, messages of 60, 30 and 20 bytes give
// frames of 90 and 20 bytes. A single message over the limit still goes out alone in one frame.
void TTestGameServer::sendMessages(const TServerMessages& Messages)
{
    const bool Encrypted = isLoginReceived();
    QByteArray Frames;
    QByteArray Payload;
    for (const auto& Message : Messages)
    {
        const QByteArray Encoded = encode({Message});
        if (!Payload.isEmpty() && Payload.size() + Encoded.size() > MaximumFramePayload)
        {
            Frames += frame(Payload, Encrypted);
            Payload.clear();
        }
        Payload += Encoded;
    }
    // An empty message list still sends one frame with an empty payload.
    if (Frames.isEmpty() || !Payload.isEmpty())
    {
        Frames += frame(Payload, Encrypted);
    }
    sendRawBytes(Frames);
}

void TTestGameServer::sendPayload(const QByteArray& Payload, bool Encrypted)
{
    sendRawBytes(frame(Payload, Encrypted));
}

// Without a client, the bytes are dropped.
void TTestGameServer::sendRawBytes(const QByteArray& Bytes)
{
    if (m_pClient)
    {
        m_pClient->write(Bytes);
        m_pClient->flush();
    }
}

// The frame is a 2-byte little-endian length, a 4-byte Adler-32 of the body, then the body. The
// body is a 2-byte payload length followed by the payload. When encrypted, the body is padded to a
// multiple of 8 and XTEA-encrypted, and the checksum covers the cipher text. For example, a 5-byte
// payload gives a 7-byte body, padded to 8 bytes, so the header length is 12.
QByteArray TTestGameServer::frame(const QByteArray& Payload, bool Encrypted)
{
    QByteArray body(2, '\0');
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(Payload.size()), body.data());
    body.append(Payload);
    if (Encrypted)
    {
        while (body.size() % 8 != 0)
        {
            body.append(static_cast<char>(0xA5));
        }
        body = xteaEncrypt(body, m_XteaKey);
    }
    QByteArray header(6, '\0');
    // The outer length counts the checksum and the body, but not itself.
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(body.size() + 4), header.data());
    qToLittleEndian<std::uint32_t>(adler32(body), header.data() + 2);
    return header + body;
}

// Only asks the socket to close; any reset of state happens later in onClientDisconnected.
void TTestGameServer::disconnectClient()
{
    if (m_pClient)
    {
        m_pClient->disconnectFromHost();
    }
}

bool TTestGameServer::hasClient() const
{
    return !m_pClient.isNull();
}

bool TTestGameServer::isClientConnected() const
{
    // Outside serve-in-turn mode, hasClient stays true after a disconnect, so this also checks the
    // socket state.
    return m_pClient && m_pClient->state() == QAbstractSocket::ConnectedState;
}

bool TTestGameServer::isGreetingReceived() const
{
    return m_GreetingReceived;
}

QByteArray TTestGameServer::greeting() const
{
    return m_Greeting;
}

bool TTestGameServer::isLoginReceived() const
{
    return m_Login.has_value();
}

const std::optional<TDecodedLogin>& TTestGameServer::login() const
{
    return m_Login;
}

const std::vector<TTestGameServer::TReceivedFrame>& TTestGameServer::receivedFrames() const
{
    return m_ReceivedFrames;
}

const std::vector<TDecodedClientMessage>& TTestGameServer::clientMessages() const
{
    return m_ClientMessages;
}

// Counts over everything recorded for the current client.
int TTestGameServer::countClientMessages(std::uint8_t Opcode) const
{
    int count = 0;
    for (const TDecodedClientMessage& message : m_ClientMessages)
    {
        count += message.opcode == Opcode ? 1 : 0;
    }
    return count;
}

const QStringList& TTestGameServer::protocolErrors() const
{
    return m_ProtocolErrors;
}

// XTEA over 8-byte blocks, with each word read little-endian. The input must be a whole number of
// blocks, or the function throws.
QByteArray TTestGameServer::xteaEncrypt(const QByteArray& Plain, const QByteArray& Key)
{
    if (Plain.size() % 8 != 0)
    {
        throw std::invalid_argument("XTEA needs whole blocks");
    }
    const auto key = xteaKeyWords(Key);
    QByteArray cipher = Plain;
    for (int offset = 0; offset < cipher.size(); offset += 8)
    {
        std::uint32_t v0 = qFromLittleEndian<std::uint32_t>(cipher.constData() + offset);
        std::uint32_t v1 = qFromLittleEndian<std::uint32_t>(cipher.constData() + offset + 4);
        std::uint32_t sum = 0;
        for (int cycle = 0; cycle < XteaCycles; ++cycle)
        {
            v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
            sum += XteaDelta;
            v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
        }
        qToLittleEndian<std::uint32_t>(v0, cipher.data() + offset);
        qToLittleEndian<std::uint32_t>(v1, cipher.data() + offset + 4);
    }
    return cipher;
}

// The inverse of xteaEncrypt: it runs the same rounds backwards from the final sum, so decrypting
// with the same key restores the original blocks.
QByteArray TTestGameServer::xteaDecrypt(const QByteArray& Cipher, const QByteArray& Key)
{
    if (Cipher.size() % 8 != 0)
    {
        throw std::invalid_argument("XTEA needs whole blocks");
    }
    const auto key = xteaKeyWords(Key);
    QByteArray plain = Cipher;
    for (int offset = 0; offset < plain.size(); offset += 8)
    {
        std::uint32_t v0 = qFromLittleEndian<std::uint32_t>(plain.constData() + offset);
        std::uint32_t v1 = qFromLittleEndian<std::uint32_t>(plain.constData() + offset + 4);
        std::uint32_t sum = XteaDelta * XteaCycles;
        for (int cycle = 0; cycle < XteaCycles; ++cycle)
        {
            v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
            sum -= XteaDelta;
            v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
        }
        qToLittleEndian<std::uint32_t>(v0, plain.data() + offset);
        qToLittleEndian<std::uint32_t>(v1, plain.data() + offset + 4);
    }
    return plain;
}

// Adler-32 over the raw bytes; empty data gives 1. For example, the single byte 0x01 gives low 2
// and high 2, so the result is 0x00020002.
std::uint32_t TTestGameServer::adler32(const QByteArray& Data)
{
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const char byte : Data)
    {
        low = (low + static_cast<std::uint8_t>(byte)) % 65521;
        high = (high + low) % 65521;
    }
    return (high << 16) | low;
}

// m_pClient is a guarded pointer; it becomes null if the socket is destroyed, which frees the slot
// for the next client.
void TTestGameServer::onNewConnection()
{
    QTcpSocket* socket = m_pServer->nextPendingConnection();
    if (m_pClient)
    {
        // One client at a time; a second one is a fault of the test.
        m_ProtocolErrors.append(QStringLiteral("a second client connected"));
        socket->abort();
        socket->deleteLater();
        return;
    }
    m_pClient = socket;
    connect(socket, &QTcpSocket::readyRead, this, &TTestGameServer::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &TTestGameServer::onClientDisconnected);
}

void TTestGameServer::onClientDisconnected()
{
    // Listeners still see what the client sent before it is forgotten.
    emit clientDisconnected();
    auto* pSocket = qobject_cast<QTcpSocket*>(sender());
    // Resets only when the disconnecting socket is the current client. All per-client state goes
    // back to what a new connection expects, including the encoder (rebuilt with the same object
    // kinds) and the records.
    if (m_ServesClientsInTurn && pSocket != nullptr && pSocket == m_pClient)
    {
        m_pClient = nullptr;
        pSocket->deleteLater();
        m_Incoming.clear();
        m_GreetingReceived = false;
        m_Greeting.clear();
        m_Login.reset();
        m_SentChallenge.reset();
        m_XteaKey.clear();
        m_Encoder = TServerMessageEncoder(m_Encoder.objectKinds());
        m_ReceivedFrames.clear();
        m_ClientMessages.clear();
    }
}

// Bytes are buffered until the greeting line is complete. Whatever follows the newline in the same
// read is kept and parsed as frames right after the greeting hook runs.
void TTestGameServer::onReadyRead()
{
    if (!m_pClient)
    {
        return;
    }
    m_Incoming.append(m_pClient->readAll());
    if (!m_GreetingReceived)
    {
        const int lineEnd = m_Incoming.indexOf('\n');
        if (lineEnd < 0)
        {
            return;
        }
        m_Greeting = m_Incoming.left(lineEnd);
        m_Incoming.remove(0, lineEnd + 1);
        m_GreetingReceived = true;
        // The hook runs before the remaining bytes are parsed, so a challenge it sends goes out
        // before any frame from the same read is handled.
        if (m_GreetingHook)
        {
            m_GreetingHook();
        }
    }
    readFrames();
}

// Consumes every complete frame in m_Incoming and leaves a partial one for the next read. The
// 16-bit length at the front counts the checksum and the body; for example, 12 means 14 bytes in
// total with an 8-byte body.
void TTestGameServer::readFrames()
{
    while (m_Incoming.size() >= 6)
    {
        const int size = qFromLittleEndian<std::uint16_t>(m_Incoming.constData());
        // A length under 4 cannot even hold the checksum, so the stream cannot be parsed and the
        // whole buffer is discarded.
        if (size < 4)
        {
            m_ProtocolErrors.append(QStringLiteral("frame size %1 below 4").arg(size));
            m_Incoming.clear();
            return;
        }
        if (m_Incoming.size() < 2 + size)
        {
            return;
        }
        const std::uint32_t checksum = qFromLittleEndian<std::uint32_t>(m_Incoming.constData() + 2);
        const QByteArray body = m_Incoming.mid(6, size - 4);
        m_Incoming.remove(0, 2 + size);
        // A bad checksum drops only that frame, and parsing continues with the next one.
        if (checksum != adler32(body))
        {
            m_ProtocolErrors.append(QStringLiteral("frame with a wrong checksum"));
            continue;
        }
        // Once the login has arrived, every client frame must be encrypted.
        if (!isLoginReceived())
        {
            handleClientPayload(body, false);
            continue;
        }
        // After the login, a body that is not made of whole XTEA blocks is taken to be a plain
        // frame and dropped.
        if (body.size() % 8 != 0 || body.size() < 8)
        {
            m_ProtocolErrors.append(QStringLiteral("plain frame after the login"));
            continue;
        }
        const QByteArray plain = xteaDecrypt(body, m_XteaKey);
        const int length = qFromLittleEndian<std::uint16_t>(plain.constData());
        // The decrypted length must fit inside the decrypted body; the padding after the payload
        // is ignored.
        if (length > plain.size() - 2)
        {
            m_ProtocolErrors.append(QStringLiteral("encrypted frame whose payload length does not fit"));
            continue;
        }
        handleClientPayload(plain.mid(2, length), true);
    }
}

// Every payload is recorded and decoded before its opcode is acted on. The client message hook
// runs last, after any reply or disconnect.
void TTestGameServer::handleClientPayload(const QByteArray& Payload, bool Encrypted)
{
    m_ReceivedFrames.push_back({Encrypted, Payload});
    const TDecodedClientMessage message = m_Reader.read(Payload);
    m_ClientMessages.push_back(message);
    // Only the first accepted opcode-10 message counts as the login; later ones are recorded but
    // change nothing.
    if (message.opcode == 10 && !isLoginReceived())
    {
        if (!message.login || !message.login->blockValid)
        {
            m_ProtocolErrors.append(QStringLiteral("login block unreadable"));
        }
        else if (!isChallengeEchoed(*message.login))
        {
            // A wrong or missing echo closes the connection; isChallengeEchoed has already
            // recorded why.
            disconnectClient();
        }
        else
        {
            // Storing the login switches all later frames, in both directions, to XTEA with the
            // client's key.
            m_Login = message.login;
            m_XteaKey = m_Login->xteaKey;
            // Each preset entry goes out as a single encrypted frame, without the splitting that
            // sendMessages does.
            for (const TServerMessages& messages : m_FramesAfterLogin)
            {
                sendPayload(encode(messages), true);
            }
        }
    }
    else if (message.opcode == 29 && m_AnswerPings)
    {
        // Sent only when pings are enabled; otherwise the message is just recorded.
        sendMessages({makePingBack()});
    }
    else if (message.opcode == 20)
    {
        // Opcode 20 makes the server close the connection itself.
        disconnectClient();
    }
    if (m_ClientMessageHook)
    {
        m_ClientMessageHook(message);
    }
}

// Compares against m_SentChallenge, the last challenge actually encoded, not the fixed one
// configured.
bool TTestGameServer::isChallengeEchoed(const TDecodedLogin& Login)
{
    if (!m_SentChallenge)
    {
        m_ProtocolErrors.append(QStringLiteral("a login before any challenge"));
        return false;
    }
    if (Login.challengeNumber != m_SentChallenge->number || Login.challengeByte != m_SentChallenge->byte)
    {
        m_ProtocolErrors.append(QStringLiteral("a login echoing the challenge %1/%2 instead of %3/%4")
                                    .arg(Login.challengeNumber)
                                    .arg(Login.challengeByte)
                                    .arg(m_SentChallenge->number)
                                    .arg(m_SentChallenge->byte));
        return false;
    }
    return true;
}

void TTestGameServer::sendChallenge()
{
    // A fresh challenge per connection, so that a login recorded from an earlier one is refused.
    const TChallenge Challenge =
        m_FixedChallenge ? *m_FixedChallenge
                         : TChallenge{QRandomGenerator::global()->generate(),
                                      static_cast<std::uint8_t>(QRandomGenerator::global()->bounded(256))};
    // Going through sendMessages makes encode record the challenge. Before a login, the challenge
    // goes out unencrypted.
    sendMessages({makeLoginChallenge(Challenge.number, Challenge.byte)});
}

} // namespace quelm::test
