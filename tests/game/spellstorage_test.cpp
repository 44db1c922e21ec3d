/*
 * Tests TSpellStorage, which keeps cooldown end times for spells and spell groups and reports them
 * against a time in milliseconds given by the caller. TCooldownInfo holds an id, the time
 * remaining and the total length. getRunningSpellCooldowns lists only spells found in the spell
 * table, and getSpellGroupCooldowns always lists groups 1 to 4. removeExpiredCooldowns drops
 * entries that have passed, emitting runningCooldownsHaveChanged when it drops something and not
 * when nothing has passed.
 */
#include "game/spellstorage.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <vector>

using quelm::game::TCooldownInfo;
using quelm::game::TSpellStorage;

namespace
{

class SpellStorageTest : public ::testing::Test
{
protected:
    TSpellStorage Storage;
    QSignalSpy Changed{&Storage, &TSpellStorage::runningCooldownsHaveChanged};
};

// Spell 5 is in the spell table with a cooldown of 2000 ms; 34 is not.
constexpr quint8 KnownSpell = 5;
constexpr quint8 UnknownSpell = 34;

} // namespace

TEST_F(SpellStorageTest, ALaterMessageNeverShortensASpellCooldown)
{
    Storage.setSpellCooldown(KnownSpell, 3000);
    // The shorter end of 2000 does not replace 3000, yet both calls emit.
    Storage.setSpellCooldown(KnownSpell, 2000);
    EXPECT_EQ(Changed.count(), 2);
    // At time 1000, 3000 - 1000 = 2000 remains, and the total of 2000 is the table's cooldown.
    EXPECT_EQ(Storage.getRunningSpellCooldowns(1000), (std::vector<TCooldownInfo>{{KnownSpell, 2000, 2000}}));
    Storage.setSpellCooldown(KnownSpell, 4000);
    // A later end extends the cooldown: 4000 - 1000 = 3000 remains, and the total stays the
    // table's 2000.
    EXPECT_EQ(Storage.getRunningSpellCooldowns(1000), (std::vector<TCooldownInfo>{{KnownSpell, 3000, 2000}}));
}

TEST_F(SpellStorageTest, ASpellEndingNowIsNotRunningButStaysUntilItHasPassed)
{
    Storage.setSpellCooldown(KnownSpell, 3000);
    Changed.clear();
    // An end equal to the query time is no longer running, but removal at that same time keeps the
    // entry; only 3001 drops it.
    EXPECT_TRUE(Storage.getRunningSpellCooldowns(3000).empty());
    Storage.removeExpiredCooldowns(3000);
    EXPECT_EQ(Changed.count(), 0);
    EXPECT_EQ(Storage.getRunningSpellCooldowns(2999).size(), 1u);
    Storage.removeExpiredCooldowns(3001);
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_TRUE(Storage.getRunningSpellCooldowns(0).empty());
}

TEST_F(SpellStorageTest, SpellsUnknownToTheTableAreStoredButNeverReported)
{
    Storage.setSpellCooldown(UnknownSpell, 5000);
    Storage.setSpellCooldown(1, 5000);
    // Spell 1 is reported with its table total of 1000, while spell 34 is stored yet left out.
    EXPECT_EQ(Storage.getRunningSpellCooldowns(0), (std::vector<TCooldownInfo>{{1, 5000, 1000}}));
    Changed.clear();
    // Removing only stored entries, the unreported spell 34 among them, still counts as a change.
    Storage.removeExpiredCooldowns(5001);
    EXPECT_EQ(Changed.count(), 1);
}

TEST_F(SpellStorageTest, GroupsWithoutCooldownNeverDivideByZero)
{
    // Idle groups report 0 remaining and a total of 1, so a ratio of remaining to total never
    // divides by zero.
    const std::vector<TCooldownInfo> Idle{{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}};
    EXPECT_EQ(Storage.getSpellGroupCooldowns(0), Idle);
    EXPECT_EQ(Storage.getSpellGroupCooldowns(123456789), Idle);
}

TEST_F(SpellStorageTest, GroupCooldownRunsOutAndIsResetByTheCleanUp)
{
    Storage.setSpellGroupCooldown(2, 1000, 3000);
    EXPECT_EQ(Changed.count(), 1);
    // Group 2 is at index 1; it runs from 1000 to 3000, so at 2500 it has 500 left of 2000.
    EXPECT_EQ(Storage.getSpellGroupCooldowns(2500).at(1), (TCooldownInfo{2, 500, 2000}));
    // Past the end the remaining time is clamped to 0, and the total stays 2000 until cleanup.
    EXPECT_EQ(Storage.getSpellGroupCooldowns(3500).at(1), (TCooldownInfo{2, 0, 2000}));
    // An end equal to the cleanup time is kept, so nothing is emitted yet.
    Storage.removeExpiredCooldowns(3000);
    EXPECT_EQ(Changed.count(), 1);
    Storage.removeExpiredCooldowns(3500);
    EXPECT_EQ(Changed.count(), 2);
    // After removal the group falls back to the idle form {2, 0, 1}.
    EXPECT_EQ(Storage.getSpellGroupCooldowns(3500).at(1), (TCooldownInfo{2, 0, 1}));
}

TEST_F(SpellStorageTest, GroupsOutsideTheFourAreStoredButNotReported)
{
    // Group 9 is stored, yet the report still lists exactly groups 1 to 4, and its expiry emits
    // when cleaned up.
    Storage.setSpellGroupCooldown(9, 0, 1000);
    const std::vector<TCooldownInfo> Groups = Storage.getSpellGroupCooldowns(0);
    ASSERT_EQ(Groups.size(), 4u);
    EXPECT_EQ(Groups.back().id, 4);
    Changed.clear();
    Storage.removeExpiredCooldowns(2000);
    EXPECT_EQ(Changed.count(), 1);
}
