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

constexpr int TimeoutMilliseconds = 10000;

// A frame with a correct checksum around any body, for the broken-server cases.
QByteArray rawFrame(const QByteArray& body, std::uint16_t size)
{
    QByteArray header(6, '\0');
    qToLittleEndian<std::uint16_t>(size, header.data());
    qToLittleEndian<std::uint32_t>(TTestGameServer::adler32(body), header.data() + 2);
    return header + body;
}

QByteArray rawFrame(const QByteArray& body)
{
    return rawFrame(body, static_cast<std::uint16_t>(body.size() + 4));
}

class LiveConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(authentication::installGameserverRsaPublicKey(*configFolder.config(), *info), QString());
        world.fillGround({92, 94, 7}, 18, 14, 102);

        QObject::connect(&controller, &TGameserverLoginProcessController::connected,
                         [this] { ++connectedCount; });
        QObject::connect(&controller, &TGameserverLoginProcessController::disconnected,
                         [this] { ++disconnectedCount; });
        QObject::connect(&controller, &TGameserverLoginProcessController::connectionError,
                         [this](const QString& error) { connectionErrors.append(error); });

        TProtocolMessageQueue* const q = queue.get();
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginChallengeMessage, &loginHandler,
                         &TLoginProtocolMessageHandler::handleLoginChallengeMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginErrorMessage, &loginHandler,
                         &TLoginProtocolMessageHandler::handleLoginErrorMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginWaitMessage, &loginHandler,
                         &TLoginProtocolMessageHandler::handleLoginWaitMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginAdviceMessage, &loginHandler,
                         &TLoginProtocolMessageHandler::handleLoginAdviceMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginSuccessMessage, &loginHandler,
                         &TLoginProtocolMessageHandler::handleLoginSuccessMessage);
        QObject::connect(&loginHandler, &TLoginProtocolMessageHandler::sendLoginMessage, q,
                         &TProtocolMessageQueue::sendLogin);
        QObject::connect(&loginHandler, &TLoginProtocolMessageHandler::connectionError,
                         [this](const QString& error) { pipeline.endConnectionWithError(error); });

        QObject::connect(q, &TProtocolMessageQueue::receivedMessage, &quality,
                         &TNetworkQualityProtocolMessageHandler::handleMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedLoginSuccessMessage, &quality,
                         &TNetworkQualityProtocolMessageHandler::reset);
        QObject::connect(q, &TProtocolMessageQueue::receivedPingMessage, &quality,
                         &TNetworkQualityProtocolMessageHandler::handlePingMessage);
        QObject::connect(q, &TProtocolMessageQueue::receivedPingBackMessage, &quality,
                         &TNetworkQualityProtocolMessageHandler::handlePingBackMessage);
        QObject::connect(&quality, &TNetworkQualityProtocolMessageHandler::sendPingMessage, q,
                         &TProtocolMessageQueue::sendPing);
        QObject::connect(&quality, &TNetworkQualityProtocolMessageHandler::sendPingBackMessage, q,
                         &TProtocolMessageQueue::sendPingBack);

        // The game's answer to the pending state: enter the world.
        QObject::connect(q, &TProtocolMessageQueue::receivedPendingStateEnteredMessage,
                         [q] { q->sendEnterWorld(pb::GameclientMessageEnterWorld()); });
        QObject::connect(q, &TProtocolMessageQueue::receivedFullMapMessage,
                         [this](const pb::GameserverMessageFullMap& message)
                         { fullMaps.push_back(message); });
    }

    authentication::TGameserverLoginRequestData loginRequest()
    {
        authentication::TGameserverLoginRequestData data;
        data.credentials.accountName = QStringLiteral("account");
        data.credentials.password = QStringLiteral("password");
        data.credentials.sessionKey = QStringLiteral("session-key-1");
        data.characterName = QStringLiteral("Anna");
        data.address = QStringLiteral("127.0.0.1");
        data.port = server.port();
        data.worldName = QStringLiteral("Zera");
        data.loginValue = 77;
        return data;
    }

    // The game server lets the player in and shows the world once asked.
    void scriptEnterGame()
    {
        server.setFramesAfterLogin({makeLoginAnswer(player)});
        server.setClientMessageHook(
            [this](const TDecodedClientMessage& message)
            {
                if (message.opcode == 15)
                {
                    server.sendMessages(makeEnterWorld(player, world));
                }
            });
    }

    int fieldsWithContent(const pb::GameserverMessageFullMap& message) const
    {
        int count = 0;
        for (const pb::MapField& field : message.area().fields())
        {
            count += field.appearance_instances_size() > 0 ? 1 : 0;
        }
        return count;
    }

    TTestGameServer server;
    TTestConfigFolder configFolder{TTestGameServer::publicKeyModulusHex()};
    TTestPlayer player;
    TTestWorldMap world;

    std::shared_ptr<TFakeClockService> clock = std::make_shared<TFakeClockService>();
    std::shared_ptr<authentication::TAuthenticationAndEncryptionInfo> info =
        std::make_shared<authentication::TAuthenticationAndEncryptionInfo>();
    std::shared_ptr<TProtocolMessageQueue> queue = std::make_shared<TProtocolMessageQueue>(nullptr, clock);
    std::shared_ptr<QTcpSocket> socket = std::make_shared<QTcpSocket>();
    std::shared_ptr<network::TGameserverEncryptedConnection> connection =
        std::make_shared<network::TGameserverEncryptedConnection>(socket);
    authentication::TGameserverConnectionPipeline pipeline{
        connection, info, queue, clock, appearances::TSpecialAppearancesForProtocolParsing()};
    TLoginProtocolMessageHandler loginHandler{info};
    TNetworkQualityProtocolMessageHandler quality{clock};
    TGameserverLoginProcessController controller{connection, info};

    int connectedCount = 0;
    int disconnectedCount = 0;
    QStringList connectionErrors;
    std::vector<pb::GameserverMessageFullMap> fullMaps;
};

