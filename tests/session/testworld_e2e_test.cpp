// A live session against the local test world, as a player's client meets it: the web login for a
// session key, then the game server's checks of that login, its refusals, its queue and a server
// that falls silent; turning, stopping a path and creatures walking into and out of sight; walks
// planned by click over the fields that the player and the creatures have walked; a death
// and the way back, a letter that keeps what was written, the prey slots and the imbuing
// shrine answering the player's choices, and the depot's market.
#include "session/gameservergamesession.h"

// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "appearances/appearancetype.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/customizableoutfitappearanceinstance.h"
#include "appearances/outfitappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "chat/chatchannelstorage.h"
#include "container/container.h"
#include "container/containerprotocolmessagehandler.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"
#include "creatures/creature.h"
#include "creatures/creaturemovedirection.h"
#include "creatures/creaturestorage.h"
#include "game/edittextprotocolmessagehandler.h"
#include "game/gameactionrouter.h"
#include "game/internalgameactionrouter.h"
#include "game/playerdata.h"
#include "game/premiumprotocolmessagehandler.h"
#include "game/premiumtimestorage.h"
#include "game/selectoutfitdialogdata.h"
#include "game/skill.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionpreysystem.h"
#include "gamemodel/gameactionrequestresourcebalance.h"
#include "gamemodel/gameactionselectpreymonsterfromlist.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/movementintentdirection.h"
#include "gamemodel/movementintentstop.h"
#include "imbuing/imbuingprotocolmessagehandler.h"
#include "imbuing/imbuingstorage.h"
#include "input/containergameactionprovider.h"
#include "input/gameactionselection.h"
#include "input/pathsearch.h"
#include "input/playermovementintenthandler.h"
#include "market/marketcategory.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "minimap/minimaptilestorage.h"
#include "prey/preystorage.h"
#include "protocol/protocolmessagequeue.h"
#include "questlog/questlogprotocolmessagehandler.h"
#include "questlog/questlogstorage.h"
#include "reporting/bugreportprotocolmessagehandler.h"
#include "reporting/ruleviolationprotocolmessagehandler.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/gameservergamesessionmetainfo.h"
#include "session/playerprotocolmessagehandler.h"
#include "session/sessionservices.h"
#include "shared/colorrules.h"
#include "support/testhelpers.h"
#include "testworld/testworld.h"
#include "trade/npctradeprotocolmessagehandler.h"
#include "trade/npctradestorage.h"
#include "trade/playertradeprotocolmessagehandler.h"
#include "trade/playertradestorage.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapstorage.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPair>
#include <QtCore/QVector>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace quelm::test
{
namespace
{

using game::TGameserverGameSession;
using testworld::TTestWorld;
using testworld::TTestWorldBelongings;
using testworld::TTestWorldPurse;

// Ends only a wait whose client or world never gets where the test waits for: a loaded machine
// may take many seconds to pass on what a wait needs, and no wait is a bound on the client's speed.
constexpr int WorldTimeoutMilliseconds = 60000;
constexpr std::uint32_t AlphaId = TTestWorld::FirstWandererId;
namespace object = assetgenerator::object;

protobuf::protocol::ObjectPosition fieldPosition(int X, int Y, int StackPosition = 1)
{
    protobuf::protocol::ObjectPosition position;
    auto* pField = position.mutable_worldmap_position();
    pField->mutable_position()->set_x(static_cast<std::uint32_t>(X));
    pField->mutable_position()->set_y(static_cast<std::uint32_t>(Y));
    pField->mutable_position()->set_z(7);
    pField->set_stack_position(static_cast<std::uint32_t>(StackPosition));
    return position;
}

protobuf::protocol::ObjectPosition containerSlot(int ContainerId, int Slot)
{
    protobuf::protocol::ObjectPosition position;
    position.mutable_container_position()->set_container_id(static_cast<std::uint32_t>(ContainerId));
    position.mutable_container_position()->set_slot(static_cast<std::uint32_t>(Slot));
    return position;
}

// Nothing happens in the world on its own unless a test asks for it.
TTestWorld::TOptions quietWorld()
{
    TTestWorld::TOptions options;
    options.wanderIntervalMilliseconds = 3600 * 1000;
    options.pingIntervalMilliseconds = 3600 * 1000;
    options.vitalsIntervalMilliseconds = 3600 * 1000;
    options.pathStepIntervalMilliseconds = 3600 * 1000;
    options.premiumEndSeconds = 0;
    options.mutterIntervalMilliseconds = 3600 * 1000;
    // A flood that undoes itself does so at once.
    options.floodAftermathMilliseconds = 0;
    return options;
}

class TestWorldSessionTest : public ::testing::Test
{
protected:
    TestWorldSessionTest()
    {
        QObject::connect(&m_World, &TTestWorld::eventReported,
                         [this](const QString& Line) { m_WorldLines.append(Line); });
    }

    ~TestWorldSessionTest() override
    {
        if (m_Session)
        {
            m_Session->stop();
        }
    }

    // The answer of the web login service to a login with the account, as the login dialog gets
    // it; empty when none came.
    QJsonObject webLoginAnswer(const QString& AccountName)
    {
        QJsonObject request;
        request.insert(QStringLiteral("type"), QStringLiteral("login"));
        request.insert(QStringLiteral("accountname"), AccountName);
        request.insert(QStringLiteral("password"), QString::fromLatin1(TTestWorld::Password));
        request.insert(QStringLiteral("stayloggedin"), false);
        QNetworkRequest post(m_World.loginUrl());
        post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(
            m_Network.post(post, QJsonDocument(request).toJson(QJsonDocument::Compact)));
        if (!waitUntil([&] { return reply->isFinished(); }, WorldTimeoutMilliseconds))
        {
            return {};
        }
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    // The session key of a web login with the world's account.
    QString webLogin()
    {
        return webLoginAnswer(QString::fromLatin1(TTestWorld::AccountName))
            .value(QStringLiteral("session"))
            .toObject()
            .value(QStringLiteral("sessionkey"))
            .toString();
    }

    // A new live session for the character, logging in with the key; the last one is stopped.
    void startSession(const QString& CharacterName, const QString& SessionKey)
    {
        if (m_Session)
        {
            m_Session->stop();
        }
        m_Session = m_Services.make<TGameserverGameSession>();
        auto metaInfo = std::make_shared<game::TGameserverGameSessionMetaInfo>();
        metaInfo->maximumNumberOfEffects = 100;
        metaInfo->maximumChatBacklogLength = 100;
        metaInfo->accountName = QString::fromLatin1(TTestWorld::AccountName);
        metaInfo->sessionKey = SessionKey;
        metaInfo->character.characterName = CharacterName;
        metaInfo->character.address = QStringLiteral("127.0.0.1");
        metaInfo->character.port = m_World.gameServerPort();
        metaInfo->character.worldName = QString::fromLatin1(TTestWorld::WorldName);
        metaInfo->loginValue = 1;
        m_Session->initialize(metaInfo);
        m_Session->setLoginPasswordSource([] { return QString::fromLatin1(TTestWorld::Password); });
        if (m_pMinimapTiles)
        {
            m_Session->setMinimapStorage(m_pMinimapTiles, nullptr);
        }
        m_Disconnected = false;
        m_LoginErrors.clear();
        m_LoginWaits.clear();
        m_PingTimeouts = 0;
        TGameserverGameSession* const session = m_Session.get();
        QObject::connect(session, &game::IGameSession::disconnected, [this] { m_Disconnected = true; });
        QObject::connect(session, &game::IGameSession::connectionError, [this] { m_Disconnected = true; });
        QObject::connect(session, &game::IGameSession::gameLoginErrorMessage,
                         [this](const QString& Text) { m_LoginErrors.append(Text); });
        QObject::connect(session, &game::IGameSession::gameLoginWaitMessage,
                         [this](const QString& Text, ::shared::TSeconds Seconds) {
                             m_LoginWaits.append(QStringLiteral("%1 (%2 s)").arg(Text).arg(Seconds.count()));
                         });
        QObject::connect(session, &game::IGameSession::pingTimeout, [this] { ++m_PingTimeouts; });
        m_Session->startGameserverLogin();
        m_Session->start();
    }

    // Runs frames, the session's clock moving by the step each, and the event loop until Done.
    bool playUntil(const std::function<bool()>& Done, qint64 ClockStepMilliseconds = 20)
    {
        return waitUntil(
            [&]
            {
                m_Services.clock->advanceMilliseconds(ClockStepMilliseconds);
                m_Session->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
                return Done();
            },
            WorldTimeoutMilliseconds);
    }

    bool enter(const QString& CharacterName)
    {
        startSession(CharacterName, webLogin());
        return playUntil([this] { return player() != nullptr || m_Disconnected; }) && player() != nullptr;
    }

    bool worldReported(const QString& Line)
    {
        return playUntil([&] { return m_WorldLines.contains(Line); });
    }

    std::shared_ptr<creatures::TCreature> player() const
    {
        return m_Session->getCreatureStorage()->getPlayerCreature();
    }

    // The creatures the client shows on its map.
    std::set<quint32> creaturesOnTheMap() const
    {
        const auto storage = m_Session->getWorldMapStorage();
        std::set<quint32> ids;
        for (const auto& creature : storage->creaturesInCuboid(storage->storedVolume()))
        {
            ids.insert(creature->getID());
        }
        return ids;
    }

    // The texts of the server's messages (status line, logs) from now on, as the client gets them.
    void collectTexts()
    {
        QObject::connect(
            m_Session->getProtocolMessageQueue().get(),
            &protocol::TProtocolMessageQueue::receivedMessageMessage,
            [this](const protobuf::protocol::GameserverMessageMessage& Message) {
                m_Texts.append({static_cast<int>(Message.mode()), QString::fromStdString(Message.text())});
            });
    }

    bool textArrived(int Mode, const QString& Text)
    {
        return playUntil([&] { return m_Texts.contains({Mode, Text}); });
    }

    // Words the player says, in the mode the chat sends them in.
    void say(protobuf::protocol::MessageMode Mode, const char* pText)
    {
        protobuf::protocol::GameclientMessageTalk talk;
        talk.set_mode(Mode);
        talk.set_text(pText);
        m_Session->getProtocolMessageQueue()->sendTalkMessage(talk);
    }

    // Opens the backpack as container 0, as the player opens it.
    bool openTheBackpack()
    {
        const auto actions = m_Session->getContainerGameActionProvider();
        if (!playUntil([&] { return !actions->gameActionsForInventorySlot(3).empty(); }))
        {
            return false;
        }
        m_Session->getGameActionRouter()->internalRouter()->handleGameActionInternal(
            input::findGameActionByType(actions->gameActionsForInventorySlot(3),
                                        input::GameActionOpenInNewWindow));
        return worldReported(QStringLiteral("opened backpack as container 0")) &&
               playUntil([&] { return m_Session->getContainerStorage()->getContainer(0) != nullptr; });
    }

    // Enters the world, opens the backpack and offers its 37 coins to Tia, who answers with her
    // offer; the server's texts are collected from then on.
    bool offerTheBackpacksCoinsToTia()
    {
        if (!enter(QString::fromLatin1(TTestWorld::KnightName)))
        {
            return false;
        }
        collectTexts();
        if (!openTheBackpack())
        {
            return false;
        }
        protobuf::protocol::GameclientMessageTradeObject offer;
        *offer.mutable_position() = containerSlot(0, 0);
        offer.mutable_object()->set_id(object::Coins);
        offer.set_partner_id(TTestWorldBelongings::TradePartnerId);
        m_Session->getProtocolMessageQueue()->sendTradeObject(offer);
        const auto trade = m_Session->getPlayerTradeStorage();
        return playUntil(
            [&] { return trade->ownOfferItems().size() == 1 && trade->counterOfferItems().size() == 2; });
    }

    void move(const protobuf::protocol::ObjectPosition& From, std::uint16_t TypeId,
              const protobuf::protocol::ObjectPosition& To, int Count)
    {
        protobuf::protocol::GameclientMessageMoveObject message;
        *message.mutable_position() = From;
        message.mutable_object()->set_id(TypeId);
        *message.mutable_destination() = To;
        message.set_count(static_cast<std::uint32_t>(Count));
        m_Session->getProtocolMessageQueue()->sendMoveObject(message);
    }

    void look(const protobuf::protocol::ObjectPosition& Where, std::uint16_t TypeId)
    {
        protobuf::protocol::GameclientMessageLook message;
        *message.mutable_position() = Where;
        message.mutable_object()->set_id(TypeId);
        m_Session->getProtocolMessageQueue()->sendLook(message);
    }

    // How many things the client keeps on the field (its ground included).
    std::size_t thingsOnTheField(int X, int Y) const
    {
        const auto pField = m_Session->getWorldMapStorage()->field(worldmap::TWorldMapCoordinate(X, Y, 7));
        return pField ? pField->instances().size() : 0;
    }

    // The minimap that the next session is lent, as the game client lends its own: what the
    // player has seen, and where a walk by click may go. No tile is on disk.
    void lendAMinimap()
    {
        m_pMinimapTiles = std::make_shared<minimap::TMinimapTileStorage>();
        QObject::connect(m_pMinimapTiles.get(),
                         &minimap::TMinimapTileStorage::startLoadingMinimapTileFromDisk,
                         m_pMinimapTiles.get(), &minimap::TMinimapTileStorage::loadingMinimapTileFailed);
    }

    // One step of the player as the arrow keys send it, answered by the world and shown by the client.
    bool stepPlayer(int DeltaX, int DeltaY)
    {
        const auto handler = m_Session->getPlayerProtocolMessageHandler();
        const worldmap::TWorldMapCoordinate to =
            player()->getPosition().add(worldmap::TWorldMapExtent(DeltaX, DeltaY, 0));
        if (DeltaY < 0)
        {
            handler->goNorth();
        }
        else if (DeltaY > 0)
        {
            handler->goSouth();
        }
        else if (DeltaX > 0)
        {
            handler->goEast();
        }
        else
        {
            handler->goWest();
        }
        return playUntil([&] { return player()->getPosition() == to && !player()->isWalking(); });
    }

    // The path the client plans for a click on the map field, as path step codes (the world
    // then walks its first step).
    std::vector<int> pathOfAClickOn(const worldmap::TWorldMapCoordinate& Target)
    {
        m_Session->getGameActionRouter()->publishGameAction(
            input::createMoveToCoordinateGameAction(Target, true));
        return plannedPath();
    }

    // The path the client walks or last walked, as path step codes.
    std::vector<int> plannedPath() const
    {
        const auto walker = m_Session->getPlayerMovementIntentHandler();
        std::vector<int> path;
        for (int index = 0; index < walker->pathLength(); ++index)
        {
            path.push_back(walker->pathStepAt(index));
        }
        return path;
    }

    TTestWorld m_World{quietWorld()};
    std::shared_ptr<minimap::TMinimapTileStorage> m_pMinimapTiles;
    QVector<QPair<int, QString>> m_Texts;
    TSessionServices m_Services{m_World.publicKeyModulusHex()};
    QNetworkAccessManager m_Network;
    std::shared_ptr<TGameserverGameSession> m_Session;
    QStringList m_WorldLines;
    bool m_Disconnected = false;
    QStringList m_LoginErrors;
    QStringList m_LoginWaits;
    int m_PingTimeouts = 0;
};

TEST_F(TestWorldSessionTest, RefusesALoginARealServerRefusesWithItsReason)
{
    struct TRow
    {
        const char* name;
        bool issuedKey;
        const char* character;
        const char* text;
    };
    const TRow rows[] = {
        {"a session key the login service never issued", false, TTestWorld::KnightName,
         TTestWorld::UnknownSessionText},
        {"a character of no account", true, "Somebody Else", TTestWorld::ForeignCharacterText},
        {"a banished character", true, TTestWorld::BanishedName, TTestWorld::BanishedText},
    };
    for (const TRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const QString key = row.issuedKey ? webLogin() : QStringLiteral("0123456789abcdef0123456789abcdef");
        ASSERT_FALSE(key.isEmpty());
        startSession(QString::fromLatin1(row.character), key);
        ASSERT_TRUE(playUntil([this] { return m_Disconnected; }));
        EXPECT_EQ(m_LoginErrors, QStringList{QString::fromLatin1(row.text)});
        EXPECT_EQ(player(), nullptr);
    }
    EXPECT_FALSE(m_WorldLines.contains(QStringLiteral("login Test Knight")));
}

TEST_F(TestWorldSessionTest, AQueuedLoginWaitsAndTheNextTryEnters)
{
    const QString name = QString::fromLatin1(TTestWorld::QueuedName);
    startSession(name, webLogin());
    ASSERT_TRUE(playUntil([this] { return m_Disconnected; }));
    EXPECT_EQ(m_LoginWaits,
              QStringList{QStringLiteral("%1 (2 s)").arg(QLatin1String(TTestWorld::QueueText))});
    EXPECT_EQ(player(), nullptr);

    ASSERT_TRUE(enter(name));
    EXPECT_TRUE(m_LoginWaits.isEmpty());
    EXPECT_TRUE(m_WorldLines.contains(QStringLiteral("entered %1 at 100 100 7").arg(name)));
}

TEST_F(TestWorldSessionTest, AServerThatFallsSilentTimesThePingOut)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::SilentName)));
    ASSERT_TRUE(
        worldReported(QStringLiteral("silent towards %1").arg(QLatin1String(TTestWorld::SilentName))));
    // A second of the session's clock per frame: the pings go unanswered, and after the timeout
    // the session says so once.
    ASSERT_TRUE(playUntil([this] { return m_PingTimeouts > 0; }, 1000));
    EXPECT_EQ(m_PingTimeouts, 1);
    EXPECT_FALSE(m_Disconnected);
}

