/*
 * Tests TCreature: serial numbers, display names, flag setters and their signals, coloured marks
 * with the static switches that hide them, and the walk driven by startMovement and
 * advanceAnimations through a movement tween. Walk tests attach a TRecordingOutfit, which logs the
 * direction and movement calls it receives. That log shows when the walking picture is turned,
 * restarted or left alone. The mark switches and the temporary mark duration are static, so
 * TearDown puts them back to true and 1000 after each test to keep the tests independent.
 */
#include "creaturetestsupport.h"

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturemovementtween.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::creatures;
using quelm::test::TRecordingOutfit;
using quelm::worldmap::TWorldMapCoordinate;

// Direction codes passed to startMovement. The tests expect East to turn the creature to facing 1
// and West to facing 3.
constexpr quint32 East = 2;
constexpr quint32 West = 6;

// EastOfField lies one field further along x than Field, on the same floor 7.
const TWorldMapCoordinate Field(100, 200, 7);
const TWorldMapCoordinate EastOfField(101, 200, 7);

// Restores the program-wide mark switches after each test.
class CreatureTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TCreature::setShowFrames(true);
        TCreature::setShowFramesPvp(true);
        TCreature::setHighlightMouseTarget(true);
        TCreature::setTemporaryMarkDuration(1000);
    }

    // Standing on the position, so that later positions on the same floor keep the walk.
    static std::shared_ptr<TCreature> creatureWithOutfit(const std::shared_ptr<TRecordingOutfit>& pOutfit,
                                                         const TWorldMapCoordinate& Position = Field)
    {
        auto pCreature = std::make_shared<TCreature>();
        // The placeholder is created before any walk so tests can later read its elevation and
        // draw displacement.
        pCreature->createPlaceholderInstance();
        pCreature->setOutfitInstance(pOutfit);
        pCreature->setPosition(Position);
        // The log is cleared so that calls made during setup, such as the reset from
        // setOutfitInstance, do not count.
        pOutfit->m_Directions.clear();
        return pCreature;
    }
};

TEST_F(CreatureTest, NewCreatureIsAliveAtFullHealthWithDefaultLight)
{
    const TCreature Creature;
    EXPECT_FLOAT_EQ(Creature.getHealthFraction(), 1.0f);
    EXPECT_FALSE(Creature.isDead());
    EXPECT_EQ(Creature.getLight().intensity, 0);
    EXPECT_EQ(Creature.getLight().colour, QColor(0, 0, 102));
    EXPECT_FALSE(Creature.isWalking());
    EXPECT_FALSE(Creature.hasMarks());
}

TEST_F(CreatureTest, SerialsGrowWithEveryCreationAndRenewal)
{
    const TCreature First;
    TCreature Second;
    // Serials come from one counter across creatures: each construction and each renewSerial takes
    // the next value.
    EXPECT_EQ(Second.getSerial(), First.getSerial() + 1);
    Second.renewSerial();
    const TCreature Third;
    // Third follows Second's renewed serial, not its original one.
    EXPECT_EQ(Third.getSerial(), Second.getSerial() + 1);
}

TEST_F(CreatureTest, DisplayNameCapitalisesEveryNonPlayerName)
{
    struct TRow
    {
        quint8 type;
        const char* name;
        const char* displayed;
    };
    // Type 0 names are kept as given. Other types get every word capitalised, the double space is
    // kept, and an empty name stays empty.
    const TRow Rows[] = {
        {0, "john of the hills", "john of the hills"},
        {1, "a knight", "A Knight"},
        {2, "old  man", "Old  Man"},
        {1, "", ""},
    };
    for (const TRow& Row : Rows)
    {
        SCOPED_TRACE(Row.name);
        TCreature Creature;
        Creature.setType(Row.type);
        Creature.setName(Row.name);
        EXPECT_EQ(Creature.getDisplayName(), QString(Row.displayed));
    }
}

