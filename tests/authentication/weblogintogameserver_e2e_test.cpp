// The whole way in: the web login against the test login service, the character chosen through
// the login state machine, then the game-server connection with the credentials and character the
// machine hands out, up to the world's full map and a clean goodbye. 127.0.0.1 only.
#include "authentication/authenticationandencryptioninfo.h"
#include "authentication/authenticationjsondocumenthelper.h"
#include "authentication/authenticationprocesscontroller.h"
#include "authentication/gameserverconnectionpipeline.h"
#include "authentication/gameserverloginprocesscontroller.h"
#include "authentication/gameserverrsapublickey.h"
#include "authentication/loginprotocolmessagehandler.h"
#include "authentication/loginrequestuploader.h"
#include "config/clientoptions.h"
#include "fakelogindialogs.h"
#include "network/gameserverencryptedconnection.h"
#include "protocol/protocolmessagequeue.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "shared/jsondocumenthttppostsender.h"
#include "support/fakeclockservice.h"
#include "support/testgameserver.h"
#include "support/testhelpers.h"
#include "support/testloginservice.h"
#include "support/testworldmap.h"
#include "testconfigfolder.h"

#include "appearances/specialappearancesforprotocolparsing.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpSocket>

#include <memory>
#include <vector>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;
using authentication::TAuthenticationProcessController;
using authentication::TGameserverLoginProcessController;
using authentication::TLoginProtocolMessageHandler;
using protocol::TProtocolMessageQueue;

// Upper bound for every wait in the test, covering the HTTP login, the game-server handshake and
// the disconnect.
constexpr int WebLoginTimeoutMilliseconds = 10000;