// The server answers none of the client's pings and sends none, but something arrives every second
// of the session's clock: the session never says the server is silent.
TEST_F(TestWorldSessionTest, AServerThatKeepsSendingWithoutAnsweringPingsIsNeverTimedOut)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::MutteringName)));
    ASSERT_TRUE(
        worldReported(QStringLiteral("muttering towards %1").arg(QLatin1String(TTestWorld::MutteringName))));
    const auto dummy = m_Session->getCreatureStorage()->getCreature(TTestWorld::DummyId);
    ASSERT_NE(dummy, nullptr);
    // Two minutes of the session's clock, a second at a time, each after the Dummy's turn arrived.
    for (int second = 0; second < 120; ++second)
    {
        const quint8 facing = static_cast<quint8>((dummy->getDirection() + 1) % 4);
        m_World.mutter();
        ASSERT_TRUE(playUntil([&] { return dummy->getDirection() == facing; }, 0)) << second;
        m_Services.clock->advanceMilliseconds(1000);
        m_Session->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
    }
    EXPECT_EQ(m_PingTimeouts, 0);
    EXPECT_FALSE(m_Disconnected);
}

TEST_F(TestWorldSessionTest, TurnsAndAStopOnAPathAreAnswered)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto handler = m_Session->getPlayerProtocolMessageHandler();
    handler->rotateEast();
    ASSERT_TRUE(worldReported(QStringLiteral("turned east")));
    ASSERT_TRUE(playUntil([this] { return player()->getDirection() == 1; }));
    handler->rotateNorth();
    ASSERT_TRUE(worldReported(QStringLiteral("turned north")));
    ASSERT_TRUE(playUntil([this] { return player()->getDirection() == 0; }));

    // The world walks a path a step per interval (an hour here): the first step at once, then the
    // stop ends it and the world answers with the facing where the player stands.
    using creatures::ECreatureMoveDirection;
    handler->goPath(
        {ECreatureMoveDirection::West, ECreatureMoveDirection::West, ECreatureMoveDirection::West});
    ASSERT_TRUE(worldReported(QStringLiteral("step to 99 100 7")));
    handler->stop();
    ASSERT_TRUE(worldReported(QStringLiteral("stopped at 99 100 7, 2 steps dropped")));
    EXPECT_EQ(m_World.playerPosition(), (TWireCoordinate{99, 100, 7}));
    ASSERT_TRUE(
        playUntil([this] { return player()->getPosition() == worldmap::TWorldMapCoordinate(99, 100, 7); }));
    EXPECT_EQ(player()->getDirection(), 3);
}

TEST_F(TestWorldSessionTest, CreaturesWalkOutOfSightAndBackIntoIt)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    ASSERT_EQ(m_World.creaturePosition(AlphaId), (TWireCoordinate{96, 99, 7}));
    ASSERT_TRUE(creaturesOnTheMap().count(AlphaId));

    // The player at 100 100 sees x 92 to 109: Alpha walks west to the edge, and one step beyond.
    for (int step = 0; step < 4; ++step)
    {
        ASSERT_TRUE(m_World.stepCreature(AlphaId, -1, 0));
    }
    ASSERT_TRUE(playUntil(
        [this]
        {
            const auto alpha = m_Session->getCreatureStorage()->getCreature(AlphaId);
            return alpha && alpha->getPosition() == worldmap::TWorldMapCoordinate(92, 99, 7);
        }));
    ASSERT_TRUE(m_World.stepCreature(AlphaId, -1, 0));
    ASSERT_TRUE(playUntil([this] { return creaturesOnTheMap().count(AlphaId) == 0; }));
    EXPECT_EQ(creaturesOnTheMap().size(), 6u)
        << "the player, Beta, Gamma, the dummy, the trading player and the shopkeeper";

    ASSERT_TRUE(m_World.stepCreature(AlphaId, 1, 0));
    ASSERT_TRUE(playUntil([this] { return creaturesOnTheMap().count(AlphaId) == 1; }));
    const auto alpha = m_Session->getCreatureStorage()->getCreature(AlphaId);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->getPosition(), worldmap::TWorldMapCoordinate(92, 99, 7));
    EXPECT_EQ(alpha->getDirection(), 1) << "it came back facing east";
}

// A field stays in the path search's blocked set only while a creature stands on it.
TEST_F(TestWorldSessionTest, AFieldACreatureHasLeftIsWalkedAgain)
{
    lendAMinimap();
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto blocked = [this](int X, int Y)
    { return m_pMinimapTiles->blockedFields().count(worldmap::TWorldMapCoordinate(X, Y, 7)) == 1; };
    ASSERT_TRUE(blocked(96, 99)) << "Alpha stands there";
    ASSERT_TRUE(m_World.stepCreature(AlphaId, 0, 1));
    ASSERT_TRUE(playUntil([&] { return blocked(96, 100); }));
    EXPECT_FALSE(blocked(96, 99));

    ASSERT_TRUE(stepPlayer(0, 1));
    EXPECT_TRUE(blocked(100, 101));
    ASSERT_TRUE(stepPlayer(0, -1));
    EXPECT_FALSE(blocked(100, 101));
    EXPECT_TRUE(blocked(100, 100));

    // Two fields south, over the field just left.
    EXPECT_EQ(pathOfAClickOn(worldmap::TWorldMapCoordinate(100, 102, 7)),
              (std::vector<int>{input::PathStepSouth, input::PathStepSouth}));
}