TEST_F(CreatureTest, FlagSettersSignalOnlyAChange)
{
    TCreature Creature;
    QSignalSpy Guild(&Creature, &TCreature::playerGuildFlagChanged);
    QSignalSpy Skull(&Creature, &TCreature::playerKillerMarkChanged);
    QSignalSpy Inspection(&Creature, &TCreature::inspectionStateChanged);
    // Setting 0 on a fresh creature is no change, so none of the three spies fires.
    Creature.setGuildFlag(0);
    Creature.setSkull(0);
    Creature.setInspectionState(0);
    EXPECT_EQ(Guild.count() + Skull.count() + Inspection.count(), 0);
    Creature.setGuildFlag(3);
    Creature.setGuildFlag(3);
    Creature.setSkull(4);
    Creature.setInspectionState(5);
    EXPECT_EQ(Guild.count(), 1);
    EXPECT_EQ(Skull.count(), 1);
    EXPECT_EQ(Inspection.count(), 1);
}

TEST_F(CreatureTest, PositionSignalsEveryTimeAndANewFloorResetsTheWalk)
{
    auto pOutfit = std::make_shared<TRecordingOutfit>();
    const auto pCreature = creatureWithOutfit(pOutfit);
    QSignalSpy Updated(pCreature.get(), &TCreature::positionWasUpdated);
    // Unlike the flag setters, setPosition signals even when the position is unchanged.
    pCreature->setPosition(Field);
    pCreature->setPosition(Field);
    EXPECT_EQ(Updated.count(), 2);
    EXPECT_TRUE(pOutfit->m_Directions.empty());

    pCreature->startMovement(1000, 1200, Field, East, 0, 0);
    const auto pTween = pCreature->getMovementTween();
    pOutfit->m_Directions.clear();
    Updated.clear();
    // Moving to floor 8 replaces the tween, stops the walk and sends one reset to the outfit.
    pCreature->setPosition(TWorldMapCoordinate(100, 200, 8));
    EXPECT_NE(pCreature->getMovementTween(), pTween);
    EXPECT_FALSE(pCreature->isWalking());
    ASSERT_EQ(pOutfit->m_Directions.size(), 1u);
    EXPECT_TRUE(pOutfit->m_Directions[0].reset);
    // Once from the reset, once from the new position.
    EXPECT_EQ(Updated.count(), 2);
}

TEST_F(CreatureTest, StoringTheSameOutfitAgainChangesNothing)
{
    auto pOutfit = std::make_shared<TRecordingOutfit>();
    const auto pCreature = creatureWithOutfit(pOutfit);
    // Storing the same pointer again leaves the log empty. A different outfit receives exactly one
    // direction call, with reset set.
    pCreature->setOutfitInstance(pOutfit);
    EXPECT_TRUE(pOutfit->m_Directions.empty());
    auto pOther = std::make_shared<TRecordingOutfit>();
    pCreature->setOutfitInstance(pOther);
    ASSERT_EQ(pOther->m_Directions.size(), 1u);
    EXPECT_TRUE(pOther->m_Directions[0].reset);
}

TEST_F(CreatureTest, MarksFollowTheSwitches)
{
    TCreature Creature;
    Creature.setFrameMark(Qt::white);
    Creature.setPvpMark(Qt::yellow);
    Creature.setTemporaryMark(Qt::blue, 0);
    // Marks are listed in a fixed order: frame, then PvP, then temporary.
    EXPECT_EQ(Creature.getMarkColours(), (std::vector<QColor>{Qt::white, Qt::yellow, Qt::blue}));
    // The map leaves the white hover frame to its own highlight.
    EXPECT_EQ(Creature.getMapMarkColours(), (std::vector<QColor>{Qt::yellow, Qt::blue}));
    TCreature::setHighlightMouseTarget(false);
    // With hover highlighting off, the map list includes the white frame again.
    EXPECT_EQ(Creature.getMapMarkColours(), (std::vector<QColor>{Qt::white, Qt::yellow, Qt::blue}));
    TCreature::setShowFramesPvp(false);
    // With PvP frames off, the yellow PvP mark drops from the list.
    EXPECT_EQ(Creature.getMarkColours(), (std::vector<QColor>{Qt::white, Qt::blue}));
    TCreature::setShowFrames(false);
    // With frames off, nothing is listed and hasMarks is false, although all three marks were set.
    EXPECT_TRUE(Creature.getMarkColours().empty());
    EXPECT_TRUE(Creature.getMapMarkColours().empty());
    EXPECT_FALSE(Creature.hasMarks());
}

