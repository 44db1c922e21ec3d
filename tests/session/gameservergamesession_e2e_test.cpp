// A live session against the scriptable test game server on 127.0.0.1: the login, the world
// arriving in the storages, a step, a container, a chat line, pings both ways and the quit; a
// server that talks about things the client does not know; and a session dropped by its owner
// inside its own connection handlers (this test also runs in the sanitizer build).
#include "session/gameservergamesession.h"

// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "appearances/appearancetype.h"
#include "appearances/worldmapappearanceinstance.h"
#include "chat/textstorage.h"
#include "container/container.h"
#include "container/containerstorage.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "input/playermovementintenthandler.h"
#include "network/gameserverencryptedconnection.h"
#include "network/networkqualityprotocolmessagehandler.h"
#include "protocol/protocolmessagequeue.h"
#include "protocol/protocolmessagequeueconfiguration.h"
#include "session/gameservergamesessionmetainfo.h"
#include "session/playerprotocolmessagehandler.h"
#include "session/sessionservices.h"
#include "support/servermessagescenarios.h"
#include "support/testgameserver.h"
#include "support/testhelpers.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapstorage.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtNetwork/QTcpSocket>

#include <poll.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quelm::test
{
namespace
{

namespace object = assetgenerator::object;
using game::TGameserverGameSession;

constexpr int TimeoutMilliseconds = 10000;
constexpr std::uint8_t EnterWorldOpcode = 15;
constexpr std::uint8_t QuitGameOpcode = 20;
constexpr std::uint8_t PingOpcode = 29;
constexpr std::uint8_t PingBackOpcode = 30;
constexpr std::uint8_t GoEastOpcode = 102;
constexpr std::uint8_t CancelOpcode = 190;

class GameserverGameSessionTest : public ::testing::Test
{
protected:
    GameserverGameSessionTest() : m_Server(TSessionServices::wireObjectKinds())
    {
        m_Player.creature.position = {100, 100, 7};
        m_World.fillGround({90, 93, 7}, 22, 16, object::Ground);
        m_Session = loggingInTo(m_Server);

        TGameserverGameSession* const session = m_Session.get();
        QObject::connect(session, &game::IGameSession::connected, [this] { ++m_Connected; });
        QObject::connect(session, &game::IGameSession::disconnected, [this] { ++m_Disconnected; });
        QObject::connect(session, &game::IGameSession::gameLoginSuccessful, [this] { ++m_LoggedIn; });
        QObject::connect(session, &game::IGameSession::connectionError,
                         [this](const QString& Error) { m_Errors.append(Error); });
        QObject::connect(session, &game::IGameSession::expectDisconnect,
                         [this](bool Expected) { m_ExpectedDisconnects.push_back(Expected); });
    }

    // The server lets the player in, shows the world when asked and answers a step east.
    void scriptTheGame()
    {
        m_Server.setFramesAfterLogin({makeLoginAnswer(m_Player)});
        m_Server.setClientMessageHook(
            [this](const TDecodedClientMessage& Message)
            {
                if (Message.opcode == EnterWorldOpcode)
                {
                    m_Server.sendMessages(makeEnterWorld(m_Player, m_World));
                }
                else if (Message.opcode == GoEastOpcode)
                {
                    TTestWorldMap world = m_World;
                    TTestCreature moved = m_Player.creature;
                    moved.position = {101, 100, 7};
                    world.addCreature(moved);
                    m_Server.sendMessages(makePlayerStep(world, moved.id, {100, 100, 7}, {101, 100, 7}));
                }
                else if (Message.opcode == QuitGameOpcode)
                {
                    m_Server.disconnectClient();
                }
            });
    }

    // Runs frames (the wall clock of the test moving 20 ms each, or as given) and the event loop until
    // Done.
    bool playUntil(const std::function<bool()>& Done, std::int64_t MillisecondsPerFrame = 20)
    {
        return waitUntil(
            [this, &Done, MillisecondsPerFrame]
            {
                if (m_Session)
                {
                    m_Services.clock->advanceMilliseconds(MillisecondsPerFrame);
                    m_Session->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
                }
                return Done();
            },
            TimeoutMilliseconds);
    }

    void publish(std::shared_ptr<input::IGameAction> pGameAction)
    {
        m_Session->getGameActionRouter()->publishGameAction(std::move(pGameAction));
    }

    // A session of the knight's account, set up to log in to the server; its queue holds the
    // server's messages back for the given lag of its clock.
    std::shared_ptr<TGameserverGameSession> loggingInTo(const TTestGameServer& Server,
                                                        std::int64_t IncomingLag = 0)
    {
        auto session = m_Services.make<TGameserverGameSession>();
        auto metaInfo = std::make_shared<game::TGameserverGameSessionMetaInfo>();
        metaInfo->queueConfiguration = std::make_shared<protocol::TProtocolMessageQueueConfiguration>();
        metaInfo->queueConfiguration->incomingInterval = IncomingLag;
        metaInfo->maximumNumberOfEffects = 100;
        metaInfo->maximumChatBacklogLength = 100;
        metaInfo->accountName = QStringLiteral("account");
        metaInfo->sessionKey = QStringLiteral("session-key-1");
        metaInfo->character.characterName = QStringLiteral("Test Knight");
        metaInfo->character.address = QStringLiteral("127.0.0.1");
        metaInfo->character.port = Server.port();
        metaInfo->character.worldName = QStringLiteral("Alpha");
        metaInfo->loginValue = 77;
        session->initialize(metaInfo);
        session->setLoginPasswordSource([] { return QStringLiteral("secret"); });
        return session;
    }

    std::shared_ptr<creatures::TCreature> player() const
    {
        return m_Session->getCreatureStorage()->getPlayerCreature();
    }

    TSessionServices m_Services{TTestGameServer::publicKeyModulusHex()};
    TTestGameServer m_Server;
    TTestPlayer m_Player;
    TTestWorldMap m_World;
    std::shared_ptr<TGameserverGameSession> m_Session;
    int m_Connected = 0;
    int m_Disconnected = 0;
    int m_LoggedIn = 0;
    QStringList m_Errors;
    std::vector<bool> m_ExpectedDisconnects;
};

TEST_F(GameserverGameSessionTest, PlaysAGameFromTheLoginToTheQuit)
{
    scriptTheGame();
    m_Session->startGameserverLogin();
    ASSERT_TRUE(playUntil([this] { return player() != nullptr || !m_Errors.isEmpty(); }))
        << m_Server.protocolErrors().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(m_Errors.isEmpty()) << m_Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_Connected, 1);
    EXPECT_EQ(m_LoggedIn, 1);
    ASSERT_TRUE(m_Server.login().has_value());
    EXPECT_EQ(m_Server.login()->characterName, QStringLiteral("Test Knight"));
    EXPECT_EQ(m_Server.login()->sessionKey, QStringLiteral("session-key-1"));
    EXPECT_EQ(m_Server.login()->contentVersion, 77);

    // The full map: every field of the visible area holds its ground.
    const auto storage = m_Session->getWorldMapStorage();
    for (const worldmap::TWorldMapCoordinate& coordinate :
         {worldmap::TWorldMapCoordinate(92, 95, 7), worldmap::TWorldMapCoordinate(100, 100, 7),
          worldmap::TWorldMapCoordinate(108, 107, 7)})
    {
        const auto field = storage->field(coordinate);
        ASSERT_TRUE(field) << coordinate.x << "," << coordinate.y;
        EXPECT_GE(field->instances().size(), 1u);
    }
    EXPECT_EQ(player()->getPosition(), worldmap::TWorldMapCoordinate(100, 100, 7));
    EXPECT_EQ(m_Session->getPlayerCreature().lock(), player());

    // One step east: the server sees it and answers with the move and the new column.
    m_Session->getPlayerProtocolMessageHandler()->goEast();
    ASSERT_TRUE(
        playUntil([this] { return player()->getPosition() == worldmap::TWorldMapCoordinate(101, 100, 7); }));
    EXPECT_EQ(m_Server.countClientMessages(GoEastOpcode), 1);
    ASSERT_TRUE(storage->field(worldmap::TWorldMapCoordinate(109, 100, 7)));

    // A container opens and a chat line arrives.
    m_Server.sendMessages({makeOpenContainer(2, object::Chest, "Test Chest", 8, {makeObject(object::Ring)}),
                           makeSay("Alpha", 20, {101, 100, 7}, "hello there")});
    ASSERT_TRUE(playUntil([this] { return m_Session->getContainerStorage()->getContainer(2) != nullptr; }));
    EXPECT_EQ(m_Session->getContainerStorage()->getContainer(2)->getName(), QStringLiteral("Test Chest"));
    EXPECT_TRUE(m_Session->getTextStorage()->hasSpeechBubbles());

    // Pings both ways: the client pings once logged in, and answers the server's ping.
    m_Server.sendMessages({makePing()});
    ASSERT_TRUE(playUntil(
        [this]
        {
            return m_Server.countClientMessages(PingBackOpcode) >= 1 &&
                   m_Server.countClientMessages(PingOpcode) >= 1;
        }));

    // Stopping what the player does: the movement handler's cancel reaches the server once.
    publish(std::make_shared<input::TGameActionSimple>(input::GameActionStopWalkingAndAttacking));
    ASSERT_TRUE(playUntil([this] { return m_Server.countClientMessages(CancelOpcode) > 0; }));
    EXPECT_EQ(m_Server.countClientMessages(CancelOpcode), 1);

    // The quit: the server's close is the end the session was told to expect, not an error.
    publish(std::make_shared<input::TGameActionQuitGame>(0));
    ASSERT_TRUE(playUntil([this] { return m_Disconnected > 0; }));
    EXPECT_EQ(m_Server.countClientMessages(QuitGameOpcode), 1);
    ASSERT_FALSE(m_ExpectedDisconnects.empty());
    EXPECT_TRUE(m_ExpectedDisconnects.back());
    EXPECT_TRUE(m_Errors.isEmpty()) << m_Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_Disconnected, 1);
}