// A thousand creatures around the player, then each removed by its id: none stays on the map to be
// drawn or walked around, and a step and a walk by click through their fields go straight.
TEST_F(TestWorldSessionTest, CreaturesRemovedByTheirIdsLeaveTheWayFree)
{
    using testworld::TTestWorldFloods;
    lendAMinimap();
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    say(protobuf::protocol::MESSAGE_MODE_SAY, "flood creatures");
    ASSERT_TRUE(worldReported(QStringLiteral("flood creatures over")));
    const auto creatures = m_Session->getCreatureStorage();
    const quint32 lastId = TTestWorldFloods::FirstFloodCreatureId + TTestWorldFloods::FloodCreatureCount - 1;
    ASSERT_TRUE(playUntil(
        [&] { return creatures->getCreature(lastId) && !creatures->getCreature(lastId)->isOnMap(); }));
    const std::set<quint32> onTheMap = creaturesOnTheMap();
    EXPECT_EQ(std::count_if(onTheMap.begin(), onTheMap.end(),
                            [lastId](quint32 Id)
                            { return Id >= TTestWorldFloods::FirstFloodCreatureId && Id <= lastId; }),
              0);
    const auto blocked = [this](int X, int Y)
    { return m_pMinimapTiles->blockedFields().count(worldmap::TWorldMapCoordinate(X, Y, 7)) == 1; };
    EXPECT_FALSE(blocked(100, 101));
    EXPECT_FALSE(blocked(100, 102));

    // Steps as an arrow key pressed and let go asks for them, which the client checks against its map
    // before sending.
    const auto stepByKey = [this](int Direction, int Y)
    {
        const auto press = [this](std::shared_ptr<input::TPlayerMovementIntent> pIntent)
        {
            m_Session->getGameActionRouter()->publishGameAction(
                std::make_shared<input::TGameActionPlayerMovementIntent>(std::move(pIntent)));
        };
        press(std::make_shared<input::TMovementIntentDirection>(Direction));
        const bool Stepped =
            worldReported(QStringLiteral("step to 100 %1 7").arg(Y)) &&
            playUntil([this, Y]
                      { return player()->getPosition() == worldmap::TWorldMapCoordinate(100, Y, 7); });
        press(std::make_shared<input::TMovementIntentStop>());
        return Stepped && playUntil([this] { return !player()->isWalking(); });
    };
    ASSERT_TRUE(stepByKey(4, 101));
    m_WorldLines.clear();
    ASSERT_TRUE(stepByKey(0, 100));
    // The walk a click plans once the last key step is done: two fields south, through the flood.
    const std::vector<int> straight{input::PathStepSouth, input::PathStepSouth};
    std::vector<int> path = pathOfAClickOn(worldmap::TWorldMapCoordinate(100, 102, 7));
    playUntil(
        [&]
        {
            path = plannedPath();
            return path == straight;
        });
    EXPECT_EQ(path, straight);
}

// Twenty full containers at once, and closed again: every one arrives whole and nothing stays open.
TEST_F(TestWorldSessionTest, TheContainersOfAFloodArriveFullAndCloseAgain)
{
    using testworld::TTestWorldFloods;
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto containers = m_Session->getContainerStorage();
    std::set<quint32> full;
    QObject::connect(containers.get(), &container::TContainerStorage::containerUpdated,
                     [&](container::TContainerID Id, bool)
                     {
                         const auto pContainer = containers->getContainer(Id);
                         if (pContainer &&
                             pContainer->getObjectCount() == TTestWorldFloods::FloodContainerCapacity)
                         {
                             full.insert(Id);
                         }
                     });
    say(protobuf::protocol::MESSAGE_MODE_SAY, "flood containers");
    ASSERT_TRUE(worldReported(QStringLiteral("flood containers over")));
    ASSERT_TRUE(playUntil(
        [&]
        {
            return full.size() == std::size_t(TTestWorldFloods::FloodContainerCount) &&
                   !containers->getContainer(TTestWorldFloods::FirstFloodContainerId);
        }));
    for (int id = 0; id < 256; ++id)
    {
        EXPECT_EQ(containers->getContainer(container::TContainerID(id)), nullptr) << id;
    }
    EXPECT_FALSE(m_Disconnected);
}

// Through the gap in the wall north of the start and back: a click just behind the wall goes back
// through the gap the player came by, not around the wall's end.
TEST_F(TestWorldSessionTest, AClickBehindAWallGoesBackThroughTheGapWalkedBefore)
{
    lendAMinimap();
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    for (int step = 0; step < 8; ++step)
    {
        ASSERT_TRUE(stepPlayer(0, -1)) << "step " << step;
    }
    ASSERT_EQ(player()->getPosition(), worldmap::TWorldMapCoordinate(100, 92, 7));

    using namespace input;
    EXPECT_EQ(pathOfAClickOn(worldmap::TWorldMapCoordinate(102, 95, 7)),
              (std::vector<int>{PathStepSouth, PathStepSouth, PathStepSouth, PathStepEast, PathStepEast}));
}

// A long while of play: the player and the three wanderers walk a few hundred steps around the
// start, and a click a few fields away on open grass still goes straight there.
TEST_F(TestWorldSessionTest, AfterALongWalkAmongCreaturesAClickStillGoesStraight)
{
    lendAMinimap();
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const std::array<std::uint32_t, 3> wanderers{AlphaId, AlphaId + 1, AlphaId + 2};
    struct TDirection
    {
        int x;
        int y;
        int pathStep;
    };
    const std::array<TDirection, 4> directions{{{0, -1, input::PathStepNorth},
                                                {1, 0, input::PathStepEast},
                                                {0, 1, input::PathStepSouth},
                                                {-1, 0, input::PathStepWest}}};
    // The player keeps south of the wall, within sight of the start.
    const auto withinTheArea = [](const TWireCoordinate& Field)
    { return Field.x >= 94 && Field.x <= 106 && Field.y >= 96 && Field.y <= 103; };
    std::mt19937 random(20261214);
    int playerSteps = 0;
    for (int round = 0; round < 300; ++round)
    {
        for (const std::uint32_t wanderer : wanderers)
        {
            const TDirection& direction = directions[random() % directions.size()];
            m_World.stepCreature(wanderer, direction.x, direction.y);
        }
        const TDirection& direction = directions[random() % directions.size()];
        const TWireCoordinate from = *m_World.playerPosition();
        const TWireCoordinate to{from.x + direction.x, from.y + direction.y, from.z};
        if (withinTheArea(to) && m_World.isWalkable(to))
        {
            ASSERT_TRUE(stepPlayer(direction.x, direction.y)) << "round " << round;
            ++playerSteps;
        }
    }
    EXPECT_GT(playerSteps, 150);
    // The client has seen every wanderer's last step.
    ASSERT_TRUE(playUntil(
        [&]
        {
            return std::all_of(wanderers.begin(), wanderers.end(),
                               [&](std::uint32_t Id)
                               {
                                   const auto creature = m_Session->getCreatureStorage()->getCreature(Id);
                                   const TWireCoordinate at = *m_World.creaturePosition(Id);
                                   return !creaturesOnTheMap().count(Id) ||
                                          (creature && creature->getPosition() ==
                                                           worldmap::TWorldMapCoordinate(at.x, at.y, at.z));
                               });
        }));

    // Three fields on in the first direction where nothing stands, or two.
    const TWireCoordinate start = *m_World.playerPosition();
    for (const int length : {3, 2})
    {
        for (const TDirection& direction : directions)
        {
            bool free = true;
            for (int step = 1; step <= length; ++step)
            {
                free = free &&
                       m_World.isWalkable({start.x + step * direction.x, start.y + step * direction.y, 7});
            }
            if (!free)
            {
                continue;
            }
            const worldmap::TWorldMapCoordinate target(start.x + length * direction.x,
                                                       start.y + length * direction.y, 7);
            EXPECT_EQ(pathOfAClickOn(target), std::vector<int>(std::size_t(length), direction.pathStep))
                << "from " << start.x << " " << start.y << " to " << target.x << " " << target.y;
            return;
        }
    }
    FAIL() << "no free line around " << start.x << " " << start.y;
}

// What a new player meets around the start: monsters look like no person and like no other
// monster, no two people are dressed alike, and nobody carries a mark nobody gave.
TEST_F(TestWorldSessionTest, TheCreaturesAroundTheStartLookLikeWhatTheyAre)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    ASSERT_TRUE(playUntil([this] { return creaturesOnTheMap().size() == 7u; }));
    const auto storage = m_Session->getCreatureStorage();
    std::map<quint16, QString> MonsterOutfits;
    std::set<quint16> PersonOutfits;
    std::vector<std::pair<QString, appearances::TOutfitColors>> PersonClothes;
    for (const quint32 ID : creaturesOnTheMap())
    {
        const auto creature = storage->getCreature(ID);
        ASSERT_NE(creature, nullptr);
        SCOPED_TRACE(creature->getDisplayName().toStdString());
        ASSERT_NE(creature->getOutfitInstance(), nullptr);
        const quint16 Outfit = quint16(creature->getOutfitInstance()->appearanceType()->m_ID);
        if (creature->getType() == 1)
        {
            EXPECT_TRUE(MonsterOutfits.emplace(Outfit, creature->getDisplayName()).second)
                << "looks like " << MonsterOutfits[Outfit].toStdString();
        }
        else
        {
            PersonOutfits.insert(Outfit);
            const auto* pClothes = dynamic_cast<const appearances::TCustomizableOutfitAppearanceInstance*>(
                creature->getOutfitInstance().get());
            ASSERT_NE(pClothes, nullptr);
            for (const auto& [Other, Colours] : PersonClothes)
            {
                EXPECT_NE(Colours, pClothes->outfitColors()) << "dressed like " << Other.toStdString();
            }
            PersonClothes.emplace_back(creature->getDisplayName(), pClothes->outfitColors());
        }
        EXPECT_EQ(creature->getPvpMark().alpha(), 0);
    }
    EXPECT_EQ(MonsterOutfits.size(), 4u) << "Alpha, Beta, Gamma and the dummy";
    for (const auto& [Outfit, Name] : MonsterOutfits)
    {
        EXPECT_EQ(PersonOutfits.count(Outfit), 0u) << Name.toStdString() << " looks like a person";
    }
}

TEST_F(TestWorldSessionTest, DeathWaitsForTheClientToEnterTheWorldAgain)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    std::vector<std::pair<int, int>> deaths;
    const auto gameHandler = m_Session->getGameProtocolMessageHandler();
    QObject::connect(gameHandler.get(), &game::TGameProtocolMessageHandler::requestOpenDeathDialog,
                     [&](game::EDeathType Kind, game::TFairFightFactor Factor)
                     { deaths.emplace_back(Kind, Factor); });
    say(protobuf::protocol::MESSAGE_MODE_SAY, TTestWorld::DeathWords);
    ASSERT_TRUE(worldReported(QStringLiteral("died")));
    ASSERT_TRUE(playUntil([&] { return !deaths.empty(); }));
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{game::DEATH_TYPE_REGULAR, 0}}));

    // The death dialog's OK: the character is back at the start.
    gameHandler->emitSendEnterWorldMessage();
    ASSERT_TRUE(worldReported(QStringLiteral("entered Test Knight at 100 100 7")));
    EXPECT_FALSE(m_Disconnected);
}