TEST_F(LiveConnectionTest, LogsInReceivesTheWorldAnswersPingsAndQuitsCleanly)
{
    server.setChallenge(0xDEADBEEF, 0x42);
    scriptEnterGame();

    controller.requestGameserverLogin(loginRequest());
    ASSERT_TRUE(
        waitUntil([this] { return !fullMaps.empty() || !connectionErrors.isEmpty(); }, TimeoutMilliseconds));
    ASSERT_TRUE(connectionErrors.isEmpty()) << connectionErrors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(server.protocolErrors().isEmpty())
        << server.protocolErrors().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(connectedCount, 1);
    EXPECT_EQ(server.greeting(), QByteArray("Zera"));
    ASSERT_TRUE(server.login().has_value());
    const TDecodedLogin& login = *server.login();
    EXPECT_EQ(login.clientOs, 7);
    EXPECT_EQ(login.protocolVersion, 1110);
    EXPECT_EQ(login.clientVersion, 1110u);
    EXPECT_EQ(login.contentVersion, 77);
    EXPECT_EQ(login.loginKind, 0);
    EXPECT_EQ(login.sessionKey, QStringLiteral("session-key-1"));
    EXPECT_EQ(login.characterName, QStringLiteral("Anna"));
    EXPECT_EQ(login.challengeNumber, 0xDEADBEEFu);
    EXPECT_EQ(login.challengeByte, 0x42);
    EXPECT_EQ(login.xteaKey, info->key());

    // The login is the last plain frame; everything after it is encrypted.
    const auto& frames = server.receivedFrames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_FALSE(frames[0].encrypted);
    EXPECT_EQ(static_cast<std::uint8_t>(frames[0].payload.at(0)), 10);
    EXPECT_TRUE(frames[1].encrypted);
    EXPECT_EQ(frames[1].payload, QByteArray(1, 15));
    EXPECT_TRUE(info->isSendEncrypted());
    EXPECT_TRUE(loginHandler.isLoggedIn());

    ASSERT_EQ(fullMaps.size(), 1u);
    EXPECT_EQ(fullMaps.front().position().x(), 100u);
    EXPECT_EQ(fullMaps.front().position().y(), 100u);
    EXPECT_EQ(fullMaps.front().position().z(), 7u);
    EXPECT_EQ(fieldsWithContent(fullMaps.front()), 18 * 14);

    // The server's ping is answered...
    server.sendMessages({makePing()});
    ASSERT_TRUE(waitUntil([this] { return server.countClientMessages(30) == 1; }, TimeoutMilliseconds));
    // ...and the client's own ping, due right after the login, is answered by the server.
    quality.update();
    clock->advanceMilliseconds(25);
    ASSERT_TRUE(waitUntil([this]
                          { return server.countClientMessages(29) == 1 && quality.unansweredPings() == 0; },
                          TimeoutMilliseconds));
    EXPECT_EQ(quality.roundTripTime(), 25);

    // The server closes the connection after the quit; the socket reports that as its own
    // "remote host closed" error, and nothing else may go wrong.
    queue->sendQuitGame(pb::GameclientMessageQuitGame());
    ASSERT_TRUE(waitUntil([this] { return disconnectedCount == 1; }, TimeoutMilliseconds));
    EXPECT_EQ(server.countClientMessages(20), 1);
    EXPECT_EQ(socket->error(), QAbstractSocket::RemoteHostClosedError);
    EXPECT_LE(connectionErrors.size(), 1);
    for (const QString& error : connectionErrors)
    {
        EXPECT_EQ(error, socket->errorString());
    }
    EXPECT_FALSE(connection->hasConnectionError());
    EXPECT_TRUE(server.protocolErrors().isEmpty())
        << server.protocolErrors().join(QLatin1Char('\n')).toStdString();
    for (const TDecodedClientMessage& message : server.clientMessages())
    {
        EXPECT_TRUE(message.complete) << int(message.opcode);
    }
}

