/*
 * Feeds server protocol messages through a queue harness into the player protocol message handler,
 * and checks what lands in the shared player data, creature storage and spell storage. The fixture
 * connects each received signal of the queue to the matching handler slot, and the handler's send
 * signals back to the queue, so outgoing client messages appear in Harness.Sent. Game actions the
 * handler publishes, world-entry notices and outfit dialogs are collected in vectors for
 * inspection. The tests trace how values are narrowed, widened or translated between protocol
 * enums and stored integers. They also trace how invalid input is refused as a whole rather than
 * applied in part.
 */
#include "session/playerprotocolmessagehandler.h"

#include "config/playeroptions.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/playerdata.h"
#include "game/selectoutfitdialogdata.h"
#include "game/skill.h"
#include "game/spellstorage.h"
#include "gamemodel/gameactionsettactics.h"
#include "gamemodel/gameactiontrytoswitchhotkeyset.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "input/playermovementintenthandler.h"
#include "support/fakeclockservice.h"
#include "support/queueharness.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <algorithm>

#include <memory>
#include <set>
#include <vector>

using quelm::creatures::ECreatureMoveDirection;
using quelm::game::TPlayerData;
using quelm::game::TPlayerProtocolMessageHandler;
using quelm::protocol::TProtocolMessageQueue;
using namespace quelm::protobuf::protocol;

namespace
{

// Player creature ID used by addPlayerCreature, and by the speed test to tell the player's own
// message from another creature's.
constexpr quint32 PlayerID = 0x10000001;

class PlayerProtocolMessageHandlerTest : public ::testing::Test
{
protected:
    // Incoming messages travel from queue to handler, and outgoing commands from handler to queue.
    // This lets a test drive either side through the harness.
    PlayerProtocolMessageHandlerTest()
    {
        using Handler = TPlayerProtocolMessageHandler;
        TProtocolMessageQueue* pQueue = &Harness.Queue;
        Handler* pHandler = &PlayerHandler;
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedPlayerDataBasicMessage, pHandler,
                         &Handler::handlePlayerDataBasicMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedPlayerDataCurrentMessage, pHandler,
                         &Handler::handlePlayerDataCurrentMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedPlayerStateMessage, pHandler,
                         &Handler::handlePlayerStateMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedCreatureSpeedMessage, pHandler,
                         &Handler::handleCreatureSpeedMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedSnapBackMessage, pHandler,
                         &Handler::handleSnapBackMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedSetTacticsMessage, pHandler,
                         &Handler::handleSetTacticsMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedWorldEnteredMessage, pHandler,
                         &Handler::handleWorldEnteredMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedOutfitMessage, pHandler,
                         &Handler::handleOutfitMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedPlayerSkillsMessage, pHandler,
                         &Handler::handlePlayerSkillsMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedSpellDelayMessage, pHandler,
                         &Handler::handleSpellDelayMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedSpellGroupDelayMessage, pHandler,
                         &Handler::handleSpellGroupDelayMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedBlessingsMessage, pHandler,
                         &Handler::handleBlessingsMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedSwitchPresetMessage, pHandler,
                         &Handler::handleSwitchPresetMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedLoginSuccessMessage, pHandler,
                         &Handler::handleLoginSuccessMessage);
        QObject::connect(pQueue, &TProtocolMessageQueue::receivedResourceBalanceMessage, pHandler,
                         &Handler::handleResourceBalanceMessage);
        QObject::connect(pHandler, &Handler::sendGoPath, pQueue, &TProtocolMessageQueue::sendGoPath);
        QObject::connect(pHandler, &Handler::sendGoNorth, pQueue, &TProtocolMessageQueue::sendGoNorth);
        QObject::connect(pHandler, &Handler::sendStop, pQueue, &TProtocolMessageQueue::sendStop);
        QObject::connect(pHandler, &Handler::sendCancel, pQueue, &TProtocolMessageQueue::sendCancel);
        QObject::connect(pHandler, &Handler::sendRotateWest, pQueue, &TProtocolMessageQueue::sendRotateWest);
        // Published actions are only recorded, not routed anywhere, so tests see exactly what the
        // handler emitted and in which order.
        QObject::connect(pHandler, &Handler::publishGameAction,
                         [this](const std::shared_ptr<quelm::input::IGameAction>& pAction)
                         { Published.push_back(pAction); });
        QObject::connect(pHandler, &Handler::worldEntered, [this] { Published.push_back(nullptr); });
        QObject::connect(pHandler, &Handler::showSelectOutfitDialog,
                         [this](const std::shared_ptr<quelm::game::TSelectOutfitDialogData>& pData)
                         { OutfitDialogs.push_back(pData); });
    }