TEST_F(TestWorldSessionTest, TheLetterKeepsWhatThePlayerWrote)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto editHandler = m_Session->getEditTextProtocolMessageHandler();
    QStringList requests;
    QObject::connect(
        editHandler.get(), &game::TEditTextProtocolMessageHandler::requestEditTextDialog,
        [&](game::TEditIdentifier Id, const QString& Text, size_t MaximumLength,
            const std::shared_ptr<appearances::TObjectAppearanceInstance>&, const QString& Author,
            const QString&)
        { requests << QStringLiteral("%1 %2 [%3] %4").arg(Id).arg(MaximumLength).arg(Text, Author); });
    const auto useLetter = [this]
    {
        protobuf::protocol::GameclientMessageUseObject use;
        auto* slot = use.mutable_position()->mutable_container_position();
        slot->set_container_id(0);
        slot->set_slot(1);
        use.mutable_object()->set_id(assetgenerator::object::Letter);
        m_Session->getProtocolMessageQueue()->sendUseObject(use);
    };
    useLetter();
    ASSERT_TRUE(playUntil([&] { return requests.size() == 1; }));
    EXPECT_EQ(requests.at(0), QStringLiteral("7 512 [] "));
    editHandler->answerEditText(TTestWorld::LetterEditId, QStringLiteral("Meet me by the pond"));
    ASSERT_TRUE(worldReported(QStringLiteral("wrote letter Meet me by the pond")));
    useLetter();
    ASSERT_TRUE(playUntil([&] { return requests.size() == 2; }));
    EXPECT_EQ(requests.at(1), QStringLiteral("7 512 [Meet me by the pond] Test Knight"));
}

// The letter holds 40 bytes with soft hyphens, CR LF, a lone CR, a next line, a tab and DEL; read
// back, it shows every character on its own lines, and confirmed unchanged it reaches the world as
// the same 40 bytes.
TEST_F(TestWorldSessionTest, ALetterConfirmedUnchangedReachesTheWorldByteForByte)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto editHandler = m_Session->getEditTextProtocolMessageHandler();
    QStringList shown;
    QObject::connect(editHandler.get(), &game::TEditTextProtocolMessageHandler::requestEditTextDialog,
                     [&](game::TEditIdentifier, const QString& Text, size_t,
                         const std::shared_ptr<appearances::TObjectAppearanceInstance>&, const QString&,
                         const QString&) { shown << Text; });
    const auto useLetter = [this]
    {
        protobuf::protocol::GameclientMessageUseObject use;
        auto* slot = use.mutable_position()->mutable_container_position();
        slot->set_container_id(0);
        slot->set_slot(1);
        use.mutable_object()->set_id(assetgenerator::object::Letter);
        m_Session->getProtocolMessageQueue()->sendUseObject(use);
    };
    const QByteArray bookBytes("Book\xAD"
                               "one\r\ntwo\rthree\x85"
                               "four\tfive\xAD six\x7Fseven");
    const QString book = QString::fromLatin1(bookBytes);
    const QString written = QStringLiteral("wrote letter ") + book;
    useLetter();
    ASSERT_TRUE(playUntil([&] { return shown.size() == 1; }));
    editHandler->answerEditText(TTestWorld::LetterEditId, book);
    ASSERT_TRUE(worldReported(written)) << m_WorldLines.join(QLatin1Char('|')).toStdString();

    useLetter();
    ASSERT_TRUE(playUntil([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown.at(1), QStringLiteral("Bookone\ntwo\nthree\nfour five six") +
                               QChar(QChar::ReplacementCharacter) + QStringLiteral("seven"));
    // The editor gives the mark of DEL back as "?".
    editHandler->answerEditText(
        TTestWorld::LetterEditId,
        QString(shown.at(1)).replace(QChar(QChar::ReplacementCharacter), QLatin1Char('?')));
    ASSERT_TRUE(playUntil([&] { return m_WorldLines.count(written) == 2; }));
}

// The chest opens only to a player beside it, and a step out of its reach closes its window, as a
// real server does: from the start, two fields away, the world refuses with its words in the status
// line; beside it the chest opens as the container the client asked for; a step away closes that,
// and a further step closes nothing more.
TEST_F(TestWorldSessionTest, TheChestOpensBesideItAndClosesWhenThePlayerWalksAway)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    collectTexts();
    const auto containers = m_Session->getContainerStorage();
    constexpr container::TContainerID ChestWindow = 3;
    const auto useTheChest = [this]
    {
        protobuf::protocol::GameclientMessageUseObject use;
        auto* coordinate = use.mutable_position()->mutable_worldmap_position()->mutable_position();
        coordinate->set_x(TTestWorld::ChestPosition.x);
        coordinate->set_y(TTestWorld::ChestPosition.y);
        coordinate->set_z(TTestWorld::ChestPosition.z);
        use.mutable_position()->mutable_worldmap_position()->set_stack_position(1);
        use.mutable_object()->set_id(assetgenerator::object::Chest);
        use.set_container_id(ChestWindow);
        m_Session->getProtocolMessageQueue()->sendUseObject(use);
    };
    useTheChest();
    ASSERT_TRUE(
        worldReported(QStringLiteral("refused chest: %1").arg(QLatin1String(TTestWorld::TooFarText))));
    EXPECT_TRUE(textArrived(17, QString::fromLatin1(TTestWorld::TooFarText)));
    EXPECT_EQ(containers->getContainer(ChestWindow), nullptr);

    ASSERT_TRUE(stepPlayer(0, -1));
    ASSERT_TRUE(stepPlayer(1, 0));
    useTheChest();
    ASSERT_TRUE(worldReported(QStringLiteral("opened chest as container 3")));
    ASSERT_TRUE(playUntil([&] { return containers->getContainer(ChestWindow) != nullptr; }));

    m_WorldLines.clear();
    ASSERT_TRUE(stepPlayer(-1, 0));
    ASSERT_TRUE(worldReported(QStringLiteral("the world closed chest container 3")));
    ASSERT_TRUE(playUntil([&] { return containers->getContainer(ChestWindow) == nullptr; }));
    m_WorldLines.clear();
    ASSERT_TRUE(stepPlayer(0, 1));
    ASSERT_TRUE(worldReported(QStringLiteral("step to 100 100 7")));
    EXPECT_EQ(m_WorldLines.filter(QStringLiteral("closed chest")), QStringList());
    EXPECT_FALSE(m_Disconnected);
}

TEST_F(TestWorldSessionTest, TheBackpacksObjectsOpenMoveAreBoughtForTheBanksMoneyAndTraded)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto containers = m_Session->getContainerStorage();
    const auto actions = m_Session->getContainerGameActionProvider();
    const auto publish = [this](std::shared_ptr<input::IGameAction> pAction)
    { m_Session->getGameActionRouter()->internalRouter()->handleGameActionInternal(std::move(pAction)); };
    ASSERT_TRUE(playUntil([&] { return !actions->gameActionsForInventorySlot(3).empty(); }));

    // Opened as the player opens it in a window of its own.
    publish(input::findGameActionByType(actions->gameActionsForInventorySlot(3),
                                        input::GameActionOpenInNewWindow));
    ASSERT_TRUE(worldReported(QStringLiteral("opened backpack as container 0")));
    ASSERT_TRUE(playUntil([&] { return containers->getContainer(0) != nullptr; }));

    // The whole stack of coins onto the hip, as a drop there makes it.
    auto pMove = std::dynamic_pointer_cast<input::TGameActionMoveObject>(
        input::findGameActionByType(actions->gameActionsForContainerSlot(0, 0), input::GameActionMoveObject));
    ASSERT_NE(pMove, nullptr);
    pMove->setDestinationLocationContext(std::make_shared<input::TLocationInventoryGameActionContext>(10));
    publish(pMove);
    ASSERT_TRUE(worldReported(QStringLiteral("moved 37 of %1 from container 0 slot 0 to inventory 10")
                                  .arg(assetgenerator::object::Coins)));
    ASSERT_TRUE(playUntil([&] { return containers->getInventoryContainer()->getSlot(10) != nullptr; }));

    // The shopkeeper opens his trade on the keyword and sells a ring for the bank's money.
    protobuf::protocol::GameclientMessageTalk talk;
    talk.set_mode(protobuf::protocol::MESSAGE_MODE_PRIVATE_TO_NPC);
    talk.set_text("trade");
    m_Session->getProtocolMessageQueue()->sendTalkMessage(talk);
    ASSERT_TRUE(worldReported(QStringLiteral("opened npc trade")));
    const auto trade = m_Session->getNPCTradeStorage();
    ASSERT_TRUE(playUntil([&] { return !trade->currentTraderGoods().empty(); }));
    for (const auto& Good : trade->currentTraderGoods())
    {
        if (Good.appearanceTypeId() == assetgenerator::object::Ring)
        {
            m_Session->getNPCTradeProtocolMessageHandler()->buyObject(Good.appearanceInstance, 2, false,
                                                                      false);
        }
    }
    ASSERT_TRUE(worldReported(QStringLiteral("bought 2 of %1 for 100").arg(assetgenerator::object::Ring)));
    ASSERT_TRUE(playUntil(
        [this]
        { return m_Session->getPlayerData()->getBankBalance() == TTestWorldPurse::StartBankGold - 100; }));

    // The ring now first in the backpack goes to the trading player, who offers coins and a letter
    // and accepts.
    protobuf::protocol::GameclientMessageTradeObject offer;
    auto* pSlot = offer.mutable_position()->mutable_container_position();
    pSlot->set_container_id(0);
    pSlot->set_slot(0);
    offer.mutable_object()->set_id(assetgenerator::object::Ring);
    offer.set_partner_id(testworld::TTestWorldBelongings::TradePartnerId);
    m_Session->getProtocolMessageQueue()->sendTradeObject(offer);
    const auto playerTrade = m_Session->getPlayerTradeStorage();
    ASSERT_TRUE(playUntil([&] { return playerTrade->counterOfferItems().size() == 2; }));
    EXPECT_EQ(playerTrade->counterOfferPlayerName(),
              QString::fromLatin1(testworld::TTestWorldBelongings::TradePartnerName));
    m_Session->getPlayerTradeProtocolMessageHandler()->acceptTrade();
    ASSERT_TRUE(worldReported(QStringLiteral("traded with Tia")));
    ASSERT_TRUE(playUntil([&] { return playerTrade->counterOfferItems().empty(); }));
    // The partner's 25 coins land in the backpack, and the purse announces them.
    EXPECT_TRUE(playUntil(
        [this] {
            return m_Session->getPlayerData()->getTotalBalance() == TTestWorldPurse::StartBankGold - 100 + 25;
        }))
        << m_Session->getPlayerData()->getTotalBalance();
}

