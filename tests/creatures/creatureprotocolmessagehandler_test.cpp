/*
 * Drives TCreatureProtocolMessageHandler through a TProtocolMessageQueue. send builds a fresh
 * GameserverMessage envelope and returns the extension to fill, and deliver enqueues it so that
 * the queue's signal, connected in SetUp, reaches the handler. The handler writes into a
 * TCreatureStorage, a fake world map and, when one is lent, a fake minimap, and the fakes record
 * what they receive. The fake world map times steps with the real speed calculator and a fake
 * clock set to 10000 ms before each test. Many tests also check that bad input becomes a warning
 * and raises no connection error.
 */
#include "creaturetestsupport.h"

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturemovedirection.h"
#include "creatures/creaturemovementspeedcalculator.h"
#include "creatures/creaturemovementtween.h"
#include "creatures/creatureprotocolmessagehandler.h"
#include "creatures/creaturestorage.h"
#include "creatures/icreatureworldmapstorage.h"
#include "creatures/iminimapfieldrefresher.h"
#include "protocol/protocolconversions.h"
#include "protocol/protocolmessagequeue.h"
#include "shared/colorrules.h"
#include "shared/keptname.h"
#include "support/fakeclockservice.h"
#include "support/hidingcharacters.h"
#include "support/warningcollector.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace
{

using namespace quelm::creatures;
using namespace quelm::protobuf::protocol;
using quelm::protocol::TProtocolMessageQueue;
using quelm::test::TWarningCollector;
using quelm::worldmap::TWorldMapCoordinate;

// Both fields exist in the fake map: SetUp gives the first elevation 4 and its east neighbour
// elevation 8.
const TWorldMapCoordinate HandlerField(100, 200, 7);
const TWorldMapCoordinate HandlerEastOfField(101, 200, 7);

// A world map of a few stored fields that moves placeholders and times steps the way the real
// storage does: with the speed calculator and the clock.
class TFakeWorldMap : public ICreatureWorldMapStorage
{
public:
    // Shares the fixture's calculator and clock, so parameters or time that a test changes later
    // apply to the next step it times.
    TFakeWorldMap(std::shared_ptr<TCreatureMovementSpeedCalculator> pCalculator,
                  std::shared_ptr<::shared::IClockService> pClock)
        : m_pCalculator(std::move(pCalculator)), m_pClock(std::move(pClock))
    {
    }

    // Only fields with an entry in m_Elevations exist; any other destination throws. The handler
    // turns that into a dropped move with a warning instead of a connection error.
    void placeCreatureInstance(
        const std::shared_ptr<quelm::appearances::TCreaturePlaceholderAppearanceInstance>& pCreatureInstance,
        const TWorldMapCoordinate& Destination) override
    {
        if (m_Elevations.count(Destination) == 0)
        {
            throw std::runtime_error("target field not existing");
        }
        std::dynamic_pointer_cast<TCreature>(pCreatureInstance->creature())->setPosition(Destination);
    }
    // A direction number above 7 is not a step to a neighbour, so the walk is reset instead of
    // timed; the jump test relies on this. Otherwise the step starts now and lasts the
    // calculator's duration for m_GroundSpeed: with speed value 500, tick 50 and ground 150, that
    // is 300 ms.
    void beginCreatureStep(const std::shared_ptr<TCreature>& pCreature, const TWorldMapCoordinate& From,
                           const TWorldMapCoordinate& To, quint8 FromElevation, quint8 ToElevation) override
    {
        const auto Direction = static_cast<quint32>(getDirectionBetween(From, To));
        if (Direction > 7)
        {
            pCreature->resetMovement();
            return;
        }
        const qint64 Duration =
            m_pCalculator->getStepDuration(*pCreature, To.extentFrom(From), m_GroundSpeed);
        const qint64 Now = m_pClock->getElapsedMilliseconds();
        pCreature->startMovement(Now, Now + Duration, From, Direction, FromElevation, ToElevation);
    }
    // Moves named by position and stack position are only recorded, for the tests to read.
    void moveCreature(const TWorldMapCoordinate& From, quint8 StackPosition,
                      const TWorldMapCoordinate& To) override
    {
        m_Moves.push_back({From, StackPosition, To});
    }
    // A field that is not stored reads as elevation 0.
    quint8 fieldElevation(const TWorldMapCoordinate& Coordinate) const override
    {
        const auto Found = m_Elevations.find(Coordinate);
        return Found == m_Elevations.end() ? 0 : Found->second;
    }

    struct TMove
    {
        TWorldMapCoordinate from;
        quint8 stackPosition;
        TWorldMapCoordinate to;
    };

    // The fields that exist, each with its elevation.
    std::map<TWorldMapCoordinate, quint8> m_Elevations;
    // Ground speed for every step the fake times; a test raises it to slow the next step.
    quint16 m_GroundSpeed = 150;
    std::vector<TMove> m_Moves;

private:
    std::shared_ptr<TCreatureMovementSpeedCalculator> m_pCalculator;
    std::shared_ptr<::shared::IClockService> m_pClock;
};

// Records each field the handler asks it to refresh, in call order.
class TFakeMinimap : public IMinimapFieldRefresher
{
public:
    void pullFieldIfOnCurrentFloor(const TWorldMapCoordinate& Coordinate) override
    {
        m_Pulled.push_back(Coordinate);
    }

    std::vector<TWorldMapCoordinate> m_Pulled;
};

class CreatureProtocolMessageHandlerTest : public ::testing::Test
{
protected:
    // Wires each queue signal to the handler slot for the same message; a message whose signal is
    // not connected here reaches nothing.
    void SetUp() override
    {
        using Q = TProtocolMessageQueue;
        using H = TCreatureProtocolMessageHandler;
        QObject::connect(&m_Queue, &Q::receivedMoveCreatureMessage, m_pHandler.get(),
                         &H::handleMoveCreatureMessage);
        QObject::connect(&m_Queue, &Q::receivedLoginSuccessMessage, m_pHandler.get(),
                         &H::handleLoginSuccessMessage);
        QObject::connect(&m_Queue, &Q::receivedCreatureOutfitMessage, m_pHandler.get(),
                         &H::handleCreatureOutfitMessage);
        QObject::connect(&m_Queue, &Q::receivedCreatureHealthMessage, m_pHandler.get(),
                         &H::handleCreatureHealthMessage);
        QObject::connect(&m_Queue, &Q::receivedCreatureSpeedMessage, m_pHandler.get(),
                         &H::handleCreatureSpeedMessage);
        QObject::connect(&m_Queue, &Q::receivedCreatureMarksMessage, m_pHandler.get(),
                         &H::handleCreatureMarksMessage);
        QObject::connect(&m_Queue, &Q::receivedCreatureDataMessage, m_pHandler.get(),
                         &H::handleCreatureDataMessage);
        QObject::connect(&m_Queue, &Q::receivedCreatureLightMessage, m_pHandler.get(),
                         &H::handleCreatureLightMessage);
        QObject::connect(&m_Queue, &Q::receivedClearTargetMessage, m_pHandler.get(),
                         &H::handleClearTargetMessage);
        QObject::connect(&m_Queue, &Q::receivedCreaturePvPHelpersMessage, m_pHandler.get(),
                         &H::handleCreaturePvPHelpersMessage);
        m_pWorldMap->m_Elevations = {{HandlerField, 4}, {HandlerEastOfField, 8}};
        // Speed value 500 for every speed.
        m_pCalculator->setParameters(0.0, 1.0, 500);
        // Tick 50 keeps the 300 ms and 600 ms steps below whole. The clock advance makes every
        // step in these tests begin at 10000 ms or later.
        m_pCalculator->setTick(50);
        m_pClock->advanceMilliseconds(10000);
    }

    // Each call replaces the envelope, so only the last message built is sent. deliver sends the
    // current envelope and can send it again, as the mount and minimap tests do.
    template <class TMessage> TMessage& send()
    {
        m_pEnvelope = std::make_shared<GameserverMessage>();
        return *m_pEnvelope->MutableExtension(TMessage::extension);
    }
    void deliver() { m_Queue.enqueueIncomingMessage(m_pEnvelope); }

    // A creature-data message that introduces the creature (known id 0) or updates it.
    CreatureData& creatureData(quint32 ID, quint32 KnownID)
    {
        // Known id 0 introduces the creature. A known id equal to the id updates it. Any other
        // known id forgets that creature in favour of the new one.
        CreatureData& Data = *send<GameserverMessageCreatureData>().mutable_creature();
        Data.set_known_id(KnownID);
        Data.set_id(ID);
        return Data;
    }
    // A monster, unless the test changes its type.
    std::shared_ptr<TCreature> introduce(quint32 ID, const char* Name = "a rat")
    {
        CreatureData& Data = creatureData(ID, 0);
        Data.set_name(Name);
        Data.set_type(CREATURE_TYPE_MONSTER);
        deliver();
        // Null when the storage refuses the creature, as the full-view test shows.
        return m_pStorage->getCreature(ID);
    }
    // Names the creature by id, with no origin field or stack position; the move-by-position test
    // fills those instead.
    void moveByID(quint32 ID, const TWorldMapCoordinate& Destination)
    {
        auto& Move = send<GameserverMessageMoveCreature>();
        Move.set_creature_id(ID);
        quelm::protocol::setProtobufCoordinate(*Move.mutable_destination(), Destination);
        deliver();
    }

    // Member order matters: the clock and calculator are built before the world map that takes
    // them, and all of these and the storage before the handler.
    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<TCreatureMovementSpeedCalculator> m_pCalculator =
        std::make_shared<TCreatureMovementSpeedCalculator>();
    std::shared_ptr<TFakeWorldMap> m_pWorldMap = std::make_shared<TFakeWorldMap>(m_pCalculator, m_pClock);
    std::shared_ptr<TCreatureStorage> m_pStorage = std::make_shared<TCreatureStorage>();
    // The no-op deleter leaves the shared factory from creatureTestFactory alive when the handler
    // drops its pointer.
    std::shared_ptr<TCreatureProtocolMessageHandler> m_pHandler =
        std::make_shared<TCreatureProtocolMessageHandler>(
            m_pWorldMap, m_pStorage,
            std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory>(
                &quelm::test::creatureTestFactory(), [](auto*) {}),
            m_pClock);
    TProtocolMessageQueue m_Queue{nullptr, m_pClock};
    // Counts connection errors; tests expect 0 to show that bad input did not end the session.
    QSignalSpy m_ConnectionErrors{&m_Queue, &TProtocolMessageQueue::connectionError};
    std::shared_ptr<GameserverMessage> m_pEnvelope;
};

TEST_F(CreatureProtocolMessageHandlerTest, NewRecordCreatesTheCreatureWithItsData)
{
    CreatureData& Data = creatureData(5, 0);
    Data.set_name("a rat");
    Data.set_type(CREATURE_TYPE_MONSTER);
    Data.set_health_percent(40);
    Data.set_direction(DIRECTION_WEST);
    Data.set_speed(220);
    Data.set_player_killer_mark(PlayerKillerMark(3));
    Data.set_party_flag(PARTY_FLAG_4);
    Data.set_guild_flag(GuildFlag(2));
    Data.set_inspection_state(0x104);
    Data.set_npc_speech_category(NpcSpeechCategory(1));
    Data.set_pvp_helpers(70000);
    Data.set_unpassable(true);
    Data.set_mark_color(180);
    Data.mutable_outfit()->set_outfit_id(quelm::assetgenerator::outfit::Plain);
    deliver();

    // Read back through TCreature: each word of the name is capitalised, the monster type is 1,
    // and west is direction 3, also on the outfit. 0x104 reads as inspection state 4, and the PvP
    // helpers keep only the low 16 bits of 70000.
    const auto pCreature = m_pStorage->getCreature(5);
    ASSERT_NE(pCreature, nullptr);
    EXPECT_EQ(pCreature->getDisplayName(), QString("A Rat"));
    EXPECT_EQ(pCreature->getType(), 1);
    EXPECT_EQ(pCreature->getHealthPercent(), 40);
    EXPECT_EQ(pCreature->getDirection(), 3);
    EXPECT_EQ(pCreature->getSpeed(), 220);
    EXPECT_EQ(pCreature->getSkull(), 3);
    EXPECT_EQ(pCreature->getPartyFlag(), 4);
    EXPECT_EQ(pCreature->getGuildFlag(), 2);
    EXPECT_EQ(pCreature->getInspectionState(), 4);
    EXPECT_EQ(pCreature->getNpcIcon(), 1);
    EXPECT_EQ(pCreature->getPvpHelpers(), 70000 & 0xFFFF);
    EXPECT_TRUE(pCreature->isUnpassable());
    EXPECT_EQ(pCreature->getPvpMark(), ::shared::eightBitColor(180));
    ASSERT_NE(pCreature->getOutfitInstance(), nullptr);
    EXPECT_EQ(pCreature->getOutfitInstance()->direction(), 3);
    EXPECT_EQ(m_ConnectionErrors.count(), 0);
}

TEST_F(CreatureProtocolMessageHandlerTest, UpdatesOfUnknownCreaturesAreLoggedAndDropped)
{
    TWarningCollector Warnings;
    // A known id equal to the id is an update, so a record for unknown 7 is dropped with a warning
    // instead of creating it. The health message for 8 takes the same path.
    creatureData(7, 7).set_name("ghost");
    deliver();
    send<GameserverMessageCreatureHealth>().mutable_creature()->set_id(8);
    m_pEnvelope->MutableExtension(GameserverMessageCreatureHealth::extension)
        ->mutable_creature()
        ->set_known_id(8);
    deliver();
    EXPECT_EQ(m_pStorage->getCreature(7), nullptr);
    EXPECT_EQ(m_pStorage->getCreature(8), nullptr);
    EXPECT_EQ(TWarningCollector::s_warnings,
              QStringList({"updateOrCreateCreatureFromProtobuf: no creature with id 7 found",
                           "updateOrCreateCreatureFromProtobuf: no creature with id 8 found"}));
    EXPECT_EQ(m_ConnectionErrors.count(), 0);
}

TEST_F(CreatureProtocolMessageHandlerTest, UpdateOfAKnownCreatureChangesOnlyWhatItCarries)
{
    const auto pCreature = introduce(5);
    const quint32 Serial = pCreature->getSerial();
    // A health update of 0 marks the creature dead and leaves its name, serial and stored object
    // as they were.
    auto& Health = *send<GameserverMessageCreatureHealth>().mutable_creature();
    Health.set_known_id(5);
    Health.set_id(5);
    Health.set_health_percent(0);
    deliver();
    EXPECT_EQ(m_pStorage->getCreature(5), pCreature);
    EXPECT_TRUE(pCreature->isDead());
    EXPECT_EQ(pCreature->getDisplayName(), QString("A Rat"));
    EXPECT_EQ(pCreature->getSerial(), Serial);
}

TEST_F(CreatureProtocolMessageHandlerTest, ForgottenCreatureIsDroppedForTheNewOne)
{
    const auto pOld = introduce(5);
    introduce(6);
    // Known id 5 differs from the new id 9, so creature 5 is forgotten and 9 is created, while 6
    // stays.
    CreatureData& Wolf = creatureData(9, 5);
    Wolf.set_name("a wolf");
    Wolf.set_type(CREATURE_TYPE_MONSTER);
    deliver();
    EXPECT_EQ(m_pStorage->getCreature(5), nullptr);
    EXPECT_NE(m_pStorage->getCreature(6), nullptr);
    ASSERT_NE(m_pStorage->getCreature(9), nullptr);
    EXPECT_EQ(m_pStorage->getCreature(9)->getDisplayName(), QString("A Wolf"));
    // A record that forgets a creature the client never knew only adds the new one.
    creatureData(10, 77);
    deliver();
    EXPECT_NE(m_pStorage->getCreature(10), nullptr);
    EXPECT_EQ(m_ConnectionErrors.count(), 0);
}

// A name of any length is kept as it arrives, introducing the creature or renaming it: cut to the
// chat's bound with an ellipsis, on one line of characters that all show. A player's displayed name is
// exactly that kept name, the one every window shows and compares.
TEST_F(CreatureProtocolMessageHandlerTest, NameIsKeptCutToOneVisibleLineAsItArrives)
{
    const QChar Ellipsis(0x2026);
    const auto pPlayer = introduce(5, std::string(60000, 'W').c_str());
    // Retyped as a player, so the names below are compared without capitalisation.
    creatureData(5, 5).set_type(CREATURE_TYPE_PLAYER);
    deliver();
    // 60000 characters come back as 254 and an ellipsis, 255 in all, stored within
    // MaximumNameLength.
    EXPECT_EQ(pPlayer->getDisplayName(), QString(254, QLatin1Char('W')) + Ellipsis);
    EXPECT_LE(pPlayer->getDisplayName().capacity(), ::shared::MaximumNameLength);

    creatureData(5, 5).set_name(std::string(255, 'w'));
    deliver();
    // Exactly 255 characters are kept whole, with no ellipsis.
    EXPECT_EQ(pPlayer->getDisplayName(), QString(255, QLatin1Char('w')));

    for (const char16_t Code : quelm::test::hidingCharacters())
    {
        // Each hiding character is set inside text. The displayed name must equal keptName of the
        // same text, end with its visible tail and hold no hiding character.
        creatureData(5, 5).set_name(quelm::test::textAroundUtf8(Code));
        deliver();
        const QString Shown = pPlayer->getDisplayName();
        EXPECT_EQ(Shown, ::shared::keptName(quelm::test::textAround(Code))) << quelm::test::codeName(Code);
        EXPECT_TRUE(Shown.endsWith(QStringLiteral("hidden part"))) << quelm::test::codeName(Code);
        EXPECT_FALSE(quelm::test::holdsHidingCharacter(Shown)) << quelm::test::codeName(Code);
    }
    // A monster's capitalised name is made from the kept one.
    const auto pMonster = introduce(6, (std::string(300, 'a') + "\xC2\x9C" + "hidden").c_str());
    // The name is cut and then capitalised: "A", 253 more letters and the ellipsis, 255 characters
    // with nothing of the tail.
    EXPECT_EQ(pMonster->getDisplayName(), QStringLiteral("A") + QString(253, QLatin1Char('a')) + Ellipsis);
    EXPECT_EQ(m_ConnectionErrors.count(), 0);
}

// A server that fills the view and never names a creature to forget: a newcomer beyond the
// storage's bound is refused with a warning, and the session goes on.
TEST_F(CreatureProtocolMessageHandlerTest, ANewcomerBeyondAFullViewIsRefusedWithAWarning)
{
    // Fills the storage to its bound with creatures that are all set on the map, so no known
    // creature can be dropped to make room.
    for (quint32 ID = 1; m_pStorage->knownCreatureCount() < TCreatureStorage::MaximumKnownCreatures; ++ID)
    {
        m_pStorage->createCreature(ID);
        m_pStorage->setCreatureOnMap(ID);
    }
    TWarningCollector Warnings;
    // introduce returns null, the warning gives the bound, and the count does not change.
    EXPECT_EQ(introduce(100000), nullptr);
    EXPECT_EQ(TWarningCollector::s_warnings,
              QStringList{QStringLiteral("Creature 100000 is refused: the client knows %1 creatures, all in "
                                         "sight or in use")
                              .arg(TCreatureStorage::MaximumKnownCreatures)});
    EXPECT_EQ(m_pStorage->knownCreatureCount(), TCreatureStorage::MaximumKnownCreatures);
    EXPECT_EQ(m_ConnectionErrors.count(), 0);
}

TEST_F(CreatureProtocolMessageHandlerTest, PlayerCreatureIsAnnouncedOnceWhenItArrives)
{
    QSignalSpy Added(m_pStorage.get(), &TCreatureStorage::playerAdded);
    // The player id arrives before the creature. Introducing 41 announces nothing, introducing 42
    // announces once, and a later update of 42 does not announce again.
    send<GameserverMessageLoginSuccess>().set_player_creature_id(42);
    deliver();
    EXPECT_EQ(m_pStorage->getPlayerID(), 42u);
    introduce(41);
    const auto pPlayer = introduce(42, "Knight Errant");
    EXPECT_TRUE(pPlayer->isPlayerCreature());
    creatureData(42, 42).set_speed(300);
    deliver();
    ASSERT_EQ(Added.count(), 1);
    EXPECT_EQ(Added.at(0).at(0).value<std::weak_ptr<TCreature>>().lock(), pPlayer);
}

TEST_F(CreatureProtocolMessageHandlerTest, LightColourComesFromTheColourCube)
{
    const auto pCreature = introduce(5);
    struct TRow
    {
        quint32 colour;
        QColor expected;
    };
    // 215 gives white, 216 black and 2 a dark blue; intensity 6 passes through unchanged.
    for (const TRow& Row :
         {TRow{215, QColor(255, 255, 255)}, TRow{216, QColor(0, 0, 0)}, TRow{2, QColor(0, 0, 102)}})
    {
        auto& Light = *send<GameserverMessageCreatureLight>().mutable_creature();
        Light.set_known_id(5);
        Light.set_id(5);
        Light.set_light_intensity(6);
        Light.set_light_color(Row.colour);
        deliver();
        EXPECT_EQ(pCreature->getLight().intensity, 6);
        EXPECT_EQ(pCreature->getLight().colour, Row.expected) << Row.colour;
    }
}

TEST_F(CreatureProtocolMessageHandlerTest, MarksMessageSetsPvpAndTemporaryMarks)
{
    const auto pCreature = introduce(5);
    // Builds and delivers a marks message. Kind 2 sets the PvP mark and 1 a temporary mark; kind 3
    // adds no mark colour.
    const auto mark = [this](quint32 ID, quint32 Kind, quint32 Colour)
    {
        auto& Marks = send<GameserverMessageCreatureMarks>();
        Marks.set_creature_id(ID);
        Marks.set_mark_kind(Kind);
        Marks.set_mark_color(Colour);
        deliver();
    };
    mark(5, 2, 30);
    EXPECT_EQ(pCreature->getPvpMark(), ::shared::eightBitColor(30));
    mark(5, 2, 255);
    EXPECT_EQ(pCreature->getPvpMark().alpha(), 0);
    // Colour 255 only clears PvP marks; as a temporary mark it is black, timed on the session clock.
    TCreature::setTemporaryMarkDuration(1000);
    // The duration is set on TCreature, not on this creature. The mark starts at clock 10000, so
    // it still shows at 10999 and is gone at 11000.
    mark(5, 1, 255);
    pCreature->advanceAnimations(10999);
    EXPECT_EQ(pCreature->getMarkColours(), std::vector<QColor>{QColor(0, 0, 0)});
    pCreature->advanceAnimations(11000);
    EXPECT_TRUE(pCreature->getMarkColours().empty());
    mark(5, 3, 30);
    EXPECT_TRUE(pCreature->getMarkColours().empty());

    TWarningCollector Warnings;
    // Creature 6 was never introduced, so the marks handler logs under its own name.
    mark(6, 2, 30);
    EXPECT_EQ(TWarningCollector::s_warnings,
              QStringList{"handleCreatureMarksMessage: no creature with id 6 found"});
}

TEST_F(CreatureProtocolMessageHandlerTest, ClearTargetClearsOnlyTheNamedTarget)
{
    introduce(5);
    introduce(6);
    // Clearing 6 leaves attack target 5; only the matching id resets it to 0, and the follow
    // target behaves the same.
    m_pStorage->setAttackTarget(5);
    send<GameserverMessageClearTarget>().set_creature_id(6);
    deliver();
    EXPECT_EQ(m_pStorage->getAttackTargetID(), 5u);
    send<GameserverMessageClearTarget>().set_creature_id(5);
    deliver();
    EXPECT_EQ(m_pStorage->getAttackTargetID(), 0u);

    m_pStorage->setFollowTarget(6);
    send<GameserverMessageClearTarget>().set_creature_id(6);
    deliver();
    EXPECT_EQ(m_pStorage->getFollowTargetID(), 0u);
}

TEST_F(CreatureProtocolMessageHandlerTest, MountZeroHidesTheMountButKeepsIt)
{
    const auto pCreature = introduce(5);
    auto& Outfit = *send<GameserverMessageCreatureOutfit>().mutable_creature();
    Outfit.set_known_id(5);
    Outfit.set_id(5);
    Outfit.mutable_outfit()->set_outfit_id(quelm::assetgenerator::outfit::Plain);
    Outfit.set_mount_outfit_id(quelm::assetgenerator::outfit::Horse);
    deliver();
    EXPECT_TRUE(pCreature->isMounted());
    const auto pMount = pCreature->getMountInstance();
    ASSERT_NE(pMount, nullptr);

    // Re-sends the same envelope with only the mount id changed to 0: the creature is no longer
    // mounted but keeps the same mount instance.
    m_pEnvelope->MutableExtension(GameserverMessageCreatureOutfit::extension)
        ->mutable_creature()
        ->set_mount_outfit_id(0);
    deliver();
    EXPECT_FALSE(pCreature->isMounted());
    EXPECT_EQ(pCreature->getMountInstance(), pMount);
}

TEST_F(CreatureProtocolMessageHandlerTest, PvpHelpersOfUnknownCreaturesAreIgnoredSilently)
{
    const auto pCreature = introduce(5);
    TWarningCollector Warnings;
    // Helpers 6 count as many on creature 5. For unknown 6 the message is dropped with no warning,
    // unlike marks and moves.
    for (const quint32 ID : {5u, 6u})
    {
        auto& Helpers = send<GameserverMessageCreaturePvPHelpers>();
        Helpers.set_creature_id(ID);
        Helpers.set_pvp_helpers(6);
        deliver();
    }
    EXPECT_TRUE(pCreature->hasManyPvpHelpers());
    EXPECT_TRUE(TWarningCollector::s_warnings.isEmpty());
}

TEST_F(CreatureProtocolMessageHandlerTest, StepIsTimedOnTheSessionClock)
{
    const auto pMinimap = std::make_shared<TFakeMinimap>();
    // With a minimap lent, the handler reports the fields a creature leaves and enters.
    m_pHandler->setMinimapStorage(pMinimap);
    const auto pCreature = introduce(5);
    // Placed directly, so the move starts from a stored field.
    pCreature->setPosition(HandlerField);
    creatureData(5, 5).set_speed(100);
    deliver();

    // The position changes at once, while the tween walks from HandlerField from 10000 to 10300.
    moveByID(5, HandlerEastOfField);
    EXPECT_EQ(pCreature->getPosition(), HandlerEastOfField);
    // floor(150 * 1000 / 500) = 300 ms, a whole number of 50 ms ticks.
    const auto pTween = pCreature->getMovementTween();
    EXPECT_EQ(pTween->getStartTime(), 10000);
    EXPECT_EQ(pTween->getEndTime(), 10300);
    EXPECT_EQ(pTween->getOrigin(), HandlerField);
    EXPECT_EQ(pCreature->getDirection(), 1);
    // At 10150 the step is half done, and the confirmed step is drawn 16 pixels west of its
    // destination.
    pCreature->advanceAnimations(10150);
    EXPECT_EQ(pCreature->getWalkPixelOffset().x, -16);
    EXPECT_TRUE(pCreature->isWalking());
    pCreature->advanceAnimations(10300);
    EXPECT_FALSE(pCreature->isWalking());
    // Once finished, the placeholder takes the east field's elevation of 8.
    EXPECT_EQ(pCreature->getPlaceholderInstance()->elevation(), 8);
    // The field left is free again, the one entered taken.
    EXPECT_EQ(pMinimap->m_Pulled, (std::vector<TWorldMapCoordinate>{HandlerField, HandlerEastOfField}));

    // The next step, on ground twice as slow, takes twice as long.
    m_pWorldMap->m_GroundSpeed = 300;
    // The field south of the east one, stored with elevation 0. 300 * 1000 / 500 = 600 ms, so the
    // step runs from 10400 to 11000.
    m_pWorldMap->m_Elevations[TWorldMapCoordinate(101, 201, 7)] = 0;
    m_pClock->advanceMilliseconds(400);
    moveByID(5, TWorldMapCoordinate(101, 201, 7));
    EXPECT_EQ(pCreature->getMovementTween()->getStartTime(), 10400);
    EXPECT_EQ(pCreature->getMovementTween()->getEndTime(), 11000);
    EXPECT_EQ(pCreature->getDirection(), 2);
    EXPECT_EQ(m_ConnectionErrors.count(), 0);
}

TEST_F(CreatureProtocolMessageHandlerTest, StepBeforeTheLoginConstantsHasNoDuration)
{
    const auto pCreature = introduce(5);
    pCreature->setPosition(HandlerField);
    // All three constants at 0 give speed value 0 and so duration 0: the creature takes the field
    // but is not walking.
    m_pCalculator->setParameters(0.0, 0.0, 0.0);
    moveByID(5, HandlerEastOfField);
    EXPECT_EQ(pCreature->getPosition(), HandlerEastOfField);
    EXPECT_FALSE(pCreature->isWalking());
    EXPECT_EQ(m_ConnectionErrors.count(), 0);
}

TEST_F(CreatureProtocolMessageHandlerTest, JumpResetsTheWalk)
{
    const auto pMinimap = std::make_shared<TFakeMinimap>();
    m_pHandler->setMinimapStorage(pMinimap);
    const auto pCreature = introduce(5);
    pCreature->setPosition(HandlerField);
    // Five fields east is not a neighbour, so the fake world map resets the walk instead of timing
    // one.
    m_pWorldMap->m_Elevations[TWorldMapCoordinate(105, 200, 7)] = 0;
    moveByID(5, TWorldMapCoordinate(105, 200, 7));
    EXPECT_EQ(pCreature->getPosition(), TWorldMapCoordinate(105, 200, 7));
    EXPECT_FALSE(pCreature->isWalking());
    // A teleport leaves its field as a step does.
    EXPECT_EQ(pMinimap->m_Pulled,
              (std::vector<TWorldMapCoordinate>{HandlerField, TWorldMapCoordinate(105, 200, 7)}));
}

TEST_F(CreatureProtocolMessageHandlerTest, MoveOfAnUnknownCreatureIsLoggedAndDropped)
{
    TWarningCollector Warnings;
    // Creature 99 was never introduced.
    moveByID(99, HandlerEastOfField);
    EXPECT_EQ(TWarningCollector::s_warnings,
              QStringList{"handleMoveCreatureMessage: no creature with id 99 found"});
    EXPECT_EQ(m_ConnectionErrors.count(), 0);
}

// The server's mistake about a field this client does not hold must not end the game.
TEST_F(CreatureProtocolMessageHandlerTest, MoveToAFieldThatIsNotStoredIsDroppedWithAWarning)
{
    const auto pCreature = introduce(5);
    pCreature->setPosition(HandlerField);
    TWarningCollector Warnings;
    // (300, 300, 7) has no entry in m_Elevations, so placeCreatureInstance throws. The creature
    // stays put and the session goes on.
    moveByID(5, TWorldMapCoordinate(300, 300, 7));
    EXPECT_EQ(pCreature->getPosition(), HandlerField);
    EXPECT_FALSE(pCreature->isWalking());
    EXPECT_EQ(m_ConnectionErrors.count(), 0);
    EXPECT_EQ(TWarningCollector::s_warnings,
              QStringList{"handleMoveCreatureMessage: move dropped: target field not existing"});
}

TEST_F(CreatureProtocolMessageHandlerTest, MoveByPositionGoesToTheWorldMap)
{
    const auto pMinimap = std::make_shared<TFakeMinimap>();
    m_pHandler->setMinimapStorage(pMinimap);
    // Without a creature id the move names its origin field and stack position and goes to
    // moveCreature, where 258 arrives as 2.
    auto& Move = send<GameserverMessageMoveCreature>();
    quelm::protocol::setProtobufCoordinate(*Move.mutable_position(), HandlerField);
    Move.set_stack_position(258);
    quelm::protocol::setProtobufCoordinate(*Move.mutable_destination(), HandlerEastOfField);
    deliver();
    ASSERT_EQ(m_pWorldMap->m_Moves.size(), 1u);
    EXPECT_EQ(m_pWorldMap->m_Moves[0].from, HandlerField);
    EXPECT_EQ(m_pWorldMap->m_Moves[0].stackPosition, 2);
    EXPECT_EQ(m_pWorldMap->m_Moves[0].to, HandlerEastOfField);
    EXPECT_EQ(pMinimap->m_Pulled, (std::vector<TWorldMapCoordinate>{HandlerField, HandlerEastOfField}));

    // Without a minimap lent, nothing is pulled.
    m_pHandler->setMinimapStorage(nullptr);
    // Re-delivers the same message with no minimap lent, and the pulled list keeps its 2 entries.
    deliver();
    EXPECT_EQ(pMinimap->m_Pulled.size(), 2u);
}

} // namespace
