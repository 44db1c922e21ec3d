// The battle list's rows: who is listed, in which order, how old each row is, and which creature
// the next-target and previous-target keys attack.
#include "config/battlelistwidgetoptions.h"
#include "config/clientoptions.h"
#include "gamemodel/gameactionattacknexttarget.h"
#include "gamemodel/gameactionattackprevioustarget.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactiontype.h"
#include "session/battlelistentry.h"
#include "session/battlelistgameactionhandler.h"
#include "support/battlelistworld.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <vector>

namespace
{

using quelm::config::EBattleListSortKey;
using quelm::config::TBattleListWidgetOptions;
using quelm::creatures::TBattleListEntries;
using quelm::creatures::TBattleListEntry;
using quelm::test::TBattleListWorld;

// Collects creature ids in list order, so a whole ordering or filter result compares as one
// vector.
std::vector<quint32> idsOf(const TBattleListEntries& Entries)
{
    std::vector<quint32> Ids;
    for (const TBattleListEntry& Entry : Entries)
    {
        Ids.push_back(Entry.creatureId);
    }
    return Ids;
}

// Builds a row with only the fields the sort keys read (id, age, name, health, distance); every
// other field keeps its default.
TBattleListEntry battleRow(quint32 Id, quint32 Age, const char* pName, float Health, quint32 Distance)
{
    TBattleListEntry Entry;
    Entry.creatureId = Id;
    Entry.age = Age;
    Entry.name = QString::fromLatin1(pName);
    Entry.health = Health;
    Entry.distance = Distance;
    return Entry;
}

// One sort scenario. pName becomes the generated test name, so it must hold only letters, digits
// or underscores, as gtest requires. orders is copied into battleListSortOrder.
struct TSortCase
{
    const char* pName;
    std::vector<EBattleListSortKey> orders;
    std::vector<quint32> expectedIds;
};

// The body is empty because TestWithParam already supplies GetParam() and no setup is needed.
class BattleListSort : public ::testing::TestWithParam<TSortCase>
{
};

// Rows in creature id order, as the provider builds them.
TBattleListEntries sortFixture()
{
    // Trace for the cases below: ids 2 to 5 have ages 30, 10, 10 and 20. Ascending age therefore
    // gives 3 and 4 (tied at 10, lower id first), then 5, then 2. Health ties at 0.5 for three
    // rows and distance ties at 1 for ids 3 and 5, which exercises the age fallback.
    return {battleRow(2, 30, "rat", 0.5F, 3), battleRow(3, 10, "Wolf", 0.5F, 1),
            battleRow(4, 10, "bear", 0.5F, 2), battleRow(5, 20, "Orc", 0.25F, 1)};
}

TEST_P(BattleListSort, OrdersByTheFirstKeyThenAgeThenCreatureId)
{
    TBattleListEntries Entries = sortFixture();
    TBattleListWidgetOptions Options;
    // Every case puts ByAgeAscending second, so only the first key changes the order between
    // cases.
    Options.battleListSortOrder = GetParam().orders;
    // Sorts the rows in place; the options are only read.
    quelm::creatures::sortBattleListEntries(Entries, Options);
    EXPECT_EQ(idsOf(Entries), GetParam().expectedIds);
}

// Worked examples: DistanceDescending sees distances 3, 1, 2, 1 for ids 2 to 5 and gives 2, then
// 4, then the tie of 3 and 5 broken by age 10 before 20. NameAscending orders Orc, Wolf, bear,
// rat, giving 5, 3, 4, 2.
INSTANTIATE_TEST_SUITE_P(
    Orders, BattleListSort,
    ::testing::Values(
        TSortCase{"AgeAscendingThenId",
                  {EBattleListSortKey::ByAgeAscending, EBattleListSortKey::ByAgeAscending},
                  {3, 4, 5, 2}},
        TSortCase{"AgeDescending",
                  {EBattleListSortKey::ByAgeDescending, EBattleListSortKey::ByAgeAscending},
                  {2, 5, 3, 4}},
        // Equal health falls back to the oldest, then to the lower id.
        TSortCase{"HitpointsAscending",
                  {EBattleListSortKey::ByHitpointsAscending, EBattleListSortKey::ByAgeAscending},
                  {5, 3, 4, 2}},
        TSortCase{"DistanceDescending",
                  {EBattleListSortKey::ByDistanceDescending, EBattleListSortKey::ByAgeAscending},
                  {2, 4, 3, 5}},
        // Upper-case initials come before every lower-case one.
        TSortCase{"NameAscendingIsCaseSensitive",
                  {EBattleListSortKey::ByNameAscending, EBattleListSortKey::ByAgeAscending},
                  {5, 3, 4, 2}},
        TSortCase{"NameDescending",
                  {EBattleListSortKey::ByNameDescending, EBattleListSortKey::ByAgeAscending},
                  {2, 4, 3, 5}}),
    [](const ::testing::TestParamInfo<TSortCase>& Info) { return std::string(Info.param.pName); });

// pFlag points at one bool member of the options, so a single test body can clear whichever flag a
// case names.
struct TFilterCase
{
    const char* pName;
    bool TBattleListWidgetOptions::*pFlag;
    std::vector<quint32> expectedIds;
};

class BattleListFilter : public ::testing::TestWithParam<TFilterCase>
{
protected:
    // One creature of each kind the filter tells apart. Creature 5 carries a skull, creatures 6
    // and 7 carry party flags, and player 4 has neither set.
    BattleListFilter()
    {
        m_World.add(2, TBattleListWorld::Monster, 101, 100, QStringLiteral("rat"));
        m_World.add(3, TBattleListWorld::Npc, 102, 100, QStringLiteral("Trader"));
        m_World.add(4, TBattleListWorld::Player, 103, 100, QStringLiteral("Plain"));
        m_World.add(5, TBattleListWorld::Player, 104, 100, QStringLiteral("Skulled"))->setSkull(4);
        m_World.add(6, TBattleListWorld::Player, 105, 100, QStringLiteral("Member"))->setPartyFlag(3);
        m_World.add(7, TBattleListWorld::Player, 106, 100, QStringLiteral("Stranger"))->setPartyFlag(11);
        m_World.add(8, TBattleListWorld::OwnSummon, 107, 100, QStringLiteral("Summon"));
    }

