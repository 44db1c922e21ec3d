// The live connection from the first byte to a clean goodbye, against the scriptable test game
// server on 127.0.0.1: greeting, challenge, RSA login block, switch to XTEA, a full map through
// the translator and the queue, pings both ways and the quit; and every way a broken server
// ends the connection with a connection error.
#include "authentication/authenticationandencryptioninfo.h"
#include "authentication/gameserverconnectionpipeline.h"
#include "authentication/gameserverloginprocesscontroller.h"
#include "authentication/gameserverrsapublickey.h"
#include "authentication/loginprotocolmessagehandler.h"
#include "network/gameserverencryptedconnection.h"
#include "network/networkqualityprotocolmessagehandler.h"
#include "protocol/protocolmessagequeue.h"
#include "support/fakeclockservice.h"
#include "support/logcollector.h"
#include "support/testgameserver.h"
#include "support/testhelpers.h"
#include "support/testworldmap.h"
#include "testconfigfolder.h"

#include "appearances/specialappearancesforprotocolparsing.h"

#include <gtest/gtest.h>

#include <QtCore/QtEndian>
#include <QtNetwork/QTcpSocket>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;
using authentication::TGameserverLoginProcessController;
using authentication::TLoginProtocolMessageHandler;
using network::TNetworkQualityProtocolMessageHandler;
using protocol::TProtocolMessageQueue;

// Upper bound for each wait on the live socket; a broken server has to end the connection well
// within it.
constexpr int TimeoutMilliseconds = 10000;

// A frame with a correct checksum around any body, for the broken-server cases.
QByteArray rawFrame(const QByteArray& Body, std::uint16_t Size)
{
    // The six-byte header is a little-endian 16-bit size followed by the little-endian Adler-32 of
    // the body; the size is a parameter so a case can write any value, wrapped ones included.
    QByteArray header(6, '\0');
    qToLittleEndian<std::uint16_t>(Size, header.data());
    qToLittleEndian<std::uint32_t>(TTestGameServer::adler32(Body), header.data() + 2);
    return header + Body;
}

QByteArray rawFrame(const QByteArray& Body)
{
    // The usual size counts the four checksum bytes plus the body: a 7-byte body gives size 11 and
    // a 13-byte frame.
    return rawFrame(Body, static_cast<std::uint16_t>(Body.size() + 4));
}

class LiveConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The config folder carries the test server's own modulus, so the login block is encrypted
        // with a key the server can open; an empty string means the key was installed.
        ASSERT_EQ(authentication::installGameserverRsaPublicKey(*m_ConfigFolder.config(), *m_pInfo),
                  QString());
        // Fills an 18 by 14 block from (92, 94, 7), so x 92 to 109 and y 94 to 107, all 18 * 14 =
        // 252 fields of which the live test expects to find with content in the full map.
        m_World.fillGround({92, 94, 7}, 18, 14, 102);

        // Connection events are only counted and collected for the tests.
        QObject::connect(&m_Controller, &TGameserverLoginProcessController::connected,
                         [this] { ++m_ConnectedCount; });
        QObject::connect(&m_Controller, &TGameserverLoginProcessController::disconnected,
                         [this] { ++m_DisconnectedCount; });
        QObject::connect(&m_Controller, &TGameserverLoginProcessController::connectionError,
                         [this](const QString& Error) { m_ConnectionErrors.append(Error); });

        // The queue is the hub: the handlers below react to its received-message signals and send
        // their answers back through its send slots.
        TProtocolMessageQueue* const q = m_pQueue.get();
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginChallengeMessage, &m_LoginHandler,
                         &TLoginProtocolMessageHandler::handleLoginChallengeMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginErrorMessage, &m_LoginHandler,
                         &TLoginProtocolMessageHandler::handleLoginErrorMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginWaitMessage, &m_LoginHandler,
                         &TLoginProtocolMessageHandler::handleLoginWaitMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginAdviceMessage, &m_LoginHandler,
                         &TLoginProtocolMessageHandler::handleLoginAdviceMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginSuccessMessage, &m_LoginHandler,
                         &TLoginProtocolMessageHandler::handleLoginSuccessMessage);
        QObject::connect(&m_LoginHandler, &TLoginProtocolMessageHandler::sendLoginMessage, q,
                         &TProtocolMessageQueue::sendLogin);
        // A login handler error is handed to the pipeline to end the connection.
        QObject::connect(&m_LoginHandler, &TLoginProtocolMessageHandler::connectionError,
                         [this](const QString& Error) { m_Pipeline.endConnectionWithError(Error); });

        // The quality handler sees every message, resets on login success and exchanges pings
        // through the queue.
        QObject::connect(q, &TProtocolMessageQueue::receivedMessage, &m_Quality,
                         &TNetworkQualityProtocolMessageHandler::handleMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginSuccessMessage, &m_Quality,
                         &TNetworkQualityProtocolMessageHandler::reset);
        QObject::connect(q, &TProtocolMessageQueue::receivedPingMessage, &m_Quality,
                         &TNetworkQualityProtocolMessageHandler::handlePingMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedPingBackMessage, &m_Quality,
                         &TNetworkQualityProtocolMessageHandler::handlePingBackMessage);
        QObject::connect(&m_Quality, &TNetworkQualityProtocolMessageHandler::sendPingMessage, q,
                         &TProtocolMessageQueue::sendPing);
        QObject::connect(&m_Quality, &TNetworkQualityProtocolMessageHandler::sendPingBackMessage, q,
                         &TProtocolMessageQueue::sendPingBack);

        // The game's answer to the pending state: enter the world.
        QObject::connect(q, &TProtocolMessageQueue::receivedPendingStateEnteredMessage,
                         [q] { q->sendEnterWorld(pb::GameclientMessageEnterWorld()); });
        // Every full map is kept; the live tests wait until the first one arrives.
        QObject::connect(q, &TProtocolMessageQueue::receivedFullMapMessage,
                         [this](const pb::GameserverMessageFullMap& Message)
                         { m_FullMaps.push_back(Message); });
    }

    // Request for one character; the port is the test server's listening port and worldName is
    // what the server expects as greeting.
    authentication::TGameserverLoginRequestData loginRequest()
    {
        authentication::TGameserverLoginRequestData data;
        data.credentials.accountName = QStringLiteral("account");
        data.credentials.password = QStringLiteral("password");
        data.credentials.sessionKey = QStringLiteral("session-key-1");
        data.characterName = QStringLiteral("Anna");
        data.address = QStringLiteral("127.0.0.1");
        data.port = m_Server.port();
        data.worldName = QStringLiteral("Zera");
        // Arrives at the server as the login's contentVersion.
        data.loginValue = 77;
        return data;
    }

    // The game server lets the player in and shows the world once asked.
    void scriptEnterGame()
    {
        // After the login the server answers with the login answer for the player.
        m_Server.setFramesAfterLogin({makeLoginAnswer(m_Player)});
        m_Server.setClientMessageHook(
            [this](const TDecodedClientMessage& Message)
            {
                // Answers only this client opcode, the single byte of the first encrypted frame in
                // the live test, by sending the world.
                if (Message.opcode == 15)
                {
                    m_Server.sendMessages(makeEnterWorld(m_Player, m_World));
                }
            });
    }

    // Counts fields with at least one appearance instance.
    int fieldsWithContent(const pb::GameserverMessageFullMap& Message) const
    {
        int count = 0;
        for (const pb::MapField& field : Message.area().fields())
        {
            count += field.appearance_instances_size() > 0 ? 1 : 0;
        }
        return count;
    }

    TTestGameServer m_Server;
    TTestConfigFolder m_ConfigFolder{TTestGameServer::publicKeyModulusHex()};
    TTestPlayer m_Player;
    TTestWorldMap m_World;

    std::shared_ptr<TFakeClockService> m_pClock = std::make_shared<TFakeClockService>();
    std::shared_ptr<authentication::TAuthenticationAndEncryptionInfo> m_pInfo =
        std::make_shared<authentication::TAuthenticationAndEncryptionInfo>();
    std::shared_ptr<TProtocolMessageQueue> m_pQueue =
        std::make_shared<TProtocolMessageQueue>(nullptr, m_pClock);
    std::shared_ptr<QTcpSocket> m_pSocket = std::make_shared<QTcpSocket>();
    std::shared_ptr<network::TGameserverEncryptedConnection> m_pConnection =
        std::make_shared<network::TGameserverEncryptedConnection>(m_pSocket);
    // Built from members declared above it, which are initialized first: clock before queue,
    // socket before connection, and all shared pointers before pipeline, handlers and controller.
    authentication::TGameserverConnectionPipeline m_Pipeline{
        m_pConnection, m_pInfo, m_pQueue, m_pClock, appearances::TSpecialAppearancesForProtocolParsing()};
    TLoginProtocolMessageHandler m_LoginHandler{m_pInfo};
    TNetworkQualityProtocolMessageHandler m_Quality{m_pClock};
    TGameserverLoginProcessController m_Controller{m_pConnection, m_pInfo};

    int m_ConnectedCount = 0;
    int m_DisconnectedCount = 0;
    QStringList m_ConnectionErrors;
    std::vector<pb::GameserverMessageFullMap> m_FullMaps;
};

