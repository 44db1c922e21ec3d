// What every session kind shares: the meta infos and their kinds, the type check of initialize,
// the defaults of a new session, the per-frame advance, the lent minimap, the routers and the
// order in which a session lets go of what it made.
#include "session/gamesessionbase.h"

// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "container/containerstorage.h"
#include "container/inventorycontainer.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/experiencecalculator.h"
#include "game/gameactionrouter.h"
#include "game/playerdata.h"
#include "game/playermovementintenthandlerconfiguration.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "input/worldmapgameactionprovider.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapprotocolmessagehandler.h"
#include "minimap/minimaptilestorage.h"
#include "protocol/protocolmessagequeue.h"
#include "renderer/worldmapcamera.h"
#include "session/gameservergamesession.h"
#include "session/gameservergamesessionmetainfo.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessiondumpgamesessionmetainfo.h"
#include "session/sessionservices.h"
#include "session/tutorialsessiondumpgamesession.h"
#include "session/tutorialsessiondumpgamesessionmetainfo.h"
#include "sessiondump/sessiondumpplayer.h"
#include "store/storeprotocolmessagehandler.h"
#include "support/recordingbuilder.h"
#include "support/recordinggameactionhandler.h"
#include "support/servermessagescenarios.h"
#include "support/testhelpers.h"
#include "trade/npctradestorage.h"
#include "worldmap/worldmapstorage.h"
#include "worldmap/worldmapviewport.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace quelm::test
{
namespace
{

namespace object = assetgenerator::object;
namespace pb = protobuf::protocol;
using game::TGameSessionBase;
using game::TGameSessionMetaInfo;
using game::TSessiondumpGameSession;

// The file name under which makeReplay both stores the recording as a tutorial resource and points
// the meta info; the two must match for the replay to find its data.
const QString RecordingName = QStringLiteral("enter.dmp");

// The player enters a small world at (100, 100, 7) at the start of the recording; the recording
// then runs on for a while with nothing happening.
QByteArray enterWorldRecording()
{
    TTestPlayer player;
    player.creature.position = {100, 100, 7};
    TTestWorldMap world;
    // The ground starts at (91, 94) and spans 20 by 16 fields, so it takes in the player's field
    // at (100, 100) on the same floor 7.
    world.fillGround({91, 94, 7}, 20, 16, object::Ground);
    // The builder is given the object kinds from the same services the sessions are made from, so
    // what it writes is read back with the kinds the session knows.
    TRecordingBuilder builder(TSessionServices::wireObjectKinds());
    // The first packet is stamped 0, so the whole enter-game sequence is due as soon as the replay
    // starts.
    builder.packet(0);
    for (const auto& message : makeEnterGameSequence(player, world))
    {
        builder.server(message);
    }
    // A second, much later packet with only an ambient light change keeps the recording running on
    // after the world entry without changing anything the tests look at.
    builder.packet(60000).server(makeAmbientLight(250, 215));
    return builder.build();
}

// Builds a server envelope that carries one automap flag at the given position, with a fixed icon
// and description; the lent-minimap test sends it to see which marker storage takes it.
std::shared_ptr<pb::GameserverMessage> automapFlagAt(int X, int Y, int Z)
{
    auto envelope = std::make_shared<pb::GameserverMessage>();
    envelope->set_type(pb::GAMESERVER_MESSAGE_TYPE_AUTOMAP_FLAG);
    auto* flag = envelope->MutableExtension(pb::GameserverMessageAutomapFlag::extension);
    flag->mutable_position()->set_x(X);
    flag->mutable_position()->set_y(Y);
    flag->mutable_position()->set_z(Z);
    flag->set_icon(1);
    flag->set_description("Alpha");
    return envelope;
}

// The fixture gives every test its own set of services, so a file system resource, a clock or a
// session made in one test never leaks into another.
class GameSessionBaseTest : public ::testing::Test
{
protected:
    // Returns a replay that is initialized but not started; tests call start and
    // processPendingMessages themselves when they need the recorded world entry applied.
    std::shared_ptr<TSessiondumpGameSession> makeReplay()
    {
        m_Services.fileSystem->setTutorialResource(RecordingName, enterWorldRecording());
        auto metaInfo = std::make_shared<game::TSessiondumpGameSessionMetaInfo>();
        metaInfo->fileName = RecordingName;
        auto session = m_Services.make<TSessiondumpGameSession>();
        session->initialize(metaInfo);
        return session;
    }

    TSessionServices m_Services;
};

// The rows pin the kinds as 0 for the game server, 1 for the tutorial and 2 for a plain recording.
// Each kind starts with a movement configuration of 0 milliseconds and a percentage of 1.0, and
// with no queue configuration.
TEST(GameSessionMetaInfo, TellsItsKindAndKeepsTheDefaultMovementConfiguration)
{
    struct TRow
    {
        const char* name;
        std::shared_ptr<TGameSessionMetaInfo> metaInfo;
        int kind;
    };
    for (const TRow& row :
         {TRow{"game server", std::make_shared<game::TGameserverGameSessionMetaInfo>(), 0},
          TRow{"recording", std::make_shared<game::TSessiondumpGameSessionMetaInfo>(), 2},
          TRow{"tutorial", std::make_shared<game::TTutorialSessiondumpGameSessionMetaInfo>(), 1}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.metaInfo->getSessionKind(), row.kind);
        ASSERT_TRUE(row.metaInfo->movementConfiguration);
        EXPECT_EQ(row.metaInfo->movementConfiguration->maxMillisecondsToFinishCurrentMovementBeforeSendNext,
                  0);
        EXPECT_EQ(row.metaInfo->movementConfiguration->minPercentageOfCurrentMovementBeforeSendNext, 1.0);
        EXPECT_FALSE(row.metaInfo->queueConfiguration);
    }
}

// Each row hands a session the meta info of a different kind; the live session is tried with both
// replay kinds, and each replay kind with the game server's.
TEST_F(GameSessionBaseTest, RefusesTheMetaInfoOfAnotherKindBeforeMakingAnything)
{
    struct TRow
    {
        const char* name;
        std::function<std::shared_ptr<TGameSessionBase>()> makeSession;
        std::shared_ptr<TGameSessionMetaInfo> metaInfo;
    };
    const auto live = [this] { return m_Services.make<game::TGameserverGameSession>(); };
    const auto replay = [this] { return m_Services.make<TSessiondumpGameSession>(); };
    const auto tutorial = [this] { return m_Services.make<game::TTutorialSessiondumpGameSession>(); };
    for (const TRow& row :
         {TRow{"recording to a live session", live,
               std::make_shared<game::TSessiondumpGameSessionMetaInfo>()},
          TRow{"tutorial to a live session", live,
               std::make_shared<game::TTutorialSessiondumpGameSessionMetaInfo>()},
          TRow{"game server to a replay", replay, std::make_shared<game::TGameserverGameSessionMetaInfo>()},
          TRow{"game server to a tutorial", tutorial,
               std::make_shared<game::TGameserverGameSessionMetaInfo>()}})
    {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<TGameSessionBase> session = row.makeSession();
        try
        {
            session->initialize(row.metaInfo);
            // Reached only if initialize returns normally, which counts as a failure; any
            // exception other than std::invalid_argument would escape the loop and fail the test
            // too.
            ADD_FAILURE() << "initialize accepted the meta info";
        }
        catch (const std::invalid_argument& Error)
        {
            EXPECT_STREQ(Error.what(), "wrong type of TGameSessionMetaInfo submitted");
        }
        // After the refusal the message queue is still there, but the world map and creature
        // storage are null. This shows the type is checked before initialize builds its storages.
        EXPECT_TRUE(session->getProtocolMessageQueue());
        EXPECT_FALSE(session->getWorldMapStorage());
        EXPECT_FALSE(session->getCreatureStorage());
    }
}

// An initialized replay that has not started reports these values: PvP frame changes allowed,
// round trip 0, no frames counted, no player creature, and no minimap handler until a minimap
// storage is lent.
TEST_F(GameSessionBaseTest, ANewSessionAnswersItsDefaults)
{
    const auto session = makeReplay();
    EXPECT_TRUE(session->canChangePvPFrameSetting());
    EXPECT_EQ(session->getRoundTripTime(), 0);
    EXPECT_EQ(session->getFrameCounter(), 0u);
    EXPECT_TRUE(session->getPlayerCreature().expired());
    EXPECT_FALSE(session->getMinimapProtocolMessageHandler());
}

TEST_F(GameSessionBaseTest, TheServersSettingsAtLoginReachTheSessionAndItsProviders)
{
    const auto session = makeReplay();
    // This precondition shows bug reporting is off before the login messages arrive, so the later
    // check proves those messages switched it on.
    ASSERT_FALSE(session->getWorldMapGameActionProvider()->canReportBugs());
    session->start();
    // start alone does not apply the recording; processPendingMessages delivers the enter-game
    // sequence, whose settings lock the PvP frame and enable bug reporting.
    session->processPendingMessages();
    EXPECT_FALSE(session->canChangePvPFrameSetting());
    EXPECT_TRUE(session->getWorldMapGameActionProvider()->canReportBugs());
}

// Every session kind hands the server's shop messages to the shop; only the live one sends what
// the shop asks for (a replay talks to nobody).
TEST_F(GameSessionBaseTest, TheShopHearsTheServerAndOnlyALiveSessionSendsItsRequests)
{
    struct TRow
    {
        const char* name;
        std::function<std::shared_ptr<TGameSessionBase>()> makeSession;
        std::vector<int> sent;
    };
    const auto live = [this]
    {
        auto session = m_Services.make<game::TGameserverGameSession>();
        // A live session only needs initializing here; it is never started, yet it still handles
        // incoming messages and sends client messages.
        session->initialize(std::make_shared<game::TGameserverGameSessionMetaInfo>());
        return session;
    };
    const auto replay = [this] { return std::shared_ptr<TGameSessionBase>(makeReplay()); };
    for (const TRow& row :
         {TRow{"live", live, {pb::GAMECLIENT_MESSAGE_TYPE_OPEN_INGAME_SHOP}}, TRow{"replay", replay, {}}})
    {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<TGameSessionBase> session = row.makeSession();
        const auto queue = session->getProtocolMessageQueue();
        std::vector<std::pair<bool, bool>> indicators;
        QObject::connect(session->getStoreProtocolMessageHandler().get(),
                         &store::TStoreProtocolMessageHandler::storeButtonIndicatorsChanged,
                         [&indicators](bool Sale, bool New) { indicators.emplace_back(Sale, New); });
        std::vector<int> sent;
        QObject::connect(queue.get(), &protocol::TProtocolMessageQueue::clientMessageReadyToProcess,
                         [&sent](const std::shared_ptr<pb::GameclientMessage>& pMessage)
                         { sent.push_back(pMessage->type()); });

        auto envelope = std::make_shared<pb::GameserverMessage>();
        envelope->set_type(pb::GAMESERVER_MESSAGE_TYPE_STORE_BUTTON_INDICATORS);
        auto* flags = envelope->MutableExtension(pb::GameserverMessageStoreButtonIndicators::extension);
        flags->set_sale_flag(true);
        flags->set_new_flag(false);
        // The indicators are checked right after enqueueing, so the test relies on the queue
        // dispatching the message to the shop handler before enqueueIncomingMessage returns.
        queue->enqueueIncomingMessage(envelope);
        EXPECT_EQ(indicators, (std::vector<std::pair<bool, bool>>{{true, false}}));

        // The open-store action with service type 2 goes into the session's own router. Only the
        // live session turns it into a client message, which the queue's
        // clientMessageReadyToProcess signal hands to the sent list.
        session->getGameActionRouter()->publishGameAction(
            std::make_shared<input::TGameActionOpenStoreWithServiceType>(2));
        EXPECT_EQ(sent, row.sent);
    }
}

// Entering the world sets the player's tactics on the server; a replay has no server, so its
// recorded world entry reaches no handler.
TEST_F(GameSessionBaseTest, OnlyALiveSessionAnswersTheWorldEntry)
{
    struct TRow
    {
        const char* name;
        std::function<std::shared_ptr<TGameSessionBase>()> makeSession;
        bool answered;
    };
    const auto live = [this]
    {
        auto session = m_Services.make<game::TGameserverGameSession>();
        session->initialize(std::make_shared<game::TGameserverGameSessionMetaInfo>());
        return session;
    };
    const auto replay = [this] { return std::shared_ptr<TGameSessionBase>(makeReplay()); };
    for (const TRow& row : {TRow{"live", live, true}, TRow{"replay", replay, false}})
    {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<TGameSessionBase> session = row.makeSession();
        game::TGameActionRouter clientRouter;
        testsupport::TRecordingGameActionHandler clientHandlers;
        clientRouter.connectHandler(&clientHandlers);
        // Linking lets actions published on the session's router reach clientHandlers, so the test
        // can see what the session publishes in answer to the world entry.
        clientRouter.linkRouter(*session->getGameActionRouter());
        session->getProtocolMessageQueue()->enqueueIncomingMessage(
            std::make_shared<pb::GameserverMessage>(makeWorldEntered()));
        const std::vector<std::int32_t> types = clientHandlers.receivedTypes();
        // The live session must publish exactly one set-tactics action, and a replay none; a
        // second one from the live session would fail the count.
        EXPECT_EQ(std::count(types.begin(), types.end(), input::GameActionSetTactics), row.answered ? 1 : 0);
    }
}

// Frames are counted even before start, so two calls give 2. After the world entry a third call
// gives 3 and moves the viewport and camera onto the player.
TEST_F(GameSessionBaseTest, CountsEveryFrameAndKeepsViewportAndCameraOnThePlayer)
{
    const auto session = makeReplay();
    session->onPrepareNextFrameToRender(::shared::TMicroseconds(500));
    session->onPrepareNextFrameToRender(::shared::TMicroseconds(500));
    EXPECT_EQ(session->getFrameCounter(), 2u);

    session->start();
    session->processPendingMessages();
    const auto player = session->getPlayerCreature().lock();
    ASSERT_TRUE(player);
    session->onPrepareNextFrameToRender(::shared::TMicroseconds(500));
    EXPECT_EQ(session->getFrameCounter(), 3u);

    const auto viewport = session->getWorldMapViewport();
    // The viewport is centred on the player's subfield position as it stands after the third
    // frame.
    EXPECT_EQ(viewport->centre(), player->getSubfieldPosition());
    const worldmap::TWorldMapSubfieldCoordinate topLeft = viewport->topLeftPixel();
    // The camera is the viewport's top-left pixel shifted by 32 per floor on both axes. On floor 7
    // that is a shift of 224, so a top-left x of 1000 would give a camera x of 1224.
    EXPECT_FLOAT_EQ(session->getWorldMapCamera()->x(), float(topLeft.x + 32 * topLeft.z));
    EXPECT_FLOAT_EQ(session->getWorldMapCamera()->y(), float(topLeft.y + 32 * topLeft.z));
}

// The minimap storages are lent to the session: lending again replaces the handler, and lending
// null takes everything back.
TEST_F(GameSessionBaseTest, TheLentMinimapTakesTheServersFlagsUntilItIsTakenBack)
{
    const auto session = makeReplay();
    const auto tiles = std::make_shared<minimap::TMinimapTileStorage>();
    const auto firstMarkers = std::make_shared<minimap::TMinimapMarkerStorage>();
    const auto secondMarkers = std::make_shared<minimap::TMinimapMarkerStorage>();
    const auto queue = session->getProtocolMessageQueue();

    session->setMinimapStorage(tiles, firstMarkers);
    // A weak pointer keeps the test from holding the handler, so its expiry shows that the session
    // held the only owning reference.
    const std::weak_ptr<minimap::TMinimapProtocolMessageHandler> firstHandler =
        session->getMinimapProtocolMessageHandler();
    ASSERT_FALSE(firstHandler.expired());
    // Lending a second marker storage drops the first handler, so the flag sent next reaches only
    // the second storage.
    session->setMinimapStorage(tiles, secondMarkers);
    EXPECT_TRUE(firstHandler.expired());
    queue->enqueueIncomingMessage(automapFlagAt(10, 10, 7));
    EXPECT_FALSE(firstMarkers->marker(worldmap::TWorldMapCoordinate(10, 10, 7)));
    EXPECT_TRUE(secondMarkers->marker(worldmap::TWorldMapCoordinate(10, 10, 7)));

    // Taking the storages back removes the handler, so a later flag at (11, 10, 7) leaves no
    // marker anywhere.
    session->setMinimapStorage(nullptr, nullptr);
    EXPECT_FALSE(session->getMinimapProtocolMessageHandler());
    queue->enqueueIncomingMessage(automapFlagAt(11, 10, 7));
    EXPECT_FALSE(secondMarkers->marker(worldmap::TWorldMapCoordinate(11, 10, 7)));
}

// Only tiles are lent here, with no marker storage. The test moves the player far away and checks
// that tiles near the old spot are saved and dropped.
TEST_F(GameSessionBaseTest, TheLentMinimapKeepsOnlyTheTilesAroundThePlayerAndForgetsTheEndedSession)
{
    auto session = makeReplay();
    const auto tiles = std::make_shared<minimap::TMinimapTileStorage>();
    // No tile is on disk: each load ends at once, so the tiles can be saved and dropped.
    QObject::connect(tiles.get(), &minimap::TMinimapTileStorage::startLoadingMinimapTileFromDisk, tiles.get(),
                     &minimap::TMinimapTileStorage::loadingMinimapTileFailed);
    std::vector<worldmap::TWorldMapCoordinate> saved;
    QObject::connect(tiles.get(), &minimap::TMinimapTileStorage::startSavingMinimapTileToDisk,
                     [&saved](const std::shared_ptr<minimap::TMinimapTile>& pTile)
                     { saved.push_back(pTile->origin()); });
    session->setMinimapStorage(tiles, nullptr);
    const auto queue = session->getProtocolMessageQueue();
    TTestWorldMap world;
    world.fillGround({91, 94, 7}, 20, 16, object::Ground);
    world.fillGround({2991, 2994, 7}, 20, 16, object::Ground);

    // A full map around (100, 100, 7) creates a tile with origin (0, 0, 7) without saving anything
    // yet.
    queue->enqueueIncomingMessage(std::make_shared<pb::GameserverMessage>(makeFullMap(world, {100, 100, 7})));
    ASSERT_EQ(tiles->tiles().count(worldmap::TWorldMapCoordinate(0, 0, 7)), 1u);
    EXPECT_TRUE(saved.empty());
    // Jumping to (3000, 3000, 7) saves and drops the old tile and its waypoint costs. The new
    // origin (2816, 2816) fits tiles 256 fields wide, since 11 × 256 = 2816 ≤ 3000 < 3072.
    queue->enqueueIncomingMessage(
        std::make_shared<pb::GameserverMessage>(makeFullMap(world, {3000, 3000, 7})));
    EXPECT_EQ(tiles->tiles().count(worldmap::TWorldMapCoordinate(0, 0, 7)), 0u);
    EXPECT_NE(std::find(saved.begin(), saved.end(), worldmap::TWorldMapCoordinate(0, 0, 7)), saved.end());
    EXPECT_EQ(tiles->waypointCosts().count(worldmap::TWorldMapCoordinate(100, 100, 7)), 0u);
    EXPECT_EQ(tiles->tiles().count(worldmap::TWorldMapCoordinate(2816, 2816, 7)), 1u);

    // Handed back, the storage holds nothing of the ended session.
    const std::weak_ptr<worldmap::TWorldMapStorage> worldMap = session->getWorldMapStorage();
    // The storage is handed back before the session is dropped. The world map then expiring shows
    // that the tile storage keeps nothing of the session alive.
    session->setMinimapStorage(nullptr, nullptr);
    session.reset();
    EXPECT_TRUE(worldMap.expired());
}

// The experience rate must be measured on the clock the session gets from its services, not on the
// test's real time.
TEST_F(GameSessionBaseTest, TheExperienceRateCountsOnTheReplaysOwnClock)
{
    const auto session = makeReplay();
    session->start();
    // Twenty minutes into the replay; the wall clock of the test has hardly moved.
    m_Services.clock->advanceMilliseconds(20 * 60 * 1000);
    emit session->getPlayerData()->experienceGained(1500);
    const qint64 now = session->getClockService()->getElapsedMilliseconds();
    // The session's clock service reads the services clock, so it shows at least the twenty
    // minutes the test advanced it.
    ASSERT_GE(now, 20 * 60 * 1000);
    // The gain is spread over the window of fifteen minutes.
    EXPECT_EQ(session->getExperienceCalculator()->getAverageExperiencePerMinute(now), 100u);
}

// A change to the player's capacity reaches the NPC trade storage, and an inventory change in the
// container storage is passed on as one trade signal.
TEST_F(GameSessionBaseTest, TheNpcTradeFollowsThePlayersCapacityAndEquipment)
{
    const auto session = makeReplay();
    const auto trade = session->getNPCTradeStorage();
    QSignalSpy inventory(trade.get(), &trade::TNPCTradeStorage::playerInventoryChanged);
    session->getPlayerData()->setFreeCapacity(12345);
    // The player data tells its changes together, from the event loop.
    EXPECT_TRUE(waitUntil([&] { return trade->freeCapacity() == 12345u; }));
    // An inventory change is passed on straight away, unlike capacity: the spy counts exactly one
    // playerInventoryChanged without waiting.
    emit session->getContainerStorage()->getInventoryContainer()->inventoryChanged();
    EXPECT_EQ(inventory.count(), 1);
}

// Once the client router is linked to the session's router, a pause action reaches the replay
// player. After both directions are unlinked, a resume action no longer does.
TEST_F(GameSessionBaseTest, AnActionOnTheClientsRouterReachesTheSessionWhileTheRoutersAreLinked)
{
    const auto session = makeReplay();
    game::TGameActionRouter clientRouter;
    clientRouter.linkRouter(*session->getGameActionRouter());
    session->start();
    // This guard matters because the pause check below would also pass if the replay had never
    // been playing.
    ASSERT_TRUE(session->getSessiondumpPlayer()->isPlaying());

    clientRouter.publishGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionPauseSessiondump));
    EXPECT_FALSE(session->getSessiondumpPlayer()->isPlaying());

    // Links run in both directions, so both internal links are removed; the replay then stays
    // paused because the resume action never arrives.
    game::unlinkInternalRouters(clientRouter.internalRouter().get(),
                                session->getGameActionRouter()->internalRouter().get());
    game::unlinkInternalRouters(session->getGameActionRouter()->internalRouter().get(),
                                clientRouter.internalRouter().get());
    clientRouter.publishGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionResumeSessiondump));
    EXPECT_FALSE(session->getSessiondumpPlayer()->isPlaying());
}

// After the session is dropped, its router and viewport die with it, but a creature storage the
// test still holds lives on with the player's recorded state.
TEST_F(GameSessionBaseTest, WhatAControllerStillHoldsOutlivesTheSession)
{
    auto session = makeReplay();
    session->start();
    session->processPendingMessages();
    const std::shared_ptr<creatures::TCreatureStorage> creatures = session->getCreatureStorage();
    const std::weak_ptr<game::TGameActionRouter> router = session->getGameActionRouter();
    const std::weak_ptr<worldmap::TWorldMapViewport> viewport = session->getWorldMapViewport();
    session.reset();

    EXPECT_TRUE(router.expired());
    EXPECT_TRUE(viewport.expired());
    // The creature storage still owns the player creature, which keeps the position (100, 100, 7)
    // that the recording's world entry gave it.
    ASSERT_TRUE(creatures->getPlayerCreature());
    EXPECT_EQ(creatures->getPlayerCreature()->getPosition(), worldmap::TWorldMapCoordinate(100, 100, 7));
}

} // namespace
} // namespace quelm::test