TEST_F(CreatureTest, ClearedMarksAreNotListed)
{
    TCreature Creature;
    Creature.setFrameMark(Qt::red);
    Creature.setPvpMark(Qt::yellow);
    Creature.clearFrameMark();
    Creature.clearPvpMark();
    EXPECT_TRUE(Creature.getMarkColours().empty());
    EXPECT_FALSE(Creature.hasMarks());
    // Only the PvP mark, with PvP frames off, is no mark.
    Creature.setPvpMark(Qt::yellow);
    TCreature::setShowFramesPvp(false);
    EXPECT_FALSE(Creature.hasMarks());
}

TEST_F(CreatureTest, TemporaryMarkEndsWithTheFirstFrameAtItsEnd)
{
    // Duration 500 from start 1000: at 1499 the mark is still shown, and the frame at 1500 ends
    // it.
    TCreature::setTemporaryMarkDuration(500);
    TCreature Creature;
    Creature.setTemporaryMark(Qt::black, 1000);
    Creature.advanceAnimations(1499);
    EXPECT_TRUE(Creature.hasMarks());
    EXPECT_EQ(Creature.getMarkColours(), std::vector<QColor>{Qt::black});
    Creature.advanceAnimations(1500);
    EXPECT_FALSE(Creature.hasMarks());
    EXPECT_TRUE(Creature.getMarkColours().empty());
}

TEST_F(CreatureTest, ConfirmedStepStartsTheWalkAndTurnsTheCreature)
{
    auto pOutfit = std::make_shared<TRecordingOutfit>();
    const auto pCreature = creatureWithOutfit(pOutfit);
    pCreature->setPosition(EastOfField);
    // The creature already stands on the destination EastOfField, so the step counts as confirmed
    // once. The walk lasts 5200 - 5000 = 200, which is the duration the outfit receives.
    pCreature->startMovement(5000, 5200, Field, East, 4, 8);
    EXPECT_TRUE(pCreature->isWalking());
    EXPECT_EQ(pCreature->getWalkEndTime(), 5200);
    EXPECT_EQ(pCreature->getMovementTween()->getConfirmed(), 1u);
    // East turns the creature to facing 1, both as its direction and as its walk direction.
    EXPECT_EQ(pCreature->getDirection(), 1);
    EXPECT_EQ(pCreature->getWalkDirection(), 1);
    ASSERT_EQ(pOutfit->m_Directions.size(), 1u);
    EXPECT_EQ(pOutfit->m_Directions[0].direction, 1);
    // The fresh tween ended at 0, long before this step: the walking picture starts over.
    EXPECT_TRUE(pOutfit->m_Directions[0].reset);
    ASSERT_EQ(pOutfit->m_Movements.size(), 1u);
    EXPECT_EQ(pOutfit->m_Movements[0].duration, 200);
    EXPECT_EQ(pOutfit->m_Movements[0].start, 5000);

    // Drawn a field west until half-way, then on the field; the placeholder takes the elevation
    // of the destination when the step ends.
    pCreature->advanceAnimations(5000);
    EXPECT_EQ(pCreature->getWalkPixelOffset().x, 0);
    EXPECT_EQ(pCreature->getWalkFieldOffset(), quelm::worldmap::TWorldMapExtent(-1, 0, 0));
    pCreature->advanceAnimations(5200);
    // At the end time 5200 the walk stops.
    EXPECT_FALSE(pCreature->isWalking());
    EXPECT_EQ(pCreature->getPlaceholderInstance()->elevation(), 8);
}