    TBattleListWorld m_World;
};

TEST_P(BattleListFilter, HidesOnlyTheCreaturesOfTheClearedFlag)
{
    TBattleListWidgetOptions Options;
    // Clears only the case's flag; the expected lists show that the default values of the other
    // flags let every kind through.
    Options.*(GetParam().pFlag) = false;
    // The filter removes rows from the built list in place; its third argument is the world's
    // creature storage.
    TBattleListEntries Entries = m_World.pRenderProvider->buildEntries();
    quelm::creatures::applyBattleListFilter(Entries, Options, *m_World.pCreatures);
    EXPECT_EQ(idsOf(Entries), GetParam().expectedIds);
}

// Traces: clearing showPlayers hides 4 to 7 but keeps own summon 8. Clearing showNonSkulledPlayers
// hides 4, 6 and 7 and keeps 5, whose skull is set. Clearing showPartyMembers hides only 6, whose
// party flag is 3.
INSTANTIATE_TEST_SUITE_P(
    Flags, BattleListFilter,
    ::testing::Values(
        TFilterCase{"Monsters", &TBattleListWidgetOptions::showMonsters, {3, 4, 5, 6, 7, 8}},
        TFilterCase{"NPCs", &TBattleListWidgetOptions::showNPCs, {2, 4, 5, 6, 7, 8}},
        TFilterCase{"Players", &TBattleListWidgetOptions::showPlayers, {2, 3, 8}},
        TFilterCase{"NonSkulledPlayers", &TBattleListWidgetOptions::showNonSkulledPlayers, {2, 3, 5, 8}},
        // Party flag 11 marks a player outside the party.
        TFilterCase{"PartyMembers", &TBattleListWidgetOptions::showPartyMembers, {2, 3, 4, 5, 7, 8}}),
    [](const ::testing::TestParamInfo<TFilterCase>& Info) { return std::string(Info.param.pName); });

// With all five flags cleared, the monster is dropped but another creature's summon stays, so
// these flags do not hide summons.
TEST(BattleListFilterAllOff, KeepsSummons)
{
    TBattleListWorld World;
    World.add(2, TBattleListWorld::Monster, 101, 100, QStringLiteral("rat"));
    World.add(3, TBattleListWorld::OtherSummon, 102, 100, QStringLiteral("Summon"));
    TBattleListWidgetOptions Options;
    Options.showPlayers = Options.showNPCs = Options.showMonsters = false;
    Options.showNonSkulledPlayers = Options.showPartyMembers = false;
    TBattleListEntries Entries = World.pRenderProvider->buildEntries();
    quelm::creatures::applyBattleListFilter(Entries, Options, *World.pCreatures);
    EXPECT_EQ(idsOf(Entries), std::vector<quint32>{3});
}

TEST(BattleListEntries, ListVisibleLivingCreaturesButThePlayerWithTheirValues)
{
    TBattleListWorld World;
    // The sixth argument is health; 40 is expected to show as 0.4 below. Creatures added without
    // it are listed, so its default counts as alive.
    auto pRat = World.add(3, TBattleListWorld::Monster, 103, 98, QStringLiteral("rat"), 40);
    pRat->setGuildFlag(2);
    pRat->setPartyFlag(1);
    pRat->setSkull(5);
    World.add(2, TBattleListWorld::OwnSummon, 101, 100, QStringLiteral("Summon"));
    // Creature 4 here and creature 5 on the next line (health 0) are both expected to be left out
    // of the list.
    World.add(4, TBattleListWorld::Monster, 100, 120, QStringLiteral("far away"));
    World.add(5, TBattleListWorld::Monster, 102, 100, QStringLiteral("dead"), 0);
    // The highlight is set on the creature storage and must appear as the rat row's highlighted
    // flag, and on no other row.
    World.pCreatures->setHighlightedCreature(3);

    const TBattleListEntries Entries = World.pRenderProvider->buildEntries();
    // Rows come in creature id order, 2 before 3, although the rat was added first.
    ASSERT_EQ(idsOf(Entries), (std::vector<quint32>{2, 3}));
    const TBattleListEntry& Rat = Entries[1];
    // The stored name "rat" is expected as "Rat", with its first letter in upper case.
    EXPECT_EQ(Rat.name, QStringLiteral("Rat"));
    EXPECT_EQ(Rat.distance, 3U);
    EXPECT_FLOAT_EQ(Rat.health, 0.4F);
    EXPECT_TRUE(Rat.highlighted);
    EXPECT_EQ(Rat.guildFlag, 2);
    EXPECT_EQ(Rat.partyFlag, 1);
    EXPECT_EQ(Rat.playerKillerMark, 5);
    // summonFlag 1 is the value expected for the own summon.
    EXPECT_EQ(Entries[0].summonFlag, 1);
    EXPECT_FALSE(Entries[0].highlighted);
}

TEST(BattleListEntries, ACreatureThatComesBackIsYoungerThanThoseThatStayed)
{
    TBattleListWorld World;
    auto pOld = World.add(2, TBattleListWorld::Monster, 101, 100, QStringLiteral("a"));
    auto pLeaving = World.add(3, TBattleListWorld::Monster, 102, 100, QStringLiteral("b"));
    // The serial is read before the creature leaves, to compare with the stamp it gets when it
    // returns.
    const quint32 LeavingStamp = pLeaving->getSerial();
    // The first rows keep the stamps their creatures were made with.
    TBattleListEntries Entries = World.pRenderProvider->buildEntries();
    EXPECT_EQ(Entries[1].age, LeavingStamp);

    // Moving it out takes it off the list, as the next line checks; that build is also one in
    // which the provider sees the creature absent.
    pLeaving->setPosition(quelm::worldmap::TWorldMapCoordinate(130, 100, 7));
    EXPECT_EQ(idsOf(World.pRenderProvider->buildEntries()), std::vector<quint32>{2});
    // The newcomer is added while creature 3 is away; its stamp must still exceed the one of the
    // creature that stayed.
    auto pNewcomer = World.add(4, TBattleListWorld::Monster, 103, 100, QStringLiteral("c"));
    // Back in range, creature 3 must get a stamp above both its first one and creature 2's, so age
    // sorting treats it as younger than a creature that never left.
    pLeaving->setPosition(quelm::worldmap::TWorldMapCoordinate(102, 100, 7));
    Entries = World.pRenderProvider->buildEntries();
    // Rows stay in id order, so index 1 is creature 3 and index 2 the newcomer, whatever their
    // ages.
    ASSERT_EQ(idsOf(Entries), (std::vector<quint32>{2, 3, 4}));
    // Creature 2 never left, so it keeps the stamp it was created with.
    EXPECT_EQ(Entries[0].age, pOld->getSerial());
    EXPECT_GT(Entries[1].age, Entries[0].age);
    EXPECT_GT(Entries[1].age, LeavingStamp);
    EXPECT_GT(Entries[2].age, Entries[0].age);
}

class BattleListTargetKeys : public ::testing::Test
{
protected:
    // Members are built in declaration order, with m_World first, so its creature storage and
    // render provider exist when m_Handler receives them. Moving m_World below m_Handler would
    // hand over members that are not yet constructed.
    BattleListTargetKeys()
        : m_pOptions(std::make_shared<quelm::config::TClientOptions>(nullptr, nullptr)),
          m_Handler(m_pOptions, m_World.pCreatures, m_World.pRenderProvider)
    {
        // QSignalSpy can record a shared_ptr<IGameAction> argument only after the type is
        // registered with Qt's meta-type system.
        qRegisterMetaType<std::shared_ptr<quelm::input::IGameAction>>();
    }