TEST(WebLoginToGameserver, LogsInOnTheWebEntersTheChosenCharactersWorldAndLeavesCleanly)
{
    // The test server answers the client's login with the frames set here. The hook adds the
    // enter-world frames for the player and map only once the client sends a message with opcode
    // 15.
    TTestGameServer server;
    TTestPlayer player;
    player.creature.name = "Anna";
    TTestWorldMap world;
    world.fillGround({92, 94, 7}, 18, 14, 102);
    server.setFramesAfterLogin({makeLoginAnswer(player)});
    server.setClientMessageHook(
        [&](const TDecodedClientMessage& Message)
        {
            if (Message.opcode == 15)
            {
                server.sendMessages(makeEnterWorld(player, world));
            }
        });

    TTestLoginService service;
    service.setAccount(QStringLiteral("account"), QStringLiteral("secret"));
    // Only Zera points at the running game server's port. Bert lives on world 2, so choosing Anna
    // on world 1 is what leads to a reachable server.
    service.addWorld(
        {1, QStringLiteral("Zera"), QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("EUR"), 0});
    service.addWorld(
        {2, QStringLiteral("Elsewhere"), QStringLiteral("127.0.0.1"), 1, QStringLiteral("USA"), 0});
    service.addCharacter({QStringLiteral("Bert"), 2, false, true});
    service.addCharacter({QStringLiteral("Anna"), 1, false, false});

    // The login side, as the game client builds it.
    QTemporaryDir base;
    // The client options live in a temporary folder, so the test writes its settings only there.
    auto clientOptions = std::make_shared<config::TClientOptions>(
        nullptr, std::make_shared<shared::TQuelmFileSystemHelper>(
                     QDir(base.path()), std::make_shared<::shared::TFileSystemHelper>()));
    auto uploader = std::make_shared<authentication::TLoginRequestUploader>(
        service.url().toString(), std::make_shared<::shared::TJsonDocumentHttpPostSender>(),
        std::make_shared<authentication::TAuthenticationJsonDocumentHelper>());
    auto characterSelection = std::make_shared<TFakeCharacterSelection>();
    auto messageDialog = std::make_shared<TFakeMessageDialog>();
    // The controller drives the web login through the uploader and shows the fake character
    // selection; the other fakes answer the dialogs and storage it may use.
    TAuthenticationProcessController authentication(
        clientOptions, std::make_shared<TFakePremiumTimeStorage>(), characterSelection, uploader,
        std::make_shared<TFakeAssetCompletion>(), std::make_shared<TFakeTokenDialog>(), messageDialog,
        std::make_shared<TFakeSurveyDialog>());

    // The live session's connection side.
    TTestConfigFolder configFolder{TTestGameServer::publicKeyModulusHex()};
    auto clock = std::make_shared<TFakeClockService>();
    auto info = std::make_shared<authentication::TAuthenticationAndEncryptionInfo>();
    // The config folder carries the test server's public modulus, so the client encrypts for that
    // server; an empty return means the key was installed.
    ASSERT_EQ(authentication::installGameserverRsaPublicKey(*configFolder.config(), *info), QString());
    // The queue, connection and pipeline share one authentication info object with the login
    // handler and the game-server controller, so what one records the others read.
    auto queue = std::make_shared<TProtocolMessageQueue>(nullptr, clock);
    auto socket = std::make_shared<QTcpSocket>();
    auto connection = std::make_shared<network::TGameserverEncryptedConnection>(socket);
    authentication::TGameserverConnectionPipeline pipeline{
        connection, info, queue, clock, appearances::TSpecialAppearancesForProtocolParsing()};
    TLoginProtocolMessageHandler loginHandler{info};
    TGameserverLoginProcessController gameserverLogin{connection, info};

    int disconnectedCount = 0;
    QStringList connectionErrors;
    std::vector<pb::GameserverMessageFullMap> fullMaps;
    QObject::connect(&gameserverLogin, &TGameserverLoginProcessController::disconnected,
                     [&] { ++disconnectedCount; });
    QObject::connect(&gameserverLogin, &TGameserverLoginProcessController::connectionError,
                     [&](const QString& Error) { connectionErrors.append(Error); });
    // A raw pointer lets the lambda below capture the queue without holding a shared pointer.
    TProtocolMessageQueue* const q = queue.get();
    // Login challenge, error and success messages from the queue go to the handler, which answers
    // through sendLogin on the same queue; a handler error ends the pipeline with that error.
    QObject::connect(q, &TProtocolMessageQueue::receivedLoginChallengeMessage, &loginHandler,
                     &TLoginProtocolMessageHandler::handleLoginChallengeMessage);
    QObject::connect(q, &TProtocolMessageQueue::receivedLoginErrorMessage, &loginHandler,
                     &TLoginProtocolMessageHandler::handleLoginErrorMessage);
    QObject::connect(q, &TProtocolMessageQueue::receivedLoginSuccessMessage, &loginHandler,
                     &TLoginProtocolMessageHandler::handleLoginSuccessMessage);
    QObject::connect(&loginHandler, &TLoginProtocolMessageHandler::sendLoginMessage, q,
                     &TProtocolMessageQueue::sendLogin);
    QObject::connect(&loginHandler, &TLoginProtocolMessageHandler::connectionError,
                     [&](const QString& Error) { pipeline.endConnectionWithError(Error); });
    // When the server reports the pending state, the client sends an enter-world request straight
    // away.
    QObject::connect(q, &TProtocolMessageQueue::receivedPendingStateEnteredMessage,
                     [q] { q->sendEnterWorld(pb::GameclientMessageEnterWorld()); });
    // Each full-map message is kept so the test can check there was exactly one and where it
    // starts.
    QObject::connect(q, &TProtocolMessageQueue::receivedFullMapMessage,
                     [&](const pb::GameserverMessageFullMap& Message) { fullMaps.push_back(Message); });

    // What the game client does on the machine's request: one session for the chosen character.
    int gameserverLoginRequests = 0;
    // Stands in for the game client: it copies the web-login credentials and the one selected
    // character's address, port, world and flags into a request, then starts the game-server
    // login. An ASSERT inside the lambda only leaves the lambda.
    QObject::connect(&authentication, &TAuthenticationProcessController::requestCharacterGameserverLogin,
                     [&]
                     {
                         ++gameserverLoginRequests;
                         const auto selected = authentication.selectedCharacters();
                         ASSERT_EQ(selected.size(), 1u);
                         authentication::TGameserverLoginRequestData data;
                         data.credentials = authentication.credentials();
                         data.characterName = selected.front().characterName;
                         data.address = selected.front().address;
                         data.port = selected.front().port;
                         data.worldName = selected.front().worldName;
                         data.tutorial = selected.front().tutorial;
                         data.isMale = selected.front().isMale;
                         // This value is expected to reach the server as the login's content
                         // version, checked as 77 below.
                         data.loginValue = 77;
                         gameserverLogin.requestGameserverLogin(data);
                     });

    // The login must reach the fake character selection with both characters. Choosing Anna
    // triggers the game-server request before choose returns, as the count of one shows.
    authentication.loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([&] { return characterSelection->visible; }, WebLoginTimeoutMilliseconds));
    ASSERT_EQ(characterSelection->characters.size(), 2u);
    ASSERT_TRUE(characterSelection->choose(QStringLiteral("Anna")));
    EXPECT_EQ(gameserverLoginRequests, 1);

    // The wait stops at the first full map or the first connection error, so a failed handshake
    // ends it early and the next assertion prints the error.
    ASSERT_TRUE(waitUntil([&] { return !fullMaps.empty() || !connectionErrors.isEmpty(); },
                          WebLoginTimeoutMilliseconds));
    ASSERT_TRUE(connectionErrors.isEmpty()) << connectionErrors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(server.protocolErrors().isEmpty())
        << server.protocolErrors().join(QLatin1Char('\n')).toStdString();
    // The state machine is expected to stop running once the game-server session is under way.
    EXPECT_TRUE(waitUntil([&] { return !authentication.isRunning(); }, WebLoginTimeoutMilliseconds));

    // The server saw the world name as greeting, the chosen character, the session key the web
    // service issued and the content version from the request; the client side ended logged in
    // with encrypted sending.
    EXPECT_EQ(server.greeting(), QByteArray("Zera"));
    ASSERT_TRUE(server.login().has_value());
    EXPECT_EQ(server.login()->characterName, QStringLiteral("Anna"));
    EXPECT_EQ(server.login()->sessionKey, service.lastSessionKey());
    EXPECT_EQ(server.login()->contentVersion, 77);
    EXPECT_TRUE(loginHandler.isLoggedIn());
    EXPECT_TRUE(info->isSendEncrypted());
    // The chat's warning against typing the password is armed from the web login's credentials.
    EXPECT_TRUE(gameserverLogin.isLoginPasswordContainedIn(QStringLiteral("my SECRET is")));
    ASSERT_EQ(fullMaps.size(), 1u);
    // The first full map must start at x 100, y 100, z 7.
    EXPECT_EQ(fullMaps.front().position().x(), 100u);
    EXPECT_EQ(fullMaps.front().position().y(), 100u);
    EXPECT_EQ(fullMaps.front().position().z(), 7u);

    // Quitting must lead to exactly one disconnected signal, one client message with opcode 20 at
    // the server and no connection error. Neither the game server nor the login service may have
    // logged errors.
    queue->sendQuitGame(pb::GameclientMessageQuitGame());
    ASSERT_TRUE(waitUntil([&] { return disconnectedCount == 1; }, WebLoginTimeoutMilliseconds));
    EXPECT_EQ(server.countClientMessages(20), 1);
    EXPECT_FALSE(connection->hasConnectionError());
    EXPECT_TRUE(server.protocolErrors().isEmpty())
        << server.protocolErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(service.requestErrors().isEmpty())
        << service.requestErrors().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace quelm::test