TEST_F(CreatureTest, PixelPositionFollowsTheWalk)
{
    const auto pCreature = creatureWithOutfit(std::make_shared<TRecordingOutfit>(), EastOfField);
    const auto pixels = [](const quelm::worldmap::TWorldMapSubfieldCoordinate& Position) {
        return std::vector<qint32>{Position.x, Position.y, Position.z};
    };
    // Each field is 32 subfield units wide, so x is 101 * 32 at rest on EastOfField.
    EXPECT_EQ(pixels(pCreature->getSubfieldPosition()), (std::vector<qint32>{101 * 32, 200 * 32, 7}));

    pCreature->startMovement(0, 100, Field, East, 6, 6);
    // After 25 of 100 ms a quarter of the step is done: 100 * 32 + 32 / 4 = 3208.
    pCreature->advanceAnimations(25);
    // A quarter of the way from the origin field.
    EXPECT_EQ(pixels(pCreature->getSubfieldPosition()), (std::vector<qint32>{100 * 32 + 8, 200 * 32, 7}));
    pCreature->advanceAnimations(75);
    // At 75 ms three quarters are done: 3200 + 24 = 3224, which is 101 * 32 - 8.
    EXPECT_EQ(pixels(pCreature->getSubfieldPosition()), (std::vector<qint32>{101 * 32 - 8, 200 * 32, 7}));

    // The drawn point also lifts by the elevation the placeholder draws at while walking.
    const auto Shift = pCreature->getPlaceholderInstance()->drawDisplacement();
    // The displacement's z is 6, the elevation passed to startMovement.
    EXPECT_EQ(Shift.z, 6);
    // The draw point subtracts Shift.x + 6 and Shift.y + 6 from the subfield point, and z stays at
    // floor 7.
    EXPECT_EQ(pixels(pCreature->getDrawPosition()),
              (std::vector<qint32>{101 * 32 - 8 - (Shift.x + 6), 200 * 32 - (Shift.y + 6), 7}));
}

TEST_F(CreatureTest, StepWhileStandingWaitsForTheConfirmedStepToFinish)
{
    auto pOutfit = std::make_shared<TRecordingOutfit>();
    const auto pCreature = creatureWithOutfit(pOutfit);
    pCreature->setPosition(EastOfField);
    pCreature->startMovement(1000, 1200, Field, East, 0, 0);
    pOutfit->m_Directions.clear();
    const auto pTween = pCreature->getMovementTween();

    // Standing on the origin of a west step while the east step still runs: nothing starts.
    pCreature->startMovement(1100, 1300, EastOfField, West, 0, 0);
    // The facing still turns to 3 and the outfit receives a 200 ms movement from 1100. The tween
    // keeps its end at 1200, and no direction call is made.
    EXPECT_EQ(pCreature->getDirection(), 3);
    EXPECT_EQ(pTween->getEndTime(), 1200);
    EXPECT_TRUE(pOutfit->m_Directions.empty());
    ASSERT_EQ(pOutfit->m_Movements.size(), 2u);
    EXPECT_EQ(pOutfit->m_Movements[1].duration, 200);
    EXPECT_EQ(pOutfit->m_Movements[1].start, 1100);

    // Once it has finished, the local step begins unconfirmed.
    pCreature->advanceAnimations(1200);
    // After the east step ended at 1200, the west step reuses the same tween with end 1450 and a
    // confirmed count of 0.
    pCreature->startMovement(1250, 1450, EastOfField, West, 0, 0);
    EXPECT_EQ(pTween->getEndTime(), 1450);
    EXPECT_EQ(pTween->getConfirmed(), 0u);
}