    // Creates the player's creature and marks its ID as the player's. The speed and snap-back
    // tests show that messages about the player change nothing before this is called.
    std::shared_ptr<quelm::creatures::TCreature> addPlayerCreature()
    {
        auto pPlayer = CreatureStorage->createCreature(PlayerID);
        CreatureStorage->setPlayerID(PlayerID);
        return pPlayer;
    }

    // Options passed to the handler. Combat mode 3 and the enabled chase mode reappear in the
    // tactics published on world entry.
    static quelm::config::TPlayerOptions playerOptions()
    {
        quelm::config::TPlayerOptions Options;
        Options.combatMode = 3;
        Options.chaseModeEnabled = true;
        return Options;
    }

    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<TPlayerData> PlayerData = std::make_shared<TPlayerData>(2, 0);
    std::shared_ptr<quelm::creatures::TCreatureStorage> CreatureStorage =
        std::make_shared<quelm::creatures::TCreatureStorage>();
    std::shared_ptr<quelm::game::TSpellStorage> SpellStorage = std::make_shared<quelm::game::TSpellStorage>();
    quelm::test::TQueueHarness Harness;
    // Built after every member it receives, as declaration order requires. The final true allows
    // inspection, which world entry publishes as State6.
    TPlayerProtocolMessageHandler PlayerHandler{PlayerData, CreatureStorage, SpellStorage,
                                                Clock,      playerOptions(), true};
    // worldEntered is recorded as an empty entry between the published actions.
    std::vector<std::shared_ptr<quelm::input::IGameAction>> Published;
    std::vector<std::shared_ptr<quelm::game::TSelectOutfitDialogData>> OutfitDialogs;
};

} // namespace