TEST_F(LiveConnectionTest, LogsInReceivesTheWorldAnswersPingsAndQuitsCleanly)
{
    // The challenge the server sends; the login has to echo both values.
    m_Server.setChallenge(0xDEADBEEF, 0x42);
    scriptEnterGame();

    m_Controller.requestGameserverLogin(loginRequest());
    // Stops at the first full map or the first error, so a failure shows at once instead of as a
    // timeout.
    ASSERT_TRUE(waitUntil([this] { return !m_FullMaps.empty() || !m_ConnectionErrors.isEmpty(); },
                          TimeoutMilliseconds));
    ASSERT_TRUE(m_ConnectionErrors.isEmpty()) << m_ConnectionErrors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(m_Server.protocolErrors().isEmpty())
        << m_Server.protocolErrors().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(m_ConnectedCount, 1);
    // The greeting carries the request's world name, and the decoded login carries the request's
    // session key and character, loginValue 77 as contentVersion, and the echoed challenge.
    EXPECT_EQ(m_Server.greeting(), QByteArray("Zera"));
    ASSERT_TRUE(m_Server.login().has_value());
    const TDecodedLogin& login = *m_Server.login();
    EXPECT_EQ(login.clientOs, 7);
    EXPECT_EQ(login.protocolVersion, 1110);
    EXPECT_EQ(login.clientVersion, 1110u);
    EXPECT_EQ(login.contentVersion, 77);
    EXPECT_EQ(login.loginKind, 0);
    EXPECT_EQ(login.sessionKey, QStringLiteral("session-key-1"));
    EXPECT_EQ(login.characterName, QStringLiteral("Anna"));
    EXPECT_EQ(login.challengeNumber, 0xDEADBEEFu);
    EXPECT_EQ(login.challengeByte, 0x42);
    // The XTEA key the client put into the RSA block is the one it encrypts with afterwards.
    EXPECT_EQ(login.xteaKey, m_pInfo->key());

    // The login is the last plain frame; everything after it is encrypted.
    const auto& frames = m_Server.receivedFrames();
    ASSERT_GE(frames.size(), 2u);
    // Frame 0 is plain and starts with byte 10; frame 1 is encrypted and holds only the byte 15
    // that the script answers with the world.
    EXPECT_FALSE(frames[0].encrypted);
    EXPECT_EQ(static_cast<std::uint8_t>(frames[0].payload.at(0)), 10);
    EXPECT_TRUE(frames[1].encrypted);
    EXPECT_EQ(frames[1].payload, QByteArray(1, 15));
    EXPECT_TRUE(m_pInfo->isSendEncrypted());
    EXPECT_TRUE(m_LoginHandler.isLoggedIn());

    ASSERT_EQ(m_FullMaps.size(), 1u);
    // Position and content follow from fillGround in SetUp.
    EXPECT_EQ(m_FullMaps.front().position().x(), 100u);
    EXPECT_EQ(m_FullMaps.front().position().y(), 100u);
    EXPECT_EQ(m_FullMaps.front().position().z(), 7u);
    EXPECT_EQ(fieldsWithContent(m_FullMaps.front()), 18 * 14);

    // The server's ping is answered...
    m_Server.sendMessages({makePing()});
    // Waits for exactly one client message with opcode 30, the answer to the server's ping.
    ASSERT_TRUE(waitUntil([this] { return m_Server.countClientMessages(30) == 1; }, TimeoutMilliseconds));
    // ...and the client's own ping, due right after the login, is answered by the server.
    m_Quality.update();
    // The fake clock moves 25 ms between the client's ping and its answer, so the measured round
    // trip is exactly 25.
    m_pClock->advanceMilliseconds(25);
    ASSERT_TRUE(waitUntil(
        [this] { return m_Server.countClientMessages(29) == 1 && m_Quality.unansweredPings() == 0; },
        TimeoutMilliseconds));
    EXPECT_EQ(m_Quality.roundTripTime(), 25);

    // The server closes the connection after the quit; the socket reports that as its own
    // "remote host closed" error, and nothing else may go wrong.
    m_pQueue->sendQuitGame(pb::GameclientMessageQuitGame());
    ASSERT_TRUE(waitUntil([this] { return m_DisconnectedCount == 1; }, TimeoutMilliseconds));
    EXPECT_EQ(m_Server.countClientMessages(20), 1);
    // The close shows as the socket's RemoteHostClosedError; at most one connection error may
    // come, and only with the socket's own text.
    EXPECT_EQ(m_pSocket->error(), QAbstractSocket::RemoteHostClosedError);
    EXPECT_LE(m_ConnectionErrors.size(), 1);
    for (const QString& error : m_ConnectionErrors)
    {
        EXPECT_EQ(error, m_pSocket->errorString());
    }
    // The connection recorded no error of its own, the server found no protocol error, and each
    // client message it decoded was complete.
    EXPECT_FALSE(m_pConnection->hasConnectionError());
    EXPECT_TRUE(m_Server.protocolErrors().isEmpty())
        << m_Server.protocolErrors().join(QLatin1Char('\n')).toStdString();
    for (const TDecodedClientMessage& message : m_Server.clientMessages())
    {
        EXPECT_TRUE(message.complete) << int(message.opcode);
    }
}