TEST_F(TestWorldSessionTest, PreySlotsAndTheShrineAnswerThePlayersChoices)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto prey = m_Session->getPreyStorage();
    const auto playerData = m_Session->getPlayerData();
    ASSERT_TRUE(playUntil([&] { return prey->allSlotsReceived() && prey->bonusRerollAmount() == 2; }));
    EXPECT_EQ(prey->listRerollPrice(), 2000);
    // The one purse: the bank's gold and the coins in the backpack.
    const std::uint64_t purse = TTestWorldPurse::StartBankGold + TTestWorldBelongings::BackpackCoins;
    EXPECT_EQ(playerData->getTotalBalance(), purse);
    const auto publish = [this](std::shared_ptr<input::IGameAction> Action)
    { m_Session->getGameActionRouter()->internalRouter()->handleGameActionInternal(std::move(Action)); };
    const auto slot = [&](int Index) { return prey->preySlots().at(static_cast<std::size_t>(Index)); };
    // The hunted creature of the active slot looks like a creature of its own, not like a person.
    ASSERT_NE(slot(0)->monsterInformation().pOutfit, nullptr);
    EXPECT_NE(std::find(std::begin(assetgenerator::outfit::Creatures),
                        std::end(assetgenerator::outfit::Creatures),
                        slot(0)->monsterInformation().pOutfit->appearanceType()->m_ID),
              std::end(assetgenerator::outfit::Creatures))
        << slot(0)->monsterInformation().name.toStdString();

    // A paid list for the active slot, a monster from it, then a new bonus for one wildcard.
    publish(std::make_shared<input::TGameActionPreySystem>(input::GameActionRerollPreyMonsterList, 0));
    ASSERT_TRUE(worldReported(QStringLiteral("prey list reroll slot 0 paid")));
    ASSERT_TRUE(playUntil([&] { return slot(0)->monsterList().size() == 9; }));
    EXPECT_EQ(slot(0)->state(), prey::TPreyData::StateSelectionChangeMonster);
    ASSERT_TRUE(playUntil([&] { return playerData->getTotalBalance() == purse - 2000; }));
    const QString picked = slot(0)->monsterList().at(2).name;
    publish(std::make_shared<input::TGameActionSelectPreyMonsterFromList>(0, 2));
    ASSERT_TRUE(worldReported(QStringLiteral("prey slot 0 hunts %1").arg(picked)));
    ASSERT_TRUE(playUntil([&] { return slot(0)->state() == prey::TPreyData::StateActive; }));
    EXPECT_EQ(slot(0)->monsterInformation().name, picked);
    publish(std::make_shared<input::TGameActionPreySystem>(input::GameActionRerollPreyBonus, 0));
    ASSERT_TRUE(worldReported(QStringLiteral("prey bonus reroll slot 0 grade 7")));
    ASSERT_TRUE(playUntil([&] { return prey->bonusRerollAmount() == 1; }));
    // The list of the second slot is free, and asking for a balance is answered.
    publish(std::make_shared<input::TGameActionPreySystem>(input::GameActionRerollPreyMonsterList, 1));
    ASSERT_TRUE(worldReported(QStringLiteral("prey list reroll slot 1 free")));
    publish(std::make_shared<input::TGameActionRequestResourceBalance>(10));
    ASSERT_TRUE(worldReported(QStringLiteral("balance 10 asked")));

    // The shrine: its dialog's data, an imbuement with protection, a clearing and the close.
    const auto imbuing = m_Session->getImbuingProtocolMessageHandler();
    int shown = 0;
    QStringList results;
    QObject::connect(imbuing.get(),
                     &imbuing::TImbuingProtocolMessageHandler::requestShowOrRefreshImbuingDialog,
                     [&] { ++shown; });
    QObject::connect(imbuing.get(), &imbuing::TImbuingProtocolMessageHandler::requestShowResultDialog,
                     [&](const QString& Text) { results << Text; });
    protobuf::protocol::GameclientMessageUseObject use;
    auto* coordinate = use.mutable_position()->mutable_worldmap_position()->mutable_position();
    coordinate->set_x(TTestWorld::ShrinePosition.x);
    coordinate->set_y(TTestWorld::ShrinePosition.y);
    coordinate->set_z(TTestWorld::ShrinePosition.z);
    use.mutable_position()->mutable_worldmap_position()->set_stack_position(1);
    use.mutable_object()->set_id(assetgenerator::object::ForeignMarket);
    m_Session->getProtocolMessageQueue()->sendUseObject(use);
    ASSERT_TRUE(worldReported(QStringLiteral("shrine used")));
    ASSERT_TRUE(playUntil([&] { return shown == 1; }));
    const auto storage = m_Session->getImbuingStorage();
    ASSERT_EQ(storage->imbuementSlots().size(), 2u);
    EXPECT_TRUE(storage->imbuementSlots().at(0).empty);
    EXPECT_FALSE(storage->imbuementSlots().at(1).empty);
    EXPECT_EQ(storage->itemTypeId(), assetgenerator::object::Ring);
    imbuing->applyImbuement(0, testworld::TTestWorldPreyAndImbuing::StrikeId, true);
    ASSERT_TRUE(worldReported(QStringLiteral("imbued slot 0 with 1 protected")));
    ASSERT_TRUE(playUntil([&] { return results.size() == 1 && !storage->imbuementSlots().at(0).empty; }));
    protobuf::protocol::GameclientMessageApplyClearingCharm clearing;
    clearing.set_slot(1);
    emit imbuing->sendApplyClearingCharm(clearing);
    ASSERT_TRUE(worldReported(QStringLiteral("cleared slot 1")));
    ASSERT_TRUE(playUntil([&] { return results.size() == 2 && storage->imbuementSlots().at(1).empty; }));
    emit imbuing->sendCloseImbuingDialog(protobuf::protocol::GameclientMessageCloseImbuingDialog());
    ASSERT_TRUE(worldReported(QStringLiteral("imbuing closed")));
}

// Prey, market and shopkeeper pay from one purse and announce the same balances, so the client
// never shows one feature's gold after another's payment.
TEST_F(TestWorldSessionTest, EveryFeaturePaysFromThePlayersOnePurse)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto playerData = m_Session->getPlayerData();
    const std::uint64_t purse = TTestWorldPurse::StartBankGold + TTestWorldBelongings::BackpackCoins;
    ASSERT_TRUE(playUntil([&] { return playerData->getTotalBalance() == purse; }));
    const auto talkToTheShopkeeper = [this](const char* pKeyword)
    {
        protobuf::protocol::GameclientMessageTalk talk;
        talk.set_mode(protobuf::protocol::MESSAGE_MODE_PRIVATE_TO_NPC);
        talk.set_text(pKeyword);
        m_Session->getProtocolMessageQueue()->sendTalkMessage(talk);
    };

    // A paid prey list, then the market shows what is left and takes a ring's price from the bank.
    m_Session->getGameActionRouter()->internalRouter()->handleGameActionInternal(
        std::make_shared<input::TGameActionPreySystem>(input::GameActionRerollPreyMonsterList, 0));
    ASSERT_TRUE(worldReported(QStringLiteral("prey list reroll slot 0 paid")));
    talkToTheShopkeeper("market");
    ASSERT_TRUE(worldReported(QStringLiteral("market opened")));
    ASSERT_TRUE(playUntil([&] { return playerData->getTotalBalance() == purse - 2000; }));
    const auto market = m_Session->getMarketStorage();
    m_Session->getMarketProtocolMessageHandler()->browseItem(assetgenerator::object::Ring);
    ASSERT_TRUE(playUntil([&] { return !market->marketOffers().sellOffers.empty(); }));
    const market::TMarketOffer cheapest = market->marketOffers().sellOffers[0];
    m_Session->getMarketProtocolMessageHandler()->acceptOffer(cheapest.terminationTimestamp, cheapest.counter,
                                                              1);
    ASSERT_TRUE(worldReported(
        QStringLiteral("market accept %1 %2 1").arg(cheapest.terminationTimestamp).arg(cheapest.counter)));
    const std::uint64_t bank = TTestWorldPurse::StartBankGold - 2000 - cheapest.piecePrice;
    ASSERT_TRUE(playUntil([&] { return playerData->getBankBalance() == bank; }));

    // The shopkeeper's trade announces the same bank balance.
    talkToTheShopkeeper("trade");
    ASSERT_TRUE(worldReported(QStringLiteral("opened npc trade")));
    ASSERT_TRUE(playUntil([&] { return !m_Session->getNPCTradeStorage()->currentTraderGoods().empty(); }));
    EXPECT_EQ(playerData->getBankBalance(), bank);
    EXPECT_EQ(playerData->getTotalBalance(), bank + TTestWorldBelongings::BackpackCoins);
}

