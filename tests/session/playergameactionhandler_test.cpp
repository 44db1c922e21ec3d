/*
 * Checks that player game actions published on a game action router reach the player action
 * handler and come out as client protocol messages recorded by a queue harness. The fixture
 * connects the handler to the router, and connects the handler's send signals to the harness
 * queue. Each test then publishes actions and inspects, in order, the messages the harness saw.
 * Tactics are also checked in the shared player data. Unknown or mismatched actions are expected
 * to leave both the data and the sent list untouched.
 */
#include "session/playergameactionhandler.h"

#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/gameactionrouter.h"
#include "game/playerdata.h"
#include "gamemodel/gameactionmountplayer.h"
#include "gamemodel/gameactionrequestoutfitsfromserver.h"
#include "gamemodel/gameactionsetplayeroutfit.h"
#include "gamemodel/gameactionsettactics.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontogglemounted.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionunmountplayer.h"
#include "support/queueharness.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using quelm::game::TPlayerGameActionHandler;
using quelm::protocol::TProtocolMessageQueue;
using namespace quelm::protobuf::protocol;
namespace input = quelm::input;

namespace
{

class PlayerGameActionHandlerTest : public ::testing::Test
{
protected:
    PlayerGameActionHandlerTest()
    {
        // Wired as the live session wires it.
        Router.connectHandler(&Handler);
        // Each send signal goes to the queue slot of the same name, so a message in Harness.Sent
        // can be traced back to the handler signal that produced it.
        QObject::connect(&Handler, &TPlayerGameActionHandler::sendMount, &Harness.Queue,
                         &TProtocolMessageQueue::sendMount);
        QObject::connect(&Handler, &TPlayerGameActionHandler::sendGetOutfit, &Harness.Queue,
                         &TProtocolMessageQueue::sendGetOutfit);
        QObject::connect(&Handler, &TPlayerGameActionHandler::sendSetOutfit, &Harness.Queue,
                         &TProtocolMessageQueue::sendSetOutfit);
        QObject::connect(&Handler, &TPlayerGameActionHandler::sendSetTactics, &Harness.Queue,
                         &TProtocolMessageQueue::sendSetTactics);
        QObject::connect(&Handler, &TPlayerGameActionHandler::sendInspectPlayer, &Harness.Queue,
                         &TProtocolMessageQueue::sendInspectPlayer);
    }

    // Builds a set-tactics action with chase mode 1 and secure mode 0 fixed, so tests vary only
    // the combat and pvp modes. Chase 1 is expected to become chase_opponents true, and secure 0
    // an explicit false.
    static std::shared_ptr<input::TGameActionSetTactics> tactics(qint32 CombatMode, qint32 PvpMode)
    {
        input::TTacticsData Tactics;
        Tactics.combatMode = CombatMode;
        Tactics.chaseMode = 1;
        Tactics.secureMode = 0;
        Tactics.pvpMode = PvpMode;
        return std::make_shared<input::TGameActionSetTactics>(Tactics);
    }

    std::shared_ptr<quelm::creatures::TCreatureStorage> CreatureStorage =
        std::make_shared<quelm::creatures::TCreatureStorage>();
    std::shared_ptr<quelm::game::TPlayerData> PlayerData = std::make_shared<quelm::game::TPlayerData>(2, 0);
    quelm::test::TQueueHarness Harness;
    quelm::game::TGameActionRouter Router;
    // Declared after CreatureStorage and PlayerData, because members initialise in declaration
    // order. Both shared pointers are therefore already built when the handler is constructed with
    // them.
    TPlayerGameActionHandler Handler{CreatureStorage, PlayerData};
};

} // namespace

TEST_F(PlayerGameActionHandlerTest, ToggleMountedGoesThroughTheRouterBackToTheMountMessage)
{
    // Before the player's creature exists there is nothing to toggle.
    Router.publishGameAction(std::make_shared<input::TGameActionToggleMounted>());
    EXPECT_TRUE(Harness.Sent.empty());

    const auto pPlayer = CreatureStorage->createCreature(5);
    CreatureStorage->setPlayerID(5);
    // The new creature starts unmounted, so this toggle asks to mount. The following toggle runs
    // only after the test marks the creature mounted, and asks to dismount.
    Router.publishGameAction(std::make_shared<input::TGameActionToggleMounted>());
    pPlayer->setMounted(true);
    Router.publishGameAction(std::make_shared<input::TGameActionToggleMounted>());

    ASSERT_EQ(Harness.Sent.size(), 2u);
    EXPECT_TRUE(Harness.sent<GameclientMessageMount>(0).mounted());
    // has_mounted shows that the false value is written explicitly rather than left absent.
    EXPECT_TRUE(Harness.sent<GameclientMessageMount>(1).has_mounted());
    EXPECT_FALSE(Harness.sent<GameclientMessageMount>(1).mounted());
}