TEST_F(LiveConnectionTest, RelaysALoginErrorInEncryptedFrames)
{
    // The login is answered with a login error in the frames after the login, which are encrypted.
    m_Server.setFramesAfterLogin({{makeLoginError("Account locked")}});
    QStringList loginErrors;
    QObject::connect(&m_LoginHandler, &TLoginProtocolMessageHandler::gameLoginErrorMessage,
                     [&loginErrors](const QString& Text) { loginErrors.append(Text); });

    m_Controller.requestGameserverLogin(loginRequest());

    ASSERT_TRUE(waitUntil([&] { return !loginErrors.isEmpty() || !m_ConnectionErrors.isEmpty(); },
                          TimeoutMilliseconds));
    // The text reaches gameLoginErrorMessage unchanged and the handler stays logged out.
    EXPECT_EQ(loginErrors, QStringList{QStringLiteral("Account locked")});
    EXPECT_FALSE(m_LoginHandler.isLoggedIn());
}

// Nothing of a message too large for a frame is written, so only that message is lost: a very
// long chat line must not end the session.
TEST_F(LiveConnectionTest, AClientMessageTooLargeForAFrameIsDroppedAndTheConnectionStays)
{
    scriptEnterGame();
    m_Controller.requestGameserverLogin(loginRequest());
    ASSERT_TRUE(waitUntil([this] { return !m_FullMaps.empty() || !m_ConnectionErrors.isEmpty(); },
                          TimeoutMilliseconds));
    // Frames received so far, so the check below can count new ones.
    const std::size_t framesBefore = m_Server.receivedFrames().size();

    quelm::test::TLogCollector log;
    pb::GameclientMessageTalk talk;
    talk.set_mode(pb::MESSAGE_MODE_SAY);
    // 65530 characters leave no room under the 16-bit size field's limit of 65535 for the rest of
    // the message and the checksum, so the queue logs and drops it.
    talk.set_text(std::string(65530, 'a'));
    m_pQueue->sendTalkMessage(talk);
    EXPECT_TRUE(log.hasMessageWith({QStringLiteral("does not fit into a frame")}))
        << log.messages().join(QLatin1Char('\n')).toStdString();

    // A short line afterwards has to arrive on the same connection.
    talk.set_text("after the long line");
    m_pQueue->sendTalkMessage(talk);
    ASSERT_TRUE(
        waitUntil([&] { return m_Server.receivedFrames().size() > framesBefore; }, TimeoutMilliseconds));
    EXPECT_TRUE(m_ConnectionErrors.isEmpty()) << m_ConnectionErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_pSocket->state(), QAbstractSocket::ConnectedState);
    // Exactly one new frame: the long line wrote nothing.
    EXPECT_EQ(m_Server.receivedFrames().size(), framesBefore + 1);
}