TEST_F(PlayerProtocolMessageHandlerTest, PlayerDataCurrentFillsEveryValue)
{
    GameserverMessagePlayerDataCurrent Message;
    // Only the low 16 bits are kept: 65536 + 150 is stored as 150.
    Message.set_hit_points(65536 + 150);
    Message.set_max_hit_points(200);
    Message.set_free_capacity(12345);
    Message.set_total_capacity(40000);
    // Five billion exceeds 32 bits and is expected back whole.
    Message.set_experience(5'000'000'000ULL);
    Message.set_level(82);
    // Only the low 8 bits are kept: 256 + 40 becomes 40.
    Message.set_level_percent(256 + 40);
    // Gain values are stored divided by 100: 150 gives 1.5 and each 100 gives 1.0, in field order.
    Message.set_base_experience_gain(150);
    Message.set_voucher_experience_gain(100);
    Message.set_low_level_experience_gain(100);
    Message.set_store_experience_boost(100);
    Message.set_hunting_experience_factor(100);
    Message.set_mana(90);
    Message.set_max_mana(300);
    Message.set_magic_level(12);
    Message.set_base_magic_level(10);
    Message.set_magic_level_percent(55);
    Message.set_soul_points(100);
    Message.set_stamina_minutes(2520);
    Message.set_speed(220);
    // This value is above the signed 32-bit maximum. The food time is expected as the same
    // positive 64-bit value, not a wrapped negative one.
    Message.set_regeneration_seconds(4000000000u);
    Message.set_offline_training_minutes(600);
    Message.set_experience_boost_seconds(3600);
    // The boolean offer flag is stored as the integer 1.
    Message.set_experience_boost_available(true);
    Harness.receive(Message);

    const TPlayerData& Data = *PlayerData;
    EXPECT_EQ(Data.getHitPoints(), 150);
    EXPECT_EQ(Data.getMaxHitPoints(), 200);
    EXPECT_EQ(Data.getFreeCapacity(), 12345);
    EXPECT_EQ(Data.getTotalCapacity(), 40000);
    EXPECT_EQ(Data.getExperience(), 5'000'000'000ULL);
    EXPECT_EQ(Data.getLevel(), 82);
    EXPECT_EQ(Data.getLevelPercent(), 40);
    EXPECT_EQ(Data.getExperienceGainFactors(),
              (TPlayerData::TExperienceGainFactors{1.5, 1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(Data.getMana(), 90);
    EXPECT_EQ(Data.getMaxMana(), 300);
    const quelm::game::TSkillValue MagicLevel = Data.getSkill(quelm::game::SKILL_MAGIC_LEVEL);
    EXPECT_EQ(MagicLevel.value, 12);
    EXPECT_EQ(MagicLevel.baseValue, 10);
    EXPECT_EQ(MagicLevel.percent, 55);
    EXPECT_EQ(Data.getSoulPoints(), 100);
    EXPECT_EQ(Data.getSpeed().baseValue, 220);
    EXPECT_EQ(Data.getStamina(), 2520);
    EXPECT_EQ(Data.getFoodTime(), 4000000000LL);
    EXPECT_EQ(Data.getOfflineTraining(), 600);
    EXPECT_EQ(Data.getStoreXpBoostTime(), 3600);
    EXPECT_EQ(Data.getStoreXpBoostOffered(), 1);

    // Absent fields count as 0.
    Harness.receive(GameserverMessagePlayerDataCurrent());
    EXPECT_EQ(Data.getHitPoints(), 0);
    EXPECT_EQ(Data.getExperienceGainFactors(), (TPlayerData::TExperienceGainFactors{0, 0, 0, 0, 0}));
}

TEST_F(PlayerProtocolMessageHandlerTest, PlayerDataBasicSetsVocationAndMainland)
{
    GameserverMessagePlayerDataBasic Message;
    // The druid profession is stored as vocation 4, and the main-land flag as 1.
    Message.set_profession(PROFESSION_DRUID);
    Message.set_has_reached_main_land(true);
    Harness.receive(Message);
    EXPECT_EQ(PlayerData->getVocation(), 4);
    EXPECT_EQ(PlayerData->getHasReachedMain(), 1);
}

TEST_F(PlayerProtocolMessageHandlerTest, SkillsGoToTheirKeys)
{
    GameserverMessagePlayerSkills Message;
    Message.mutable_fist_fighting()->set_level(15);
    Message.mutable_axe_fighting()->set_level(14);
    // Axe fighting sets level, base level and percent, which are expected back as value, baseValue
    // and percent of TSkillValue in that order.
    Message.mutable_axe_fighting()->set_base_level(13);
    Message.mutable_axe_fighting()->set_percent(12);
    Message.mutable_shielding()->set_level(10);
    Message.mutable_mana_leech_amount()->set_level(26);
    Harness.receive(Message);

    using namespace quelm::game;
    EXPECT_EQ(PlayerData->getSkill(SKILL_FIST_FIGHTING).value, 15);
    EXPECT_EQ(PlayerData->getSkill(SKILL_AXE_FIGHTING), (TSkillValue{14, 13, 12}));
    EXPECT_EQ(PlayerData->getSkill(SKILL_SHIELDING).value, 10);
    EXPECT_EQ(PlayerData->getSkill(SKILL_MANA_LEECH_AMOUNT).value, 26);
    // Skills absent from the message stay at a default TSkillValue.
    EXPECT_EQ(PlayerData->getSkill(SKILL_CLUB_FIGHTING), TSkillValue());
}

TEST_F(PlayerProtocolMessageHandlerTest, OnlyThePlayersOwnSpeedIsTaken)
{
    GameserverMessageCreatureSpeed Message;
    Message.mutable_creature()->set_id(PlayerID);
    Message.mutable_creature()->set_speed(320);
    // The creature speed is stored as the current value and base_speed as the base, with percent
    // 0.
    Message.set_base_speed(220);
    // Before the player's creature exists nothing changes.
    Harness.receive(Message);
    EXPECT_EQ(PlayerData->getSpeed(), quelm::game::TSkillValue());

    addPlayerCreature();
    // The player now exists, but the ID is another creature's, so the speed is still ignored.
    Message.mutable_creature()->set_id(PlayerID + 1);
    Harness.receive(Message);
    EXPECT_EQ(PlayerData->getSpeed(), quelm::game::TSkillValue());

    Message.mutable_creature()->set_id(PlayerID);
    Harness.receive(Message);
    EXPECT_EQ(PlayerData->getSpeed(), (quelm::game::TSkillValue{320, 220, 0}));
    // Ignoring the earlier messages recorded no errors.
    EXPECT_TRUE(Harness.Errors.isEmpty());
}

TEST_F(PlayerProtocolMessageHandlerTest, SnapBackTurnsThePlayerCreature)
{
    GameserverMessageSnapBack Message;
    Message.set_direction(DIRECTION_WEST);
    // Without a player creature, the snap-back is dropped without recording an error.
    Harness.receive(Message);
    EXPECT_TRUE(Harness.Errors.isEmpty());

    const auto pPlayer = addPlayerCreature();
    Harness.receive(Message);
    // DIRECTION_WEST is applied to the creature as direction 3.
    EXPECT_EQ(pPlayer->getDirection(), 3);
}

TEST_F(PlayerProtocolMessageHandlerTest, SnapBackGoesToTheMovementIntentHandlerOnceItIsSet)
{
    // Records snap-back directions instead of acting on them. The base receives null
    // collaborators, and only handleSnapBack is overridden.
    class TSnapBackRecorder : public quelm::input::TPlayerMovementIntentHandler
    {
    public:
        TSnapBackRecorder()
            : TPlayerMovementIntentHandler(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
        {
        }
        void handleSnapBack(quint8 Direction) override { Directions.push_back(Direction); }
        std::vector<quint8> Directions;
    };
    const auto pPlayer = addPlayerCreature();
    pPlayer->setDirection(2);
    auto pMovement = std::make_shared<TSnapBackRecorder>();
    // Once a movement intent handler is set, snap-backs are passed to it already converted to the
    // stored direction value.
    PlayerHandler.setPlayerMovementIntentHandler(pMovement);
    GameserverMessageSnapBack Message;
    Message.set_direction(DIRECTION_WEST);
    Harness.receive(Message);
    EXPECT_EQ(pMovement->Directions, std::vector<quint8>{3});
    // The creature keeps direction 2, showing the handler no longer turns it directly once an
    // intent handler is set.
    EXPECT_EQ(pPlayer->getDirection(), 2);
}

TEST_F(PlayerProtocolMessageHandlerTest, TacticsFromTheServerAreStored)
{
    GameserverMessageSetTactics Message;
    Message.set_combat_mode(COMBAT_MODE_OFFENSIVE);
    Message.set_chase_opponents(true);
    Message.set_secure_mode(false);
    Message.set_pvp_mode(PVP_MODE_RED_FIST);
    Harness.receive(Message);
    // Protocol values are stored as integers: offensive as 1, red fist as 3, chase true as 1 and
    // secure false as 0.
    EXPECT_EQ(PlayerData->getCombatMode(), 1);
    EXPECT_EQ(PlayerData->getChaseMode(), 1);
    EXPECT_EQ(PlayerData->getSecureMode(), 0);
    EXPECT_EQ(PlayerData->getPvpMode(), 3);
}

TEST_F(PlayerProtocolMessageHandlerTest, WorldEntryPublishesTheUsersTacticsAndInspectionPermission)
{
    Harness.receive(GameserverMessageWorldEntered());
    // Three entries arrive in order: the tactics action, the inspection action, then the null
    // recorded for the worldEntered signal.
    ASSERT_EQ(Published.size(), 3u);
    ASSERT_EQ(Published[0]->getType(), quelm::input::GameActionSetTactics);
    const auto& Tactics =
        std::dynamic_pointer_cast<quelm::input::TGameActionSetTactics>(Published[0])->getTactics();
    // Combat 3 and chase 1 come from playerOptions. Secure 1 and pvp 0 are what the handler
    // publishes alongside them.
    EXPECT_EQ(Tactics.combatMode, 3);
    EXPECT_EQ(Tactics.chaseMode, 1);
    EXPECT_EQ(Tactics.secureMode, 1);
    EXPECT_EQ(Tactics.pvpMode, 0);
    EXPECT_EQ(Published[1]->getType(), quelm::input::GameActionSendInspectPlayerState6);
    EXPECT_EQ(Published[2], nullptr);

    // A second handler with inspection denied. Only publishGameAction is connected, so its
    // worldEntered signal adds nothing to Published.
    TPlayerProtocolMessageHandler Denying(PlayerData, CreatureStorage, SpellStorage, Clock, playerOptions(),
                                          false);
    QObject::connect(&Denying, &TPlayerProtocolMessageHandler::publishGameAction,
                     [this](const std::shared_ptr<quelm::input::IGameAction>& pAction)
                     { Published.push_back(pAction); });
    Denying.handleWorldEnteredMessage(GameserverMessageWorldEntered());
    // The three earlier entries plus this handler's tactics and inspection actions give five. The
    // last one is State7.
    ASSERT_EQ(Published.size(), 5u);
    EXPECT_EQ(Published[4]->getType(), quelm::input::GameActionSendInspectPlayerState7);
}

// A server that sends the world's entry a thousand times in one read gets the tactics and the
// inspection permission once; the entries of a later turn are answered again.
TEST_F(PlayerProtocolMessageHandlerTest, AThousandWorldEntriesInOneTurnAreAnsweredOnce)
{
    for (int entry = 0; entry < 1000; ++entry)
    {
        Harness.receive(GameserverMessageWorldEntered());
    }
    // Counts non-null published actions of one type. Null entries are the worldEntered records and
    // are skipped.
    const auto count = [this](int Type)
    {
        return std::count_if(Published.begin(), Published.end(),
                             [Type](const auto& pAction) { return pAction && pAction->getType() == Type; });
    };
    EXPECT_EQ(count(quelm::input::GameActionSetTactics), 1);
    EXPECT_EQ(count(quelm::input::GameActionSendInspectPlayerState6), 1);
    // The worldEntered signal itself is emitted for each of the 1000 entries, unlike the published
    // actions.
    EXPECT_EQ(std::count(Published.begin(), Published.end(), nullptr), 1000) << "every entry is announced";
    // Running the event loop ends the current turn. After that, the next world entry is answered
    // with a fresh tactics and inspection pair.
    QCoreApplication::processEvents();
    Harness.receive(GameserverMessageWorldEntered());
    EXPECT_EQ(count(quelm::input::GameActionSetTactics), 2);
    EXPECT_EQ(count(quelm::input::GameActionSendInspectPlayerState6), 2);
}

TEST_F(PlayerProtocolMessageHandlerTest, OutfitOfferOpensTheDialog)
{
    GameserverMessageOutfit Message;
    // The current outfit id is what the dialog data exposes as outfitType.
    Message.mutable_outfit()->set_outfit_id(128);
    Message.add_available_outfits()->set_outfit_id(128);
    Harness.receive(Message);
    ASSERT_EQ(OutfitDialogs.size(), 1u);
    ASSERT_TRUE(OutfitDialogs.front());
    EXPECT_EQ(OutfitDialogs.front()->outfitType, 128);
}

TEST_F(PlayerProtocolMessageHandlerTest, SpellDelaysRunOnTheSessionClock)
{
    // The fake clock reads 10000 ms when both delays arrive, so that is their start time.
    Clock->advanceMilliseconds(10000);
    GameserverMessageSpellDelay Spell;
    Spell.set_spell_id(256 + 5);
    // This delay is larger than the signed 32-bit maximum. It is expected back as the same 64-bit
    // remaining time.
    Spell.set_delay_ms(4000000000u);
    Harness.receive(Spell);
    GameserverMessageSpellGroupDelay Group;
    Group.set_spell_group(SPELL_GROUP_HEALING);
    Group.set_delay_ms(1000);
    Harness.receive(Group);

    // Spell 261 is stored as 5, whose own cooldown the table gives as 2000 ms.
    const auto Running = SpellStorage->getRunningSpellCooldowns(10000);
    ASSERT_EQ(Running.size(), 1u);
    EXPECT_EQ(Running.front().id, 5);
    EXPECT_EQ(Running.front().remainingTime, 4000000000LL);
    EXPECT_EQ(Running.front().totalTime, 2000);
    // The healing group is keyed as 1. At 10500, 500 ms of its 1000 ms have passed, matching the
    // 500 in the expected value.
    EXPECT_EQ(SpellStorage->getSpellGroupCooldowns(10500).at(1), (quelm::game::TCooldownInfo{2, 500, 1000}));
}

TEST_F(PlayerProtocolMessageHandlerTest, BlessingsBecomeIndicesOrAreRefusedWhole)
{
    GameserverMessageBlessings Message;
    Message.add_blessings(BLESSING_ADVENTURER);
    // Each accepted blessing becomes an index in the stored set: adventurer as 0, BLESSING_4 as 2
    // and BLESSING_64 as 6.
    Message.add_blessings(BLESSING_4);
    Message.add_blessings(BLESSING_64);
    Harness.receive(Message);
    EXPECT_EQ(PlayerData->getBlessings(), (std::set<qint32>{0, 2, 6}));

    // Adding BLESSING_NONE makes the whole message invalid. The set keeps its earlier contents,
    // and one error is recorded instead of a partial update.
    Message.add_blessings(BLESSING_NONE);
    Harness.receive(Message);
    EXPECT_EQ(PlayerData->getBlessings(), (std::set<qint32>{0, 2, 6}));
    ASSERT_EQ(Harness.Errors.size(), 1);
    EXPECT_TRUE(Harness.Errors.front().contains("Invalid enum value"));
}

TEST_F(PlayerProtocolMessageHandlerTest, SwitchPresetPublishesTheHotkeySetOfTheVocation)
{
    // A null name marks the profession that is expected to publish nothing.
    const std::pair<Profession, const char*> Cases[] = {{PROFESSION_NONE, nullptr},
                                                        {PROFESSION_KNIGHT, "Knight"},
                                                        {PROFESSION_PALADIN, "Paladin"},
                                                        {PROFESSION_SORCERER, "Sorcerer"},
                                                        {PROFESSION_DRUID, "Druid"}};
    for (const auto& [Profession, Name] : Cases)
    {
        // Cleared each round so the size check sees only this message's actions.
        Published.clear();
        GameserverMessageSwitchPreset Message;
        Message.set_profession(Profession);
        Harness.receive(Message);
        if (!Name)
        {
            EXPECT_TRUE(Published.empty());
            continue;
        }
        ASSERT_EQ(Published.size(), 1u) << Name;
        const auto pSwitch =
            std::dynamic_pointer_cast<quelm::input::TGameActionTryToSwitchHotkeySet>(Published[0]);
        ASSERT_TRUE(pSwitch);
        EXPECT_EQ(pSwitch->getHotkeySetName(), Name);
        // Every switch is published with show status 1.
        EXPECT_EQ(pSwitch->getShowStatus(), 1);
    }
}

TEST_F(PlayerProtocolMessageHandlerTest, BalancesStatesAndTheExpertButton)
{
    GameserverMessageResourceBalance Balance;
    Balance.set_resource_type(RESOURCE_TYPE_BANK_BALANCE);
    // The bank balance of one trillion exceeds 32 bits and is expected back whole.
    Balance.set_amount(1'000'000'000'000ULL);
    Harness.receive(Balance);
    Balance.set_resource_type(RESOURCE_TYPE_INVENTORY_BALANCE);
    Balance.set_amount(250);
    Harness.receive(Balance);
    Balance.set_resource_type(RESOURCE_TYPE_PREY_BONUS_REROLLS);
    Balance.set_amount(3);
    Harness.receive(Balance);
    EXPECT_EQ(PlayerData->getBankBalance(), 1'000'000'000'000LL);
    EXPECT_EQ(PlayerData->getInventoryBalance(), 250);

    GameserverMessagePlayerState States;
    States.add_statuses(PLAYER_STATUS_BLEEDING);
    States.add_statuses(PLAYER_STATUS_FIGHTING);
    Harness.receive(States);
    // Statuses keep their message order: bleeding is stored as 15 and fighting as 7.
    EXPECT_EQ(PlayerData->getPlayerStates(), (std::vector<qint32>{15, 7}));

    GameserverMessageLoginSuccess Login;
    Login.set_expert_mode_button_enabled(true);
    Harness.receive(Login);
    // The expert mode flag is read back through getExportModeButtonEnable as 1.
    EXPECT_EQ(PlayerData->getExportModeButtonEnable(), 1);
}

TEST_F(PlayerProtocolMessageHandlerTest, MovementCommandsSendTheirMessages)
{
    // Each command sends one client message, in call order.
    PlayerHandler.goNorth();
    PlayerHandler.stop();
    PlayerHandler.cancel();
    PlayerHandler.rotateWest();
    ASSERT_EQ(Harness.Sent.size(), 4u);
    EXPECT_EQ(Harness.Sent[0]->type(), GAMECLIENT_MESSAGE_TYPE_GO_NORTH);
    EXPECT_EQ(Harness.Sent[1]->type(), GAMECLIENT_MESSAGE_TYPE_STOP);
    EXPECT_EQ(Harness.Sent[2]->type(), GAMECLIENT_MESSAGE_TYPE_CANCEL);
    EXPECT_EQ(Harness.Sent[3]->type(), GAMECLIENT_MESSAGE_TYPE_ROTATE_WEST);
}

TEST_F(PlayerProtocolMessageHandlerTest, PathStepsAreConvertedOrRefusedWhole)
{
    // The eight directions, clockwise from north, map to the steps 3, 2, 1, 8, 7, 6, 5, 4.
    PlayerHandler.goPath({ECreatureMoveDirection::North, ECreatureMoveDirection::NorthEast,
                          ECreatureMoveDirection::East, ECreatureMoveDirection::SouthEast,
                          ECreatureMoveDirection::South, ECreatureMoveDirection::SouthWest,
                          ECreatureMoveDirection::West, ECreatureMoveDirection::NorthWest});
    // An empty path still sends a go-path message, with zero steps.
    PlayerHandler.goPath({});
    ASSERT_EQ(Harness.Sent.size(), 2u);
    const auto& Path = Harness.sent<GameclientMessageGoPath>(0);
    EXPECT_EQ(std::vector<int>(Path.steps().begin(), Path.steps().end()),
              (std::vector<int>{3, 2, 1, 8, 7, 6, 5, 4}));
    EXPECT_EQ(Harness.sent<GameclientMessageGoPath>(1).steps_size(), 0);

    // None and FarEast are not accepted as steps. A path holding one is refused entirely, even
    // though it starts with a valid North step.
    for (const ECreatureMoveDirection Invalid :
         {ECreatureMoveDirection::None, ECreatureMoveDirection::FarEast})
    {
        try
        {
            PlayerHandler.goPath({ECreatureMoveDirection::North, Invalid});
            ADD_FAILURE() << "no exception";
        }
        catch (const std::invalid_argument& Error)
        {
            // The exception is std::invalid_argument with exactly this message.
            EXPECT_STREQ(Error.what(), "Invalid direction");
        }
    }
    // No message was sent for either refused path, so the valid first step was never sent on its
    // own.
    EXPECT_EQ(Harness.Sent.size(), 2u);
}