TEST_F(CreatureTest, ServerConfirmsTheLocallyBegunStepWithoutRestartingIt)
{
    const auto pCreature = creatureWithOutfit(std::make_shared<TRecordingOutfit>());
    pCreature->setPosition(EastOfField);
    // The creature stands on the origin of its own step, so the step starts unconfirmed.
    pCreature->startMovement(1000, 1200, EastOfField, East, 0, 0);
    const auto pTween = pCreature->getMovementTween();
    ASSERT_EQ(pTween->getConfirmed(), 0u);

    // The server's answer: the creature now stands on the destination of the pending step.
    pCreature->setPosition(TWorldMapCoordinate(102, 200, 7));
    // Standing on 102, the destination of the pending east step, the second call confirms it. The
    // tween keeps its start time of 1000 instead of 1050.
    pCreature->startMovement(1050, 1250, EastOfField, East, 0, 0);
    EXPECT_EQ(pTween->getConfirmed(), 1u);
    EXPECT_EQ(pTween->getStartTime(), 1000);

    // A different step than the pending one restarts.
    const auto pOther = creatureWithOutfit(std::make_shared<TRecordingOutfit>());
    pOther->setPosition(EastOfField);
    pOther->startMovement(1000, 1200, EastOfField, East, 0, 0);
    pOther->setPosition(Field);
    // pOther stands on Field, the destination of a west step from EastOfField. That differs from
    // the pending east step, so the tween restarts at 1050 and is confirmed.
    pOther->startMovement(1050, 1250, EastOfField, West, 0, 0);
    EXPECT_EQ(pOther->getMovementTween()->getStartTime(), 1050);
    EXPECT_EQ(pOther->getMovementTween()->getConfirmed(), 1u);
}

TEST_F(CreatureTest, JumpsAndNoStepKeepTheFacing)
{
    TCreature Creature;
    Creature.setPosition(EastOfField);
    Creature.startMovement(0, 100, Field, East, 0, 0);
    for (const quint32 Direction : {8u, 13u, 255u})
    {
        // Directions 8, 13 and 255 leave the facing at 1 from the first east step.
        Creature.startMovement(0, 100, Field, Direction, 0, 0);
        EXPECT_EQ(Creature.getDirection(), 1);
    }
    Creature.startMovement(0, 100, Field, 12, 0, 0);
    // Direction 12 changes the facing to 3.
    EXPECT_EQ(Creature.getDirection(), 3);
}

TEST_F(CreatureTest, PartyAndInspectionPredicates)
{
    struct TRow
    {
        quint8 flag;
        bool leader;
        bool member;
        bool memberOrInviter;
        bool sharing;
    };
    // Each row gives a party flag and the four predicate results it must produce. Flags 0, 2 and
    // 11 answer false to all four, and flag 10 answers true to all four.
    const TRow Rows[] = {
        {0, false, false, false, false}, {1, true, false, true, false},    {2, false, false, false, false},
        {3, false, true, true, false},   {4, true, true, true, false},     {5, false, true, true, true},
        {10, true, true, true, true},    {11, false, false, false, false},
    };
    for (const TRow& Row : Rows)
    {
        SCOPED_TRACE(int(Row.flag));
        TCreature Creature;
        Creature.setPartyFlag(Row.flag);
        EXPECT_EQ(Creature.isPartyLeaderFlag(), Row.leader);
        EXPECT_EQ(Creature.isPartyMember(), Row.member);
        EXPECT_EQ(Creature.isPartyMemberOrInviter(), Row.memberOrInviter);
        EXPECT_EQ(Creature.isSharingExperienceFlag(), Row.sharing);
    }
    TCreature Creature;
    // 0x0A is binary 1010, so bits 1 and 3 are set and bits 0 and 2 are clear.
    Creature.setInspectionState(0x0A);
    EXPECT_FALSE(Creature.inspectionBit0());
    EXPECT_TRUE(Creature.inspectionBit1());
    EXPECT_FALSE(Creature.inspectionBit2());
    EXPECT_TRUE(Creature.inspectionBit3());
}

} // namespace