TEST_F(TestWorldSessionTest, TheDepotsMarketAnswersEveryRequestOfTheMarketDialog)
{
    namespace item = assetgenerator::object;
    using testworld::TTestWorldMarket;
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto handler = m_Session->getMarketProtocolMessageHandler();
    const auto storage = m_Session->getMarketStorage();
    const auto playerData = m_Session->getPlayerData();
    bool opened = false;
    QStringList messages;
    QObject::connect(handler.get(), &market::TMarketProtocolMessageHandler::requestOpenMarketDialog,
                     [&] { opened = true; });
    QObject::connect(handler.get(), &market::TMarketProtocolMessageHandler::requestMarketMessageDialog,
                     [&](const QString& Text) { messages.append(Text); });

    // The shopkeeper opens the market: the gold and the depot arrive.
    protobuf::protocol::GameclientMessageTalk talk;
    talk.set_mode(protobuf::protocol::MESSAGE_MODE_PRIVATE_TO_NPC);
    talk.set_text("market");
    m_Session->getProtocolMessageQueue()->sendTalkMessage(talk);
    ASSERT_TRUE(playUntil([&] { return opened; }));
    EXPECT_EQ(storage->depotItemCount(item::Ring), 3u);
    EXPECT_EQ(storage->activeOfferCount(), 1);
    EXPECT_EQ(playerData->getTotalBalance(),
              TTestWorldPurse::StartBankGold + TTestWorldBelongings::BackpackCoins);

    // Browsing the ring: its offers, sorted, and its details with five days of statistics.
    handler->browseItem(item::Ring);
    ASSERT_TRUE(playUntil([&] { return storage->marketOffers().sellOffers.size() == 2; }));
    EXPECT_EQ(storage->marketOffers().buyOffers.size(), 1u);
    EXPECT_EQ(storage->marketOffers().sellOffers[0].characterName, QStringLiteral("Trader Ann"));
    EXPECT_EQ(storage->marketItemDetails().appearanceTypeId, item::Ring);
    EXPECT_EQ(storage->marketItemDetails().sellStatistics.days.size(), 5u);

    // Buying both rings of the cheapest offer takes it off the market and pays from the bank.
    const std::uint32_t ann = storage->marketOffers().sellOffers[0].terminationTimestamp;
    handler->acceptOffer(ann, 1, 2);
    ASSERT_TRUE(worldReported(QStringLiteral("market accept %1 1 2").arg(ann)));
    ASSERT_TRUE(playUntil([&] { return storage->marketOffers().sellOffers.size() == 1; }));
    EXPECT_TRUE(playUntil([&] { return storage->depotItemCount(item::Ring) == 5; }));
    EXPECT_EQ(playerData->getBankBalance(), TTestWorldPurse::StartBankGold - 2000);

    // The history shows every state an offer ends in, before the player has ended any.
    handler->browseOwnHistory();
    std::set<int> states;
    EXPECT_TRUE(playUntil(
        [&]
        {
            states.clear();
            const market::TMarketOfferList history = storage->marketHistory();
            for (const auto* pOffers : {&history.sellOffers, &history.buyOffers})
            {
                for (const market::TMarketOffer& Offer : *pOffers)
                {
                    states.insert(Offer.state);
                }
            }
            return states == std::set<int>{market::MarketOfferStateCancelled, market::MarketOfferStateExpired,
                                           market::MarketOfferStateAccepted};
        }));

    // A new sell offer, then the own offers: the locked one refuses to go, the new one goes.
    handler->createOffer(market::MarketOfferTypeSell, item::Ring, 2, 1500, false);
    ASSERT_TRUE(worldReported(QStringLiteral("market create sell %1 2 1500 named").arg(item::Ring)));
    ASSERT_TRUE(playUntil([&] { return storage->activeOfferCount() == 2; }));
    handler->browseOwnOffers();
    ASSERT_TRUE(playUntil([&] { return storage->marketOwnOffers().sellOffers.size() == 2; }));
    handler->cancelOffer(TTestWorldMarket::LockedOfferTimestamp, TTestWorldMarket::LockedOfferCounter);
    ASSERT_TRUE(playUntil([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages.at(0), QString::fromLatin1(TTestWorldMarket::LockedOfferText));
    const market::TMarketOffer created = storage->marketOwnOffers().sellOffers[1];
    handler->cancelOffer(created.terminationTimestamp, created.counter);
    ASSERT_TRUE(worldReported(
        QStringLiteral("market cancel %1 %2").arg(created.terminationTimestamp).arg(created.counter)));
    ASSERT_TRUE(playUntil([&] { return storage->marketOwnOffers().sellOffers.size() == 1; }));

    // The history holds the cancelled offer with its state.
    handler->browseOwnHistory();
    ASSERT_TRUE(playUntil([&] { return storage->marketHistory().sellOffers.size() == 2; }));
    EXPECT_EQ(storage->marketHistory().sellOffers[1].state, market::MarketOfferStateCancelled);
    handler->leaveMarket();
    EXPECT_TRUE(worldReported(QStringLiteral("market left")));
}

} // namespace

TEST_F(TestWorldSessionTest, TheDialogsRequestsAndReportsAreAnswered)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    // The quest log, then the missions of one line.
    const auto questLog = m_Session->getQuestLogStorage();
    emit m_Session->getQuestLogProtocolMessageHandler()->sendGetQuestLog({});
    ASSERT_TRUE(playUntil([&] { return questLog->questLines().size() == 2; }));
    protobuf::protocol::GameclientMessageGetQuestLine getLine;
    getLine.set_quest_line_id(TTestWorld::LetterQuestLineId);
    emit m_Session->getQuestLogProtocolMessageHandler()->sendGetQuestLine(getLine);
    ASSERT_TRUE(playUntil([&] { return questLog->questLines().back().parts.size() == 2; }));

    // The outfits on offer, and the chosen one.
    std::shared_ptr<game::TSelectOutfitDialogData> pOffer;
    QObject::connect(m_Session->getPlayerProtocolMessageHandler().get(),
                     &game::TPlayerProtocolMessageHandler::showSelectOutfitDialog,
                     [&](std::shared_ptr<game::TSelectOutfitDialogData> pData)
                     { pOffer = std::move(pData); });
    m_Session->getProtocolMessageQueue()->sendGetOutfit({});
    ASSERT_TRUE(playUntil([&] { return pOffer != nullptr; }));
    EXPECT_EQ(pOffer->outfits.size(), 2u);
    EXPECT_EQ(pOffer->mounts.size(), 1u);
    protobuf::protocol::GameclientMessageSetOutfit setOutfit;
    setOutfit.mutable_outfit()->set_outfit_id(assetgenerator::outfit::Plain);
    setOutfit.mutable_outfit()->set_head(1);
    setOutfit.set_mount_id(0);
    m_Session->getProtocolMessageQueue()->sendSetOutfit(setOutfit);
    ASSERT_TRUE(worldReported(
        QStringLiteral("outfit %1 colours 1 0 0 0 addons 0 mount 0").arg(assetgenerator::outfit::Plain)));
    // The character on the map wears it.
    EXPECT_TRUE(playUntil(
        [this]
        { return player()->getOutfitInstance()->appearanceType()->m_ID == assetgenerator::outfit::Plain; }));

    // An object and a player inspected.
    int objectInspections = 0;
    std::vector<QString> playerEntries;
    QObject::connect(m_Session->getGameProtocolMessageHandler().get(),
                     &game::TGameProtocolMessageHandler::requestOpenInspectObjectDialog,
                     [&](std::vector<gamewindow::TInspectObjectData> Entries)
                     { objectInspections += static_cast<int>(Entries.size()); });
    QObject::connect(m_Session->getGameProtocolMessageHandler().get(),
                     &game::TGameProtocolMessageHandler::requestOpenInspectPlayerDialog,
                     [&](std::vector<gamewindow::TInspectObjectData> Entries)
                     {
                         for (const auto& entry : Entries)
                         {
                             playerEntries.push_back(entry.name);
                         }
                     });
    protobuf::protocol::GameclientMessageInspectObject inspectObject;
    inspectObject.set_kind(protobuf::protocol::INSPECTION_KIND_POSITION);
    auto* pPosition = inspectObject.mutable_position()->mutable_worldmap_position()->mutable_position();
    pPosition->set_x(TTestWorld::ChestPosition.x);
    pPosition->set_y(TTestWorld::ChestPosition.y);
    pPosition->set_z(TTestWorld::ChestPosition.z);
    m_Session->getProtocolMessageQueue()->sendInspectObject(inspectObject);
    ASSERT_TRUE(playUntil([&] { return objectInspections == 1; }));
    protobuf::protocol::GameclientMessageInspectPlayer inspectPlayer;
    inspectPlayer.set_action(protobuf::protocol::INSPECT_PLAYER_ACTION_INSPECT);
    inspectPlayer.set_creature_id(m_Session->getCreatureStorage()->getPlayerID());
    m_Session->getProtocolMessageQueue()->sendInspectPlayer(inspectPlayer);
    ASSERT_TRUE(playUntil([&] { return !playerEntries.empty(); }));
    EXPECT_EQ(playerEntries.back(), QString::fromLatin1(TTestWorld::KnightName));

    // Reports: a typo, and a name whose report the server confirms.
    m_Session->getBugReportProtocolMessageHandler()->reportTypo(
        QStringLiteral("spelling"), QStringLiteral("Helpr"), QStringLiteral("Helper"));
    ASSERT_TRUE(worldReported(QStringLiteral("bug report 1: spelling")));
    bool confirmed = false;
    QObject::connect(m_Session->getRuleViolationProtocolMessageHandler().get(),
                     &reporting::TRuleViolationProtocolMessageHandler::ruleViolationReportConfirmed,
                     [&] { confirmed = true; });
    m_Session->getRuleViolationProtocolMessageHandler()->reportRuleViolation(
        0, 0, QStringLiteral("Xx Killer xX"), QStringLiteral("rude"), QString(), 0);
    ASSERT_TRUE(playUntil([&] { return confirmed; }));
    EXPECT_TRUE(std::any_of(m_WorldLines.begin(), m_WorldLines.end(),
                            [](const QString& Line)
                            {
                                return Line.startsWith(QStringLiteral("rule violation 0 ")) &&
                                       Line.endsWith(QStringLiteral("Xx Killer xX: rude"));
                            }));
    EXPECT_FALSE(m_Disconnected);
}

// Looks are answered in the status line with what lies there: an object (in the inventory or on
// the map), a creature by its name, the ground; a field out of sight is not answered.
TEST_F(TestWorldSessionTest, LooksAreAnsweredWithWhatLiesThere)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    collectTexts();
    struct TCase
    {
        const char* name;
        protobuf::protocol::ObjectPosition where;
        std::uint16_t typeId;
        const char* text;
    };
    protobuf::protocol::ObjectPosition backSlot;
    backSlot.mutable_inventory_position()->set_slot(protobuf::protocol::INVENTORY_SLOT_3);
    const TCase cases[] = {
        {"the chest", fieldPosition(102, 98), object::Chest, "You see a chest."},
        {"the ground", fieldPosition(99, 101, 0), object::Ground, "You see grass."},
        {"the dummy, by its field", fieldPosition(103, 101), 99, "You see Dummy."},
        {"the shopkeeper", fieldPosition(97, 98), 99, "You see Tom."},
        {"the backpack on the back", backSlot, object::Backpack, "You see a backpack."},
    };
    for (const TCase& Case : cases)
    {
        look(Case.where, Case.typeId);
        EXPECT_TRUE(textArrived(TTestWorld::LookMessageMode, QString::fromLatin1(Case.text))) << Case.name;
    }
    protobuf::protocol::GameclientMessageLookAtCreature atCreature;
    atCreature.set_creature_id(TTestWorld::DummyId);
    m_Session->getProtocolMessageQueue()->sendLookAtCreature(atCreature);
    ASSERT_TRUE(worldReported(QStringLiteral("look at creature 40000010")));
    EXPECT_TRUE(playUntil(
        [this]
        {
            return m_Texts.count({static_cast<int>(TTestWorld::LookMessageMode),
                                  QStringLiteral("You see Dummy.")}) == 2;
        }));

    // Beyond the view (x 92 to 108) and in an empty inventory slot there is nothing to see.
    const int textsBefore = m_Texts.size();
    look(fieldPosition(115, 100), object::Ground);
    ASSERT_TRUE(worldReported(QStringLiteral("refused look at 115 100 7")));
    protobuf::protocol::ObjectPosition emptySlot;
    emptySlot.mutable_inventory_position()->set_slot(protobuf::protocol::INVENTORY_SLOT_1);
    look(emptySlot, object::Ring);
    ASSERT_TRUE(worldReported(QStringLiteral("refused look at 65535 1 0")));
    EXPECT_EQ(m_Texts.size(), textsBefore);
}