    // The creature each key press attacks, 0 when none.
    quint32 press(bool Previous)
    {
        // A new spy for each press counts only the action that this press publishes.
        QSignalSpy Published(&m_Handler, &quelm::gamewindow::TBattleListGameActionHandler::publishGameAction);
        if (Previous)
        {
            m_Handler.handleGameAction(std::make_shared<quelm::input::TGameActionAttackPreviousTarget>());
        }
        else
        {
            m_Handler.handleGameAction(std::make_shared<quelm::input::TGameActionAttackNextTarget>());
        }
        // No published action means the key found nothing to attack.
        if (Published.isEmpty())
        {
            return 0;
        }
        // One press may publish at most one action, and it must be an attack on a creature. The id
        // is read through TGameActionCreature, and a failed cast also yields 0.
        EXPECT_EQ(Published.size(), 1);
        const auto pAction = Published.first().first().value<std::shared_ptr<quelm::input::IGameAction>>();
        EXPECT_EQ(pAction->getType(), quelm::input::GameActionAttackCreature);
        const auto pCreature = std::dynamic_pointer_cast<quelm::input::TGameActionCreature>(pAction);
        return pCreature ? pCreature->getCreatureID() : 0;
    }

    TBattleListWorld m_World;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    quelm::gamewindow::TBattleListGameActionHandler m_Handler;
};

TEST_F(BattleListTargetKeys, WalkTheListFromTheAttackedCreatureSkippingNpcsAndWrapping)
{
    m_World.add(2, TBattleListWorld::Monster, 101, 100, QStringLiteral("a"));
    m_World.add(3, TBattleListWorld::Npc, 102, 100, QStringLiteral("b"));
    m_World.add(4, TBattleListWorld::Monster, 103, 100, QStringLiteral("c"));
    // With no attack target, the next key picks the first row, creature 2.
    EXPECT_EQ(press(false), 2U);
    m_World.pCreatures->setAttackTarget(2);
    // With target 2, the next key skips NPC 3 and picks 4. With target 4, it wraps around to 2.
    EXPECT_EQ(press(false), 4U);
    m_World.pCreatures->setAttackTarget(4);
    EXPECT_EQ(press(false), 2U);
    // Pressing a key does not change the target, so from target 4 the previous key gives 2, and
    // from target 2 it wraps to 4.
    EXPECT_EQ(press(true), 2U);
    m_World.pCreatures->setAttackTarget(2);
    EXPECT_EQ(press(true), 4U);
}

TEST_F(BattleListTargetKeys, FollowTheStoredSortOrder)
{
    // Creature 2, named far, comes first by id; the distance order set below must put creature 3
    // first.
    m_World.add(2, TBattleListWorld::Monster, 104, 100, QStringLiteral("far"));
    m_World.add(3, TBattleListWorld::Monster, 101, 100, QStringLiteral("near"));
    TBattleListWidgetOptions Options;
    Options.battleListSortOrder = {EBattleListSortKey::ByDistanceAscending,
                                   EBattleListSortKey::ByAgeAscending};
    // The handler holds this same options object, so the new order takes effect at the next press
    // without further wiring.
    m_pOptions->setBattleListWidgetOptions(Options);
    EXPECT_EQ(press(false), 3U);
}

TEST_F(BattleListTargetKeys, AttackNothingWithOnlyNpcsOrOnlyTheTarget)
{
    // An empty list attacks nothing.
    EXPECT_EQ(press(false), 0U);
    m_World.add(3, TBattleListWorld::Npc, 102, 100, QStringLiteral("b"));
    EXPECT_EQ(press(false), 0U);
    m_World.add(2, TBattleListWorld::Monster, 101, 100, QStringLiteral("a"));
    m_World.pCreatures->setAttackTarget(2);
    // When the only monster is already the target, there is no other creature to move to in either
    // direction, so no action is published.
    EXPECT_EQ(press(false), 0U);
    EXPECT_EQ(press(true), 0U);
}

} // namespace