// One broken-server script and a piece of the connection error text it must cause.
struct TBrokenServerCase
{
    const char* name;
    std::function<void(TTestGameServer&)> script;
    const char* errorPart;
};

class BrokenServer : public LiveConnectionTest, public ::testing::WithParamInterface<TBrokenServerCase>
{
};

TEST_P(BrokenServer, EndsTheConnectionWithAConnectionError)
{
    // The script installs its hooks before the client connects.
    GetParam().script(m_Server);

    m_Controller.requestGameserverLogin(loginRequest());

    // Exactly one connection error naming the fault, the socket closed, no login and no map; the
    // server must also see the client gone.
    ASSERT_TRUE(waitUntil([this] { return !m_ConnectionErrors.isEmpty(); }, TimeoutMilliseconds));
    ASSERT_EQ(m_ConnectionErrors.size(), 1) << m_ConnectionErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_ConnectionErrors.front().contains(QString::fromLatin1(GetParam().errorPart)))
        << m_ConnectionErrors.front().toStdString();
    EXPECT_EQ(m_pSocket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_FALSE(m_LoginHandler.isLoggedIn());
    EXPECT_TRUE(m_FullMaps.empty());
    ASSERT_TRUE(waitUntil([this] { return !m_Server.isClientConnected(); }, TimeoutMilliseconds));
}

// Answers client opcode 10, the first byte of the plain login frame in the live test, with raw
// bytes built on the server; Server is captured by reference, and in these tests it is the
// fixture's m_Server, which outlives the hook.
void sendAfterTheLogin(TTestGameServer& Server, std::function<QByteArray(TTestGameServer&)> Bytes)
{
    Server.setClientMessageHook(
        [&Server, Bytes](const TDecodedClientMessage& Message)
        {
            if (Message.opcode == 10)
            {
                Server.sendRawBytes(Bytes(Server));
            }
        });
}

INSTANTIATE_TEST_SUITE_P(
    Handshake, BrokenServer,
    ::testing::Values(
        TBrokenServerCase{"LoginSuccessWithoutChallenge",
                          [](TTestGameServer& server) {
                              // The server skips the challenge and reports success right after the
                              // greeting.
                              server.setGreetingHook(
                                  [&server] { server.sendMessages({makeLoginSuccess(0x10000001)}); });
                          },
                          "before it sent the login challenge"},
        TBrokenServerCase{"SizeFieldBelowFour",
                          [](TTestGameServer& server) {
                              // A size field below four, 3 here as the expected error shows,
                              // cannot even cover the four checksum bytes it counts.
                              server.setGreetingHook(
                                  [&server] { server.sendRawBytes(fromHex("03 00 01 00 01 00 1d 1d 1d")); });
                          },
                          "Invalid frame size 3"},
        TBrokenServerCase{"BadChecksum",
                          [](TTestGameServer& server)
                          {
                              server.setGreetingHook(
                                  [&server]
                                  {
                                      QByteArray frame =
                                          server.frame(server.encode({makeLoginChallenge(1, 2)}), false);
                                      // Byte 3 lies among the checksum bytes after the two-byte
                                      // size, so flipping one bit keeps a valid size with a wrong
                                      // checksum.
                                      frame[3] = static_cast<char>(frame[3] ^ 0x40);
                                      server.sendRawBytes(frame);
                                  });
                          },
                          "Invalid Adler32 Checksum"},
        TBrokenServerCase{"InnerLengthBeyondTheBody",
                          [](TTestGameServer& server)
                          {
                              server.setGreetingHook(
                                  [&server]
                                  {
                                      const QByteArray payload = server.encode({makeLoginChallenge(1, 2)});
                                      QByteArray body(2, '\0');
                                      // The inner length claims 10 bytes more than the payload
                                      // holds; the outer checksum is correct, so only the length
                                      // check can fail.
                                      qToLittleEndian<std::uint16_t>(
                                          static_cast<std::uint16_t>(payload.size() + 10), body.data());
                                      server.sendRawBytes(rawFrame(body + payload));
                                  });
                          },
                          "exceeds"},
        TBrokenServerCase{"OversizedFrame",
                          [](TTestGameServer& server)
                          {
                              // A server that writes a body longer than the size field can count sends a
                              // wrapped size; the client must not read on as if the frames were still
                              // aligned.
                              server.setGreetingHook(
                                  [&server]
                                  {
                                      QByteArray body(2, '\0');
                                      const QByteArray payload(70000, '\x1d');
                                      // The inner length 70000 wraps to 70000 - 65536 = 4464 and
                                      // the frame size 70006 wraps to 4470, so the client takes
                                      // only 4466 bytes as body, whose checksum differs from the
                                      // one computed over all 70002.
                                      qToLittleEndian<std::uint16_t>(
                                          static_cast<std::uint16_t>(payload.size()), body.data());
                                      body += payload;
                                      server.sendRawBytes(
                                          rawFrame(body, static_cast<std::uint16_t>(body.size() + 4)));
                                  });
                          },
                          "Invalid Adler32 Checksum"},
        TBrokenServerCase{"EncryptedBodyNotWholeBlocks",
                          [](TTestGameServer& server) {
                              // Seven body bytes after the login, where frames are encrypted, are
                              // not a whole number of 8-byte XTEA blocks.
                              sendAfterTheLogin(server, [](TTestGameServer&)
                                                { return rawFrame(fromHex("01 02 03 04 05 06 07")); });
                          },
                          "Wrong size of data to decrypt"},
        TBrokenServerCase{"UnknownMessage",
                          [](TTestGameServer& server) {
                              // A frame the server builds after the login whose message the client
                              // does not know.
                              sendAfterTheLogin(server, [](TTestGameServer& s)
                                                { return s.frame(fromHex("05 00 00"), true); });
                          },
                          "Unknown Gameserver Message"}),
    [](const ::testing::TestParamInfo<TBrokenServerCase>& info) { return std::string(info.param.name); });