TEST_F(LiveConnectionTest, RelaysALoginErrorInEncryptedFrames)
{
    server.setFramesAfterLogin({{makeLoginError("Account locked")}});
    QStringList loginErrors;
    QObject::connect(&loginHandler, &TLoginProtocolMessageHandler::gameLoginErrorMessage,
                     [&loginErrors](const QString& text) { loginErrors.append(text); });

    controller.requestGameserverLogin(loginRequest());

    ASSERT_TRUE(waitUntil([&] { return !loginErrors.isEmpty() || !connectionErrors.isEmpty(); },
                          TimeoutMilliseconds));
    EXPECT_EQ(loginErrors, QStringList{QStringLiteral("Account locked")});
    EXPECT_FALSE(loginHandler.isLoggedIn());
}

TEST_F(LiveConnectionTest, AClientMessageTooLargeForAFrameEndsTheConnection)
{
    scriptEnterGame();
    controller.requestGameserverLogin(loginRequest());
    ASSERT_TRUE(
        waitUntil([this] { return !fullMaps.empty() || !connectionErrors.isEmpty(); }, TimeoutMilliseconds));
    const std::size_t framesBefore = server.receivedFrames().size();

    pb::GameclientMessageTalk talk;
    talk.set_mode(pb::MESSAGE_MODE_SAY);
    talk.set_text(std::string(65530, 'a'));
    queue->sendTalkMessage(talk);

    ASSERT_EQ(connectionErrors.size(), 1);
    EXPECT_TRUE(connectionErrors.front().contains(QStringLiteral("does not fit into a frame")))
        << connectionErrors.front().toStdString();
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    ASSERT_TRUE(waitUntil([this] { return !server.isClientConnected(); }, TimeoutMilliseconds));
    EXPECT_EQ(server.receivedFrames().size(), framesBefore);
}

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
    GetParam().script(server);

    controller.requestGameserverLogin(loginRequest());

    ASSERT_TRUE(waitUntil([this] { return !connectionErrors.isEmpty(); }, TimeoutMilliseconds));
    ASSERT_EQ(connectionErrors.size(), 1) << connectionErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(connectionErrors.front().contains(QString::fromLatin1(GetParam().errorPart)))
        << connectionErrors.front().toStdString();
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_FALSE(loginHandler.isLoggedIn());
    EXPECT_TRUE(fullMaps.empty());
    ASSERT_TRUE(waitUntil([this] { return !server.isClientConnected(); }, TimeoutMilliseconds));
}

void sendAfterTheLogin(TTestGameServer& server, std::function<QByteArray(TTestGameServer&)> bytes)
{
    server.setClientMessageHook(
        [&server, bytes](const TDecodedClientMessage& message)
        {
            if (message.opcode == 10)
            {
                server.sendRawBytes(bytes(server));
            }
        });
}

INSTANTIATE_TEST_SUITE_P(
    Handshake, BrokenServer,
    ::testing::Values(
        TBrokenServerCase{"LoginSuccessWithoutChallenge",
                          [](TTestGameServer& server) {
                              server.setGreetingHook(
                                  [&server] { server.sendMessages({makeLoginSuccess(0x10000001)}); });
                          },
                          "before it sent the login challenge"},
        TBrokenServerCase{"SizeFieldBelowFour",
                          [](TTestGameServer& server) {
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
                              sendAfterTheLogin(server, [](TTestGameServer&)
                                                { return rawFrame(fromHex("01 02 03 04 05 06 07")); });
                          },
                          "Wrong size of data to decrypt"},
        TBrokenServerCase{"UnknownMessage",
                          [](TTestGameServer& server) {
                              sendAfterTheLogin(server, [](TTestGameServer& s)
                                                { return s.frame(fromHex("05 00 00"), true); });
                          },
                          "Unknown Gameserver Message"}),
    [](const ::testing::TestParamInfo<TBrokenServerCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quelm::test