// Objects thrown onto a free field in range lie there, coins joining the stack on top; the world
// refuses a field out of range, one that is blocked and picking up from afar, and the object stays.
TEST_F(TestWorldSessionTest, ObjectsThrownOntoTheMapLieThereStackAndArePickedUpAgain)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    collectTexts();
    ASSERT_TRUE(openTheBackpack());
    const auto playerData = m_Session->getPlayerData();
    const std::uint64_t bank = TTestWorldPurse::StartBankGold;

    move(containerSlot(0, 0), object::Coins, fieldPosition(101, 100), 10);
    ASSERT_TRUE(worldReported(
        QStringLiteral("moved 10 of %1 from container 0 slot 0 to 101 100 7").arg(object::Coins)));
    move(containerSlot(0, 0), object::Coins, fieldPosition(101, 100), 5);
    ASSERT_TRUE(worldReported(
        QStringLiteral("moved 5 of %1 from container 0 slot 0 to 101 100 7").arg(object::Coins)));
    ASSERT_TRUE(playUntil([&] { return thingsOnTheField(101, 100) == 2; }));
    look(fieldPosition(101, 100), object::Coins);
    EXPECT_TRUE(textArrived(TTestWorld::LookMessageMode, QStringLiteral("You see 15 gold coins.")));
    EXPECT_TRUE(playUntil([&] { return playerData->getTotalBalance() == bank + 22; }));

    // Out of range, onto a tree, onto a creature: refused with the server's words.
    struct TRefusal
    {
        int x;
        int y;
        const char* text;
    };
    // The map's outermost fields the player sees are out of reach too, so the refusal can be met.
    const TRefusal refusals[] = {
        {108, 100, TTestWorld::OutOfReachText}, {100, 106, TTestWorld::OutOfReachText},
        {107, 100, TTestWorld::OutOfReachText}, {93, 100, TTestWorld::OutOfReachText},
        {100, 105, TTestWorld::OutOfReachText}, {106, 104, TTestWorld::NoRoomText},
        {103, 101, TTestWorld::NoRoomText}};
    for (const TRefusal& Refusal : refusals)
    {
        move(containerSlot(0, 0), object::Coins, fieldPosition(Refusal.x, Refusal.y), 1);
        ASSERT_TRUE(worldReported(QStringLiteral("refused move of %1 to %2 %3 7: %4")
                                      .arg(object::Coins)
                                      .arg(Refusal.x)
                                      .arg(Refusal.y)
                                      .arg(QLatin1String(Refusal.text))));
        EXPECT_TRUE(textArrived(17, QString::fromLatin1(Refusal.text)));
    }
    EXPECT_EQ(playerData->getTotalBalance(), bank + 22);

    // The letter thrown two fields away lies on top of nothing but grass; it is too far to be
    // picked up again from here, and stays.
    move(containerSlot(0, 3), object::Letter, fieldPosition(100, 102), 1);
    ASSERT_TRUE(worldReported(
        QStringLiteral("moved 1 of %1 from container 0 slot 3 to 100 102 7").arg(object::Letter)));
    move(fieldPosition(100, 102), object::Letter, containerSlot(0, 0), 1);
    ASSERT_TRUE(worldReported(QStringLiteral("refused move of %1 to container 0 slot 0: %2")
                                  .arg(object::Letter)
                                  .arg(QLatin1String(TTestWorld::TooFarText))));
    look(fieldPosition(100, 102), object::Letter);
    EXPECT_TRUE(textArrived(TTestWorld::LookMessageMode, QStringLiteral("You see a letter.")));

    // The coins next to the player go back into the backpack, and the field shows grass again.
    move(fieldPosition(101, 100), object::Coins, containerSlot(0, 0), 255);
    ASSERT_TRUE(worldReported(
        QStringLiteral("moved 15 of %1 from 101 100 7 to container 0 slot 0").arg(object::Coins)));
    ASSERT_TRUE(playUntil([&] { return thingsOnTheField(101, 100) == 1; }));
    EXPECT_TRUE(playUntil([&] { return playerData->getTotalBalance() == bank + 37; }));
    look(fieldPosition(101, 100, 0), object::Ground);
    EXPECT_TRUE(textArrived(TTestWorld::LookMessageMode, QStringLiteral("You see grass.")));
}

// The shopkeeper speaks from his own field, lists exactly the goods his trade offers, and does not
// hear a player who stands too far from him.
TEST_F(TestWorldSessionTest, TheShopkeeperSpeaksFromHisFieldAndTradesWhatHeLists)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    QVector<protobuf::protocol::GameserverMessageTalk> npcLines;
    QObject::connect(m_Session->getProtocolMessageQueue().get(),
                     &protocol::TProtocolMessageQueue::receivedTalkMessage,
                     [&](const protobuf::protocol::GameserverMessageTalk& Talk)
                     {
                         if (Talk.mode() == protobuf::protocol::MESSAGE_MODE_NPC_FROM)
                         {
                             npcLines.append(Talk);
                         }
                     });
    say(protobuf::protocol::MESSAGE_MODE_SAY, "hi");
    ASSERT_TRUE(playUntil([&] { return npcLines.size() == 1; }));
    EXPECT_EQ(npcLines[0].speaker_name(), TTestWorld::NpcName);
    EXPECT_EQ(npcLines[0].position().x(), 97u);
    EXPECT_EQ(npcLines[0].position().y(), 98u);
    EXPECT_EQ(npcLines[0].position().z(), 7u);

    say(protobuf::protocol::MESSAGE_MODE_PRIVATE_TO_NPC, "trade");
    ASSERT_TRUE(worldReported(QStringLiteral("opened npc trade")));
    ASSERT_TRUE(playUntil(
        [&]
        { return npcLines.size() == 2 && !m_Session->getNPCTradeStorage()->currentTraderGoods().empty(); }));
    QStringList listed;
    const QString answer = QString::fromStdString(npcLines[1].text());
    for (int open = answer.indexOf(QLatin1Char('{')); open >= 0;
         open = answer.indexOf(QLatin1Char('{'), open + 1))
    {
        listed.append(answer.mid(open + 1, answer.indexOf(QLatin1Char('}'), open) - open - 1));
    }
    QStringList traded;
    for (const auto& Good : m_Session->getNPCTradeStorage()->currentTraderGoods())
    {
        traded.append(Good.name);
    }
    listed.sort();
    traded.sort();
    EXPECT_EQ(listed, traded) << answer.toStdString();
    EXPECT_FALSE(answer.contains(QLatin1String("apple"))) << answer.toStdString();

    // Two steps east the player stands five fields from him.
    const auto handler = m_Session->getPlayerProtocolMessageHandler();
    handler->goPath({creatures::ECreatureMoveDirection::East});
    ASSERT_TRUE(worldReported(QStringLiteral("step to 101 100 7")));
    handler->goPath({creatures::ECreatureMoveDirection::East});
    ASSERT_TRUE(worldReported(QStringLiteral("step to 102 100 7")));
    say(protobuf::protocol::MESSAGE_MODE_SAY, "hi");
    ASSERT_TRUE(worldReported(QStringLiteral("npc did not hear hi")));
    say(protobuf::protocol::MESSAGE_MODE_PRIVATE_TO_NPC, "trade");
    ASSERT_TRUE(worldReported(QStringLiteral("npc did not hear trade")));
    EXPECT_EQ(npcLines.size(), 2);
}

// The premium time of one character ends while it plays (at once in a quiet world): the world
// says so, and the client's premium time storage knows it.
TEST_F(TestWorldSessionTest, ThePremiumOfTheLapsingCharacterEndsDuringPlay)
{
    const auto premium = std::make_shared<game::TPremiumTimeStorage>(m_Services.clock);
    startSession(QString::fromLatin1(TTestWorld::LapsingName), webLogin());
    m_Session->setPremiumTimeStorage(premium);
    std::vector<game::EPremiumTrigger> triggers;
    QObject::connect(m_Session->getPremiumProtocolMessageHandler().get(),
                     &game::TPremiumProtocolMessageHandler::newPremiumFeatureList,
                     [&](std::vector<game::EPremiumTrigger> List) { triggers = std::move(List); });
    ASSERT_TRUE(playUntil([this] { return player() != nullptr; }));
    ASSERT_TRUE(worldReported(QStringLiteral("premium ended for Test Lapsing")));
    ASSERT_TRUE(playUntil([&] { return premium->hasPremiumData() && !premium->isPremium(); }));
    // The trigger that tells the player to renew it comes with the end.
    EXPECT_TRUE(playUntil(
        [&] { return triggers == std::vector<game::EPremiumTrigger>{game::PREMIUM_TRIGGER_UNKNOWN}; }));
}

// A creature's hit puts the player into a fight, which the next turn ends.
TEST_F(TestWorldSessionTest, AHitPutsThePlayerIntoAFightUntilTheNextTurn)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto playerData = m_Session->getPlayerData();
    const std::vector<qint32> fighting{protobuf::protocol::PLAYER_STATUS_FIGHTING};
    m_World.passVitalsTurn();
    m_World.passVitalsTurn();
    EXPECT_TRUE(playerData->getPlayerStates().empty());
    m_World.passVitalsTurn();
    ASSERT_TRUE(worldReported(QStringLiteral("hit 125")));
    ASSERT_TRUE(playUntil([&] { return playerData->getPlayerStates() == fighting; }));
    m_World.passVitalsTurn();
    ASSERT_TRUE(playUntil([&] { return playerData->getPlayerStates().empty(); }));
}

// The invited account's every login carries the survey; the other account's none.
TEST_F(TestWorldSessionTest, TheInvitedAccountIsAskedToTheSurveyAtLogin)
{
    const auto surveyOf = [this](const char* pAccount)
    { return webLoginAnswer(QString::fromLatin1(pAccount)); };
    const QJsonObject invited = surveyOf(TTestWorld::InvitedAccountName);
    EXPECT_EQ(invited.value(QStringLiteral("survey")).toObject().value(QStringLiteral("id")).toInt(),
              static_cast<int>(TTestWorld::SurveyId));
    EXPECT_TRUE(invited.value(QStringLiteral("playdata"))
                    .toObject()
                    .value(QStringLiteral("characters"))
                    .toArray()
                    .size() > 0);
    EXPECT_FALSE(surveyOf(TTestWorld::AccountName).contains(QStringLiteral("survey")));
}

// Every field the client would walk onto is one the world lets the character enter, and the
// reverse: the objects that stand on the map block in the client as in the world, so a path the
// client plans is never refused on the way.
TEST_F(TestWorldSessionTest, TheClientBlocksExactlyTheFieldsTheWorldRefuses)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    ASSERT_TRUE(playUntil([this] { return creaturesOnTheMap().size() == 7u; }));
    const auto fields = m_Session->getWorldMapStorage()->minimapDataOfFloor(7);
    ASSERT_GT(fields.size(), 200u);
    for (const auto& [Coordinate, Data] : fields)
    {
        const TWireCoordinate position{Coordinate.x, Coordinate.y, Coordinate.z};
        EXPECT_EQ(Data.isBlocked, !m_World.isWalkable(position))
            << Coordinate.x << " " << Coordinate.y << (Data.isBlocked ? " blocked" : " free")
            << " in the client";
    }
}

// The minimap of the start area shows what the map holds: the wall north of the start dark, the
// trees dark green, the pond blue, the chest grey, the meadow green.
TEST_F(TestWorldSessionTest, TheMinimapShowsTheWallTreesPondAndChest)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto storage = m_Session->getWorldMapStorage();
    ASSERT_TRUE(playUntil([&] { return storage->minimapDataOfFloor(7).size() > 200; }));
    const auto fields = storage->minimapDataOfFloor(7);
    const auto colourAt = [&](int X, int Y)
    {
        const auto Found = fields.find(worldmap::TWorldMapCoordinate(X, Y, 7));
        return Found == fields.end() ? QColor() : Found->second.colour;
    };
    struct TRow
    {
        const char* name;
        int x;
        int y;
        QColor colour;
    };
    const QColor Grass = ::shared::eightBitColor(24);
    const TRow Rows[] = {
        {"the wall west of its gap", 99, 94, QColor(102, 102, 102)},
        {"the wall east of its gap", 108, 94, QColor(102, 102, 102)},
        {"a tree", 95, 103, QColor(0, 102, 0)},
        {"the pond", 108, 105, QColor(0, 102, 204)},
        {"the chest", 102, 98, QColor(153, 153, 153)},
        {"the gap in the wall", 100, 94, Grass},
        {"the start", 101, 100, Grass},
    };
    for (const TRow& Row : Rows)
    {
        EXPECT_EQ(colourAt(Row.x, Row.y), Row.colour) << Row.name;
    }
}