// A challenge the server never sent itself, as a login replayed from another connection answers one.
void sendForeignChallenge(TTestGameServer& Server)
{
    // A separate encoder, so the test server's own record of sent challenges stays empty and the
    // login answers a challenge it never issued.
    TServerMessageEncoder foreign;
    Server.sendPayload(foreign.encodeAll({makeLoginChallenge(0x11111111, 0x11)}), false);
}

struct TUnansweredChallengeCase
{
    const char* name;
    std::function<void(TTestGameServer&)> greeting;
    const char* error;
};

class UnansweredChallenge : public LiveConnectionTest,
                            public ::testing::WithParamInterface<TUnansweredChallengeCase>
{
};

// The test server checks the login as a real one does: a login that does not answer the last
// challenge the server sent is refused and the connection closed.
TEST_P(UnansweredChallenge, IsRefusedAndTheConnectionClosed)
{
    // The case's script runs when the server greets the client.
    m_Server.setGreetingHook([this] { GetParam().greeting(m_Server); });
    scriptEnterGame();
    m_Controller.requestGameserverLogin(loginRequest());
    // A refusal may show as a disconnect or as an error, so either ends the wait; the server's
    // protocol errors name the reason.
    ASSERT_TRUE(waitUntil([&] { return m_DisconnectedCount > 0 || !m_ConnectionErrors.isEmpty(); },
                          TimeoutMilliseconds));
    EXPECT_TRUE(m_Server.protocolErrors().contains(QString::fromLatin1(GetParam().error)))
        << m_Server.protocolErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_FullMaps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Login, UnansweredChallenge,
    ::testing::Values(
        TUnansweredChallengeCase{"NoChallengeOfItsOwn", sendForeignChallenge, "a login before any challenge"},
        TUnansweredChallengeCase{"AnOlderChallenge",
                                 [](TTestGameServer& Server)
                                 {
                                     // The server sends one challenge and then moves
                                     // on to the next before the login arrives.
                                     Server.sendMessages({makeLoginChallenge(0x11111111, 0x11)});
                                     // Encoded but never sent, this second challenge is the one
                                     // the server expects echoed: the error text shows the sent
                                     // 0x11111111/0x11 as 286331153/17 and this one,
                                     // 0x22222222/0x22, as 572662306/34.
                                     Server.encode({makeLoginChallenge(0x22222222, 0x22)});
                                 },
                                 "a login echoing the challenge 286331153/17 instead of 572662306/34"}),
    [](const ::testing::TestParamInfo<TUnansweredChallengeCase>& Info)
    { return std::string(Info.param.name); });

} // namespace
} // namespace quelm::test