TEST_F(GameserverGameSessionTest, MessagesAboutThingsTheClientDoesNotKnowEndNeitherTheSessionNorTheProgram)
{
    scriptTheGame();
    m_Session->startGameserverLogin();
    ASSERT_TRUE(playUntil([this] { return player() != nullptr || !m_Errors.isEmpty(); }));
    ASSERT_TRUE(m_Errors.isEmpty()) << m_Errors.join(QLatin1Char('\n')).toStdString();

    m_Server.sendMessages({makeCreatureMove(0x40000999, {101, 100, 7}), makeCreatureHealth(0x40000999, 10),
                           makeCloseContainer(9), makeCreatureMoveFrom({60, 60, 7}, 1, {61, 60, 7}),
                           makeCreatureMove(m_Player.creature.id, {150, 150, 7}),
                           makeGraphicalEffect({40, 40, 7}, 1)});
    // Something the server sends afterwards still arrives.
    m_Server.sendMessages({makeSay("Alpha", 20, {100, 100, 7}, "still here")});
    ASSERT_TRUE(
        playUntil([this] { return m_Session->getTextStorage()->hasSpeechBubbles() || m_Disconnected > 0; }));
    EXPECT_TRUE(m_Errors.isEmpty()) << m_Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_Disconnected, 0);
    EXPECT_EQ(player()->getPosition(), worldmap::TWorldMapCoordinate(100, 100, 7));
}