TEST_F(PlayerGameActionHandlerTest, OutfitRequestAndChoice)
{
    Router.publishGameAction(std::make_shared<input::TGameActionRequestOutfitsFromServer>());
    // Arguments map in order to outfit id, head, torso, legs, detail, addons and mount id, as the
    // checks below show.
    Router.publishGameAction(std::make_shared<input::TGameActionSetPlayerOutfit>(300, 1, 2, 3, 4, 3, 368));
    ASSERT_EQ(Harness.Sent.size(), 2u);
    // Only the type of the outfit request is checked.
    EXPECT_EQ(Harness.Sent[0]->type(), GAMECLIENT_MESSAGE_TYPE_GET_OUTFIT);
    const auto& SetOutfit = Harness.sent<GameclientMessageSetOutfit>(1);
    EXPECT_EQ(SetOutfit.outfit().outfit_id(), 300u);
    EXPECT_EQ(SetOutfit.outfit().head(), 1u);
    EXPECT_EQ(SetOutfit.outfit().torso(), 2u);
    EXPECT_EQ(SetOutfit.outfit().legs(), 3u);
    EXPECT_EQ(SetOutfit.outfit().detail(), 4u);
    EXPECT_EQ(SetOutfit.outfit().addons(), 3u);
    EXPECT_EQ(SetOutfit.mount_id(), 368u);
}

TEST_F(PlayerGameActionHandlerTest, TacticsAreStoredAndSent)
{
    // Combat 1 and pvp 2 are stored as given. They are also translated to the protocol enums
    // offensive and yellow hand in the sent message.
    Router.publishGameAction(tactics(1, 2));
    EXPECT_EQ(PlayerData->getCombatMode(), 1);
    EXPECT_EQ(PlayerData->getChaseMode(), 1);
    EXPECT_EQ(PlayerData->getSecureMode(), 0);
    EXPECT_EQ(PlayerData->getPvpMode(), 2);
    ASSERT_EQ(Harness.Sent.size(), 1u);
    const auto& Message = Harness.sent<GameclientMessageSetTactics>(0);
    EXPECT_EQ(Message.combat_mode(), COMBAT_MODE_OFFENSIVE);
    EXPECT_TRUE(Message.chase_opponents());
    EXPECT_TRUE(Message.has_secure_mode());
    EXPECT_FALSE(Message.secure_mode());
    EXPECT_EQ(Message.pvp_mode(), PVP_MODE_YELLOW_HAND);
}

TEST_F(PlayerGameActionHandlerTest, UnknownTacticsAreNeitherStoredNorSent)
{
    // Each pair carries one value the handler rejects: combat 0 or 4, or pvp 4 or -1. The other
    // value of the pair is one that would otherwise be accepted.
    for (const auto& [CombatMode, PvpMode] :
         {std::pair{0, 0}, std::pair{4, 0}, std::pair{2, 4}, std::pair{2, -1}})
    {
        // A direct call lets the runtime_error escape to the caller, unlike publishing through the
        // router.
        EXPECT_THROW(Handler.handleSetTacticsAction(tactics(CombatMode, PvpMode)), std::runtime_error);
        // Through the router the failure is logged and the program goes on.
        Router.publishGameAction(tactics(CombatMode, PvpMode));
    }
    // Combat 2 and pvp 0 are the values PlayerData held before the loop, so no rejected pair was
    // even partly stored.
    EXPECT_EQ(PlayerData->getCombatMode(), 2);
    EXPECT_EQ(PlayerData->getPvpMode(), 0);
    EXPECT_TRUE(Harness.Sent.empty());
}

TEST_F(PlayerGameActionHandlerTest, InspectionPermissionSendsOnlyTheAction)
{
    // State6 and State7 are plain simple actions. They become allow-all and disallow-all
    // inspection messages with no creature ID.
    Router.publishGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionSendInspectPlayerState6));
    Router.publishGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionSendInspectPlayerState7));
    ASSERT_EQ(Harness.Sent.size(), 2u);
    EXPECT_FALSE(Harness.sent<GameclientMessageInspectPlayer>(0).has_creature_id());
    EXPECT_EQ(Harness.sent<GameclientMessageInspectPlayer>(0).action(), INSPECT_PLAYER_ACTION_ALLOW_ALL);
    EXPECT_EQ(Harness.sent<GameclientMessageInspectPlayer>(1).action(), INSPECT_PLAYER_ACTION_DISALLOW_ALL);
}

TEST_F(PlayerGameActionHandlerTest, OtherActionsAndMismatchedClassesDoNothing)
{
    // A null action is ignored when the handler is called directly.
    Handler.handleGameAction(nullptr);
    Router.publishGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionTryToSwitchHotkeySet));
    // A code whose class is not the one the code names.
    Router.publishGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionSetPlayerOutfit));
    // The same holds for a simple action carrying the tactics code: it is not treated as a
    // set-tactics action, so nothing is sent or stored.
    Router.publishGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionSetTactics));
    EXPECT_TRUE(Harness.Sent.empty());
}