// Nobody stands on an object: a look or a click on a person reaches the person, not what lies below.
TEST_F(TestWorldSessionTest, NoCreatureStandsOnAnObject)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    ASSERT_TRUE(playUntil([this] { return creaturesOnTheMap().size() == 7u; }));
    const auto storage = m_Session->getCreatureStorage();
    for (const quint32 ID : creaturesOnTheMap())
    {
        const auto position = m_World.creaturePosition(ID).value_or(*m_World.playerPosition());
        SCOPED_TRACE(storage->getCreature(ID)->getDisplayName().toStdString());
        // The ground and the creature.
        EXPECT_EQ(thingsOnTheField(position.x, position.y), 2u);
    }
}

// What the player carries can be inspected and offered in a trade, as the world lets it be
// traded; the backpack on the back is a backpack.
TEST_F(TestWorldSessionTest, CarriedObjectsOfferInspectionAndTradeAndTheBackpackIsOne)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    ASSERT_TRUE(openTheBackpack());
    const auto container = m_Session->getContainerStorage()->getContainer(0);
    EXPECT_EQ(container->getAppearanceInstance()->appearanceType()->m_ID, object::Backpack);
    const auto actions = m_Session->getContainerGameActionProvider();
    const std::pair<int, const char*> Slots[] = {{0, "coins"}, {1, "ring"}, {2, "book"}, {3, "letter"}};
    for (const auto& [Slot, Name] : Slots)
    {
        const auto offered = actions->gameActionsForContainerSlot(0, Slot);
        EXPECT_NE(input::findGameActionByType(offered, input::GameActionInspectObject), nullptr) << Name;
        EXPECT_NE(input::findGameActionByType(offered, input::GameActionPlayerTradeItem), nullptr) << Name;
    }
}

// An inspection answers the object inspected: on the map, in the backpack, on the back.
TEST_F(TestWorldSessionTest, AnInspectionAnswersTheInspectedObject)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    ASSERT_TRUE(openTheBackpack());
    QStringList names;
    QObject::connect(m_Session->getGameProtocolMessageHandler().get(),
                     &game::TGameProtocolMessageHandler::requestOpenInspectObjectDialog,
                     [&](std::vector<gamewindow::TInspectObjectData> Entries)
                     {
                         for (const auto& Entry : Entries)
                         {
                             names.append(Entry.name);
                         }
                     });
    protobuf::protocol::ObjectPosition backSlot;
    backSlot.mutable_inventory_position()->set_slot(protobuf::protocol::INVENTORY_SLOT_3);
    struct TCase
    {
        protobuf::protocol::ObjectPosition where;
        const char* name;
    };
    const TCase Cases[] = {
        {fieldPosition(102, 98), "a chest"},
        {containerSlot(0, 0), "37 gold coins"},
        {containerSlot(0, 1), "a ring"},
        {backSlot, "a backpack"},
    };
    for (const TCase& Case : Cases)
    {
        protobuf::protocol::GameclientMessageInspectObject inspect;
        inspect.set_kind(protobuf::protocol::INSPECTION_KIND_POSITION);
        *inspect.mutable_position() = Case.where;
        m_Session->getProtocolMessageQueue()->sendInspectObject(inspect);
        const int answered = names.size() + 1;
        ASSERT_TRUE(playUntil([&] { return names.size() == answered; })) << Case.name;
        EXPECT_EQ(names.back(), QString::fromLatin1(Case.name));
    }
}

// Coins thrown next to the player are offered from the map as the stack they are; once the
// partner accepts they leave the map, and nothing leaves the backpack but what was offered.
TEST_F(TestWorldSessionTest, AStackTradedFromTheMapIsOfferedWholeAndChangesHandsOnce)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    ASSERT_TRUE(openTheBackpack());
    const auto playerData = m_Session->getPlayerData();
    move(containerSlot(0, 0), object::Coins, fieldPosition(101, 100), 10);
    ASSERT_TRUE(worldReported(
        QStringLiteral("moved 10 of %1 from container 0 slot 0 to 101 100 7").arg(object::Coins)));
    ASSERT_TRUE(playUntil([&] { return thingsOnTheField(101, 100) == 2; }));

    protobuf::protocol::GameclientMessageTradeObject offer;
    *offer.mutable_position() = fieldPosition(101, 100);
    offer.mutable_object()->set_id(object::Coins);
    offer.set_partner_id(TTestWorldBelongings::TradePartnerId);
    m_Session->getProtocolMessageQueue()->sendTradeObject(offer);
    const auto trade = m_Session->getPlayerTradeStorage();
    ASSERT_TRUE(playUntil([&] { return trade->ownOfferItems().size() == 1; }));
    const auto pOffered = std::dynamic_pointer_cast<appearances::TCumulativeObjectAppearanceInstance>(
        trade->ownOfferItems().at(0));
    ASSERT_NE(pOffered, nullptr);
    EXPECT_EQ(pOffered->count(), 10u);

    m_Session->getPlayerTradeProtocolMessageHandler()->acceptTrade();
    ASSERT_TRUE(worldReported(QStringLiteral("traded with Tia")));
    EXPECT_TRUE(playUntil([&] { return thingsOnTheField(101, 100) == 1; }));
    // The 27 coins left in the backpack and the partner's 25.
    EXPECT_TRUE(
        playUntil([&] { return playerData->getTotalBalance() == TTestWorldPurse::StartBankGold + 27 + 25; }))
        << playerData->getTotalBalance();
}

// Coins offered from the backpack's window stay offered when that window closes: the window shows
// the backpack, it does not hold the coins.
TEST_F(TestWorldSessionTest, AnOfferFromTheBackpackGoesThroughWithItsWindowClosed)
{
    ASSERT_TRUE(offerTheBackpacksCoinsToTia());
    m_Session->getContainerProtocolMessageHandler()->requestCloseContainer(0);
    ASSERT_TRUE(playUntil([&] { return m_Session->getContainerStorage()->getContainer(0) == nullptr; }));
    m_Session->getPlayerTradeProtocolMessageHandler()->acceptTrade();
    EXPECT_TRUE(worldReported(QStringLiteral("traded with Tia"))) << m_WorldLines.join('\n').toStdString();
    EXPECT_FALSE(m_Texts.contains({17, QString::fromLatin1(TTestWorldBelongings::TradeCancelledText)}));
}

// Coins that leave the backpack before the partner accepts end the trade, and the player reads why
// in the status line, as a game server tells it.
TEST_F(TestWorldSessionTest, ATradeTheWorldEndsBecauseTheCoinsMovedSaysWhy)
{
    ASSERT_TRUE(offerTheBackpacksCoinsToTia());
    move(containerSlot(0, 0), object::Coins, fieldPosition(101, 100), 37);
    ASSERT_TRUE(worldReported(
        QStringLiteral("moved 37 of %1 from container 0 slot 0 to 101 100 7").arg(object::Coins)));
    m_Session->getPlayerTradeProtocolMessageHandler()->acceptTrade();
    EXPECT_TRUE(worldReported(QStringLiteral("trade failed: %1 has moved").arg(object::Coins)));
    const auto trade = m_Session->getPlayerTradeStorage();
    EXPECT_TRUE(playUntil([&] { return trade->ownOfferItems().empty(); }));
    const auto textStorage = m_Session->getTextStorage();
    EXPECT_TRUE(playUntil(
        [&]
        {
            return textStorage->statusLineMessageText() ==
                   QString::fromLatin1(TTestWorldBelongings::TradeCancelledText);
        }))
        << textStorage->statusLineMessageText().toStdString();
}

// A report of a name is confirmed at once; one of unofficial software waits for the world, and
// until then the client holds back a further report.
TEST_F(TestWorldSessionTest, AReportOfUnofficialSoftwareIsConfirmedOnlyLater)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    int confirmations = 0;
    QObject::connect(m_Session->getRuleViolationProtocolMessageHandler().get(),
                     &reporting::TRuleViolationProtocolMessageHandler::ruleViolationReportConfirmed,
                     [&] { ++confirmations; });
    m_Session->getRuleViolationProtocolMessageHandler()->reportRuleViolation(
        2, 1, QString::fromLatin1(TTestWorldBelongings::TradePartnerName), QStringLiteral("walks in circles"),
        QString(), 0);
    ASSERT_TRUE(worldReported(QStringLiteral("rule violation 2 1 Tia: walks in circles")));
    // The world answers before it reports, so a confirmation would be here by now.
    int frames = 0;
    ASSERT_TRUE(playUntil([&] { return ++frames == 20; }));
    EXPECT_EQ(confirmations, 0);
    m_World.confirmPendingReports();
    ASSERT_TRUE(worldReported(QStringLiteral("reports confirmed")));
    EXPECT_TRUE(playUntil([&] { return confirmations == 1; }));
}

// Every skill is part of the way to its next level, and the parts differ, so that each progress
// bar shows a filling of its own.
TEST_F(TestWorldSessionTest, TheSkillsAreEachPartOfTheWayToTheirNextLevel)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    const auto playerData = m_Session->getPlayerData();
    const qint32 Skills[] = {
        game::SKILL_FIST_FIGHTING, game::SKILL_CLUB_FIGHTING,     game::SKILL_SWORD_FIGHTING,
        game::SKILL_AXE_FIGHTING,  game::SKILL_DISTANCE_FIGHTING, game::SKILL_SHIELDING,
        game::SKILL_FISHING};
    ASSERT_TRUE(playUntil([&] { return playerData->getSkill(game::SKILL_FISHING).value > 0; }));
    std::set<quint16> percents;
    for (const qint32 Skill : Skills)
    {
        const quint16 Percent = playerData->getSkill(Skill).percent;
        EXPECT_GT(Percent, 0u) << Skill;
        EXPECT_LT(Percent, 100u) << Skill;
        percents.insert(Percent);
    }
    EXPECT_EQ(percents.size(), std::size(Skills));
}

// The channel with a name longer than a chat tab is listed and can be joined and talked in.
TEST_F(TestWorldSessionTest, TheChannelWithTheLongNameIsJoinedAndHearsThePlayer)
{
    ASSERT_TRUE(enter(QString::fromLatin1(TTestWorld::KnightName)));
    protobuf::protocol::GameclientMessageJoinChannel join;
    join.set_channel_id(TTestWorld::LongNameChannelId);
    m_Session->getProtocolMessageQueue()->sendJoinChannel(join);
    ASSERT_TRUE(worldReported(QStringLiteral("joined channel %1").arg(TTestWorld::LongNameChannelId)));
    const auto channels = m_Session->getChatChannelStorage();
    ASSERT_TRUE(
        playUntil([&] { return channels->findChatChannelByID(TTestWorld::LongNameChannelId) != nullptr; }));
    protobuf::protocol::GameclientMessageTalk talk;
    talk.set_mode(protobuf::protocol::MESSAGE_MODE_CHANNEL);
    talk.set_channel_id(TTestWorld::LongNameChannelId);
    talk.set_text("anyone here?");
    m_Session->getProtocolMessageQueue()->sendTalkMessage(talk);
    EXPECT_TRUE(worldReported(QStringLiteral("channel %1 anyone here?").arg(TTestWorld::LongNameChannelId)));
}

} // namespace quelm::test