// Every floor-7 field the player sees holds, bottom first, the objects the server's world has there
// (creatures aside); a row or column read into the wrong fields shows up as a difference.
std::vector<std::string> differencesToTheWorld(const worldmap::TWorldMapStorage& Storage,
                                               const std::map<std::pair<int, int>, std::vector<int>>& World,
                                               const worldmap::TWorldMapCoordinate& Player)
{
    std::vector<std::string> differences;
    for (int y = Player.y - 6; y < Player.y + 8; ++y)
    {
        for (int x = Player.x - 8; x < Player.x + 10; ++x)
        {
            std::vector<int> stored;
            if (const auto field = Storage.field(worldmap::TWorldMapCoordinate(x, y, 7)))
            {
                for (const auto& instance : field->instances())
                {
                    if (instance->appearanceType() && !instance->isOutfit())
                    {
                        stored.push_back(int(instance->appearanceType()->m_ID));
                    }
                }
            }
            const auto expected = World.find({x, y});
            if (stored != (expected == World.end() ? std::vector<int>() : expected->second))
            {
                differences.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    return differences;
}

TEST_F(GameserverGameSessionTest, StepsInEveryDirectionKeepTheMapInLineWithTheServer)
{
    // Ground with a table on scattered fields, so that every row and column differs from its
    // neighbours.
    std::map<std::pair<int, int>, std::vector<int>> expected;
    for (int y = 93; y < 109; ++y)
    {
        for (int x = 90; x < 112; ++x)
        {
            expected[{x, y}] = {object::Ground};
            if ((x * 7 + y * 3) % 11 == 0)
            {
                m_World.addObject({x, y, 7}, object::Table);
                expected[{x, y}].push_back(object::Table);
            }
        }
    }
    m_Server.setFramesAfterLogin({makeLoginAnswer(m_Player)});
    TWireCoordinate position = m_Player.creature.position;
    // The server's answer to a step: the player's move and the fields that come into sight.
    const auto answerStep = [&](int Dx, int Dy)
    {
        const TWireCoordinate to{position.x + Dx, position.y + Dy, position.z};
        TTestWorldMap world = m_World;
        TTestCreature moved = m_Player.creature;
        moved.position = to;
        world.addCreature(moved);
        m_Server.sendMessages(makePlayerStep(world, moved.id, position, to));
        position = to;
    };
    m_Server.setClientMessageHook(
        [&](const TDecodedClientMessage& Message)
        {
            if (Message.opcode == EnterWorldOpcode)
            {
                m_Server.sendMessages(makeEnterWorld(m_Player, m_World));
                return;
            }
            // 101 north, 102 east, 103 south, 104 west, 106 north-east ... 109 north-west.
            const std::map<int, std::pair<int, int>> steps{{101, {0, -1}}, {102, {1, 0}},  {103, {0, 1}},
                                                           {104, {-1, 0}}, {106, {1, -1}}, {107, {1, 1}},
                                                           {108, {-1, 1}}, {109, {-1, -1}}};
            const auto step = steps.find(Message.opcode);
            const int dx = step == steps.end() ? 0 : step->second.first;
            const int dy = step == steps.end() ? 0 : step->second.second;
            if (dx != 0 || dy != 0)
            {
                answerStep(dx, dy);
            }
        });
    m_Session->startGameserverLogin();
    ASSERT_TRUE(playUntil([this] { return player() != nullptr || !m_Errors.isEmpty(); }));
    ASSERT_TRUE(m_Errors.isEmpty()) << m_Errors.join(QLatin1Char('\n')).toStdString();
    const auto storage = m_Session->getWorldMapStorage();
    EXPECT_EQ(differencesToTheWorld(*storage, expected, player()->getPosition()), std::vector<std::string>());

    const auto handler = m_Session->getPlayerProtocolMessageHandler();
    struct TStep
    {
        const char* name;
        void (game::TPlayerProtocolMessageHandler::*go)();
        worldmap::TWorldMapCoordinate to;
    };
    for (const TStep& step :
         {TStep{"north", &game::TPlayerProtocolMessageHandler::goNorth, {100, 99, 7}},
          TStep{"east", &game::TPlayerProtocolMessageHandler::goEast, {101, 99, 7}},
          TStep{"south", &game::TPlayerProtocolMessageHandler::goSouth, {101, 100, 7}},
          TStep{"west", &game::TPlayerProtocolMessageHandler::goWest, {100, 100, 7}},
          TStep{"north-east", &game::TPlayerProtocolMessageHandler::goNorthEast, {101, 99, 7}},
          TStep{"south-east", &game::TPlayerProtocolMessageHandler::goSouthEast, {102, 100, 7}},
          TStep{"south-west", &game::TPlayerProtocolMessageHandler::goSouthWest, {101, 101, 7}},
          TStep{"north-west", &game::TPlayerProtocolMessageHandler::goNorthWest, {100, 100, 7}}})
    {
        SCOPED_TRACE(step.name);
        ((*handler).*step.go)();
        ASSERT_TRUE(playUntil([&] { return player()->getPosition() == step.to; }));
        EXPECT_EQ(differencesToTheWorld(*storage, expected, step.to), std::vector<std::string>());
        // The player stands on its new field only.
        EXPECT_EQ(storage->creaturesInCuboid(storage->storedVolume()).size(), 1u);
    }

    // A walked path: the server answers every step at once, one frame each.
    for (const auto& [dx, dy] :
         std::vector<std::pair<int, int>>{{-1, 0}, {-1, 0}, {0, -1}, {-1, 0}, {0, -1}, {0, -1}, {1, -1}})
    {
        answerStep(dx, dy);
    }
    const worldmap::TWorldMapCoordinate end(position.x, position.y, position.z);
    ASSERT_TRUE(playUntil([&] { return player()->getPosition() == end; }))
        << player()->getPosition().x << "," << player()->getPosition().y;
    EXPECT_EQ(differencesToTheWorld(*storage, expected, end), std::vector<std::string>());
    EXPECT_TRUE(m_Errors.isEmpty()) << m_Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GameserverGameSessionTest, PingsOnlyOnceLoggedInAndStopEndsTheConnection)
{
    // The server takes the login but never answers it.
    m_Session->startGameserverLogin();
    ASSERT_TRUE(playUntil([this] { return m_Server.isLoginReceived(); }));
    for (int frame = 0; frame < 100; ++frame)
    {
        m_Services.clock->advanceMilliseconds(100);
        m_Session->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(m_Server.countClientMessages(PingOpcode), 0);

    m_Session->stop();
    ASSERT_TRUE(playUntil([this] { return m_Disconnected > 0; }));
    EXPECT_EQ(m_Disconnected, 1);
}

// The client is busy (its clock runs on, no frame, no event loop) while the server's answer to
// its ping reaches the socket: the answer waits in the client, and the client must not call the
// server silent for it. So too when the client has taken the answer in and its queue holds it back
// for a lag.
TEST_F(GameserverGameSessionTest, AnAnswerThatReachedTheClientWhileItWasBusyHoldsThePingTimeout)
{
    struct TRow
    {
        const char* name;
        bool serverAnswers;
        int timeouts;
        std::int64_t incomingLag = 0;
    };
    for (const TRow row : {TRow{"the answer waits in the client", true, 0}, TRow{"nothing arrives", false, 1},
                           TRow{"the answer waits in the client's lagged queue", true, 0, 200}})
    {
        SCOPED_TRACE(row.name);
        TTestGameServer server(TSessionServices::wireObjectKinds());
        auto session = loggingInTo(server, row.incomingLag);
        int timeouts = 0;
        QObject::connect(session.get(), &game::IGameSession::pingTimeout, [&timeouts] { ++timeouts; });
        server.setAnswerPings(false);
        server.setFramesAfterLogin({makeLoginAnswer(m_Player)});
        session->startGameserverLogin();
        const auto quality = session->getNetworkQualityProtocolMessageHandler();
        const auto frame = [&]
        {
            m_Services.clock->advanceMilliseconds(20);
            session->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
        };
        ASSERT_TRUE(waitUntil(
            [&]
            {
                frame();
                return server.countClientMessages(PingOpcode) == 1;
            },
            TimeoutMilliseconds));
        ASSERT_EQ(quality->unansweredPings(), 1u);
        const std::int64_t deadline = quality->deadline();

        if (row.serverAnswers && row.incomingLag > 0)
        {
            // Taken in while the client's clock stands still: the queue holds it for its lag.
            server.sendMessages({makePingBack()});
            ASSERT_TRUE(
                waitUntil([&] { return session->getProtocolMessageQueue()->hasIncomingMessagesWaiting(); },
                          TimeoutMilliseconds));
            EXPECT_TRUE(session->hasUnhandledServerData());
        }
        else if (row.serverAnswers)
        {
            // Written and flushed at once: it lies in the system for the client's socket.
            server.sendMessages({makePingBack()});
            pollfd readable{static_cast<int>(session->getConnection()->socket()->socketDescriptor()), POLLIN,
                            0};
            ASSERT_EQ(::poll(&readable, 1, TimeoutMilliseconds), 1);
            EXPECT_TRUE(session->hasUnhandledServerData());
        }
        else
        {
            EXPECT_FALSE(session->hasUnhandledServerData());
        }
        // A minute of the client's own work, then its next frame.
        m_Services.clock->advanceMilliseconds(60000);
        ASSERT_GT(m_Services.clock->getElapsedMilliseconds(), deadline);
        session->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
        EXPECT_EQ(timeouts, row.timeouts);

        if (row.serverAnswers)
        {
            ASSERT_TRUE(waitUntil(
                [&]
                {
                    frame();
                    return quality->nextPingDue() > m_Services.clock->getElapsedMilliseconds();
                },
                TimeoutMilliseconds));
            EXPECT_FALSE(session->hasUnhandledServerData());
            for (int step = 0; step < 100; ++step)
            {
                frame();
            }
            EXPECT_EQ(timeouts, 0);
        }
        session->stop();
    }
}

// A burst that the client handles slowly (a second of its clock per message) keeps it from
// sending its ping on time; the server, which answers every ping at once, is not called silent.
// The client's clock moves only inside the slow handler: the server shares the test's thread, and
// the turns of the event loop that bring its answer over the loopback are no time of the client's.
TEST_F(GameserverGameSessionTest, ABurstTheClientHandlesSlowlyRaisesNoPingTimeout)
{
    scriptTheGame();
    int timeouts = 0;
    QObject::connect(m_Session.get(), &game::IGameSession::pingTimeout, [&timeouts] { ++timeouts; });
    m_Session->startGameserverLogin();
    ASSERT_TRUE(playUntil([this] { return player() != nullptr || !m_Errors.isEmpty(); }, 0));
    const auto quality = m_Session->getNetworkQualityProtocolMessageHandler();
    ASSERT_TRUE(playUntil(
        [&] { return m_Server.countClientMessages(PingOpcode) >= 1 && quality->unansweredPings() == 0; }, 0));
    const int pingsBefore = m_Server.countClientMessages(PingOpcode);

    int slowMessages = 0;
    QObject::connect(
        m_Session->getProtocolMessageQueue().get(), &protocol::TProtocolMessageQueue::receivedMessage,
        [&](const std::shared_ptr<protobuf::protocol::GameserverMessage>& pMessage)
        {
            if (pMessage->HasExtension(protobuf::protocol::GameserverMessageAmbientLight::extension))
            {
                ++slowMessages;
                m_Services.clock->advanceMilliseconds(1000);
            }
        });
    constexpr int BurstLength = 60;
    m_Server.sendMessages(TServerMessages(BurstLength, makeAmbientLight(200, 215)));
    ASSERT_TRUE(playUntil([&] { return slowMessages == BurstLength; }, 0));
    // The ping that fell due during the burst goes out after it, and its answer comes.
    ASSERT_TRUE(playUntil(
        [&]
        { return m_Server.countClientMessages(PingOpcode) > pingsBefore && quality->unansweredPings() == 0; },
        0));
    EXPECT_EQ(timeouts, 0);
    EXPECT_TRUE(m_Errors.isEmpty()) << m_Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GameserverGameSessionTest, ATimedMovementCallbackFarAheadIsNotCutTo32Bits)
{
    const qint64 Now = m_Services.clock->getElapsedMilliseconds();
    const struct
    {
        const char* name;
        qint64 when;
        int interval;
    } Cases[] = {
        {"in 40 ms", Now + 40, 40},
        {"past", Now - 5, 0},
        {"2^32 + 5 ms ahead", Now + (qint64(1) << 32) + 5, std::numeric_limits<int>::max()},
        {"2^31 ms ahead", Now + (qint64(1) << 31), std::numeric_limits<int>::max()},
    };
    for (const auto& Case : Cases)
    {
        emit m_Session->getPlayerMovementIntentHandler()->requestTimedCallback(
            ::shared::TMilliseconds(Case.when));
        EXPECT_TRUE(m_Session->movementCallbackTimer().isActive()) << Case.name;
        EXPECT_EQ(m_Session->movementCallbackTimer().interval(), Case.interval) << Case.name;
    }
}

TEST_F(GameserverGameSessionTest, StartSendsNothingBeforeTheLogin)
{
    m_Session->start();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_Server.hasClient());
    EXPECT_EQ(m_Connected, 0);
}

// The owner drops the session from inside its own handler, the way the game client ends a game.
TEST_F(GameserverGameSessionTest, TheOwnerMayDropTheSessionInsideItsConnectionHandlers)
{
    struct TRow
    {
        const char* name;
        bool onError;
    };
    for (const TRow row : {TRow{"broken frame", true}, TRow{"server hangs up", false}})
    {
        SCOPED_TRACE(row.name);
        m_Session.reset();
        m_Session = m_Services.make<TGameserverGameSession>();
        auto metaInfo = std::make_shared<game::TGameserverGameSessionMetaInfo>();
        metaInfo->character.address = QStringLiteral("127.0.0.1");
        metaInfo->character.port = m_Server.port();
        metaInfo->character.worldName = QStringLiteral("Alpha");
        m_Session->initialize(metaInfo);
        bool dropped = false;
        const auto drop = [this, &dropped]
        {
            m_Session.reset();
            dropped = true;
        };
        if (row.onError)
        {
            QObject::connect(m_Session.get(), &game::IGameSession::connectionError, drop);
        }
        else
        {
            QObject::connect(m_Session.get(), &game::IGameSession::disconnected, drop);
        }
        m_Server.setFramesAfterLogin({makeLoginAnswer(m_Player)});
        m_Session->startGameserverLogin();
        ASSERT_TRUE(waitUntil([this] { return m_Server.isLoginReceived(); }, TimeoutMilliseconds));
        if (row.onError)
        {
            // A frame whose checksum is wrong, in the middle of a read.
            m_Server.sendRawBytes(QByteArray::fromHex("0600ffffffff00000000"));
        }
        else
        {
            m_Server.disconnectClient();
        }
        ASSERT_TRUE(waitUntil([&dropped] { return dropped; }, TimeoutMilliseconds));
        EXPECT_FALSE(m_Session);
    }
}

} // namespace
} // namespace quelm::test
