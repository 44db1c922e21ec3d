/*
 * Tests TPlayerData through its getters and two Qt signals, playerDataChanged and
 * experienceGained, each watched by a QSignalSpy. Every test starts from a fresh fixture built
 * with combat mode 2 and chase mode 1, then calls setters and turns the event loop before it
 * counts notifications. Setters given equal values, and setVocation, schedule no
 * playerDataChanged, and any number of changes within one turn merge into a single one.
 * experienceGained is emitted at once from setExperience, while playerDataChanged waits for the
 * event loop.
 */
#include "game/playerdata.h"
#include "game/skill.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>

#include <stdexcept>

using quelm::game::TPlayerData;

namespace
{

class PlayerDataTest : public ::testing::Test
{
protected:
    // The change timer fires on the next turn of the event loop.
    static void returnToEventLoop() { QCoreApplication::processEvents(); }

    // The two constructor arguments become the combat mode and the chase mode, as the first test
    // checks.
    TPlayerData Data{2, 1};
    // The spies are declared after Data, and members are initialised in declaration order, so they
    // connect to an object that already exists.
    QSignalSpy Changed{&Data, &TPlayerData::playerDataChanged};
    QSignalSpy Gained{&Data, &TPlayerData::experienceGained};
};

} // namespace

TEST_F(PlayerDataTest, StartsWithTheTableValuesAndTheGivenTactics)
{
    EXPECT_EQ(Data.getCombatMode(), 2);
    EXPECT_EQ(Data.getChaseMode(), 1);
    EXPECT_EQ(Data.getSecureMode(), 1);
    EXPECT_EQ(Data.getPvpMode(), 0);
    EXPECT_EQ(Data.getVocation(), 0);
    // These are the defaults in the order setExperienceGainFactors takes them, so setting exactly
    // these values later counts as no change.
    const TPlayerData::TExperienceGainFactors Factors{1.0, 0.0, 0.0, 0.0, 1.0};
    EXPECT_EQ(Data.getExperienceGainFactors(), Factors);
    EXPECT_EQ(Data.getSkill(quelm::game::SKILL_MANA_LEECH_AMOUNT), quelm::game::TSkillValue());
    // Construction itself schedules no notification, so nothing arrives even after a turn of the
    // event loop.
    returnToEventLoop();
    EXPECT_EQ(Changed.count(), 0);
}

TEST_F(PlayerDataTest, ManyChangesInOneTurnGiveOneNotification)
{
    Data.setHitPoints(10);
    Data.setMaxHitPoints(20);
    Data.setMana(5);
    Data.setMaxMana(50);
    Data.setLevel(8);
    Data.setSoulPoints(100);
    Data.setStamina(2520);
    Data.setFoodTime(90);
    Data.setBankBalance(1000);
    Data.setSkill(quelm::game::SKILL_FISHING, 10, 10, 50);
    // No setter emits synchronously; the single notification only comes once the event loop runs.
    EXPECT_EQ(Changed.count(), 0);
    returnToEventLoop();
    EXPECT_EQ(Changed.count(), 1);
    // A second turn adds nothing, so one pending notification is used up when it fires.
    returnToEventLoop();
    EXPECT_EQ(Changed.count(), 1);
}

TEST_F(PlayerDataTest, EqualValuesAndTheVocationNotifyNothing)
{
    // Each value here equals what the fixture already holds, such as combat mode 2 from the
    // constructor, so none of these counts as a change.
    Data.setHitPoints(0);
    Data.setCombatMode(2);
    Data.setPlayerStates({});
    Data.setBlessings({});
    Data.setExperienceGainFactors(1.0, 0.0, 0.0, 0.0, 1.0);
    Data.setSpeedAndBaseSpeed(0, 0);
    // The vocation is stored, as the check below shows, yet setVocation still schedules no
    // notification.
    Data.setVocation(3);
    returnToEventLoop();
    EXPECT_EQ(Changed.count(), 0);
    EXPECT_EQ(Data.getVocation(), 3);
}

TEST_F(PlayerDataTest, ExperienceGainsCountOnlyRisesAfterTheFirstValue)
{
    struct TStep
    {
        quint64 experience;
        int expectedGains;
        quint64 lastGain;
    };
    // Trace: 1000 is the first value and gives no signal; 1250 gives a gain of 250; falling back
    // to 1000 gives none; 1001 then gains 1, measured from the last value 1000 and not from the
    // peak 1250.
    const TStep Steps[] = {
        {1000, 0, 0},                   // the first value is no gain
        {1250, 1, 250}, {1000, 1, 250}, // a decrease is no gain
        {1000, 1, 250},                 // unchanged
        {1001, 2, 1},
    };
    for (const TStep& Step : Steps)
    {
        Data.setExperience(Step.experience);
        EXPECT_EQ(Gained.count(), Step.expectedGains) << Step.experience;
        if (Step.expectedGains > 0)
        {
            // The signal's first argument carries the difference from the previous experience, not
            // the new total.
            EXPECT_EQ(Gained.last().at(0).value<TPlayerData::ExperiencePoints>(), Step.lastGain);
        }
        EXPECT_EQ(Data.getExperience(), Step.experience);
    }
    returnToEventLoop();
    // Every experience change above, rises and falls alike, merges into this one notification.
    EXPECT_EQ(Changed.count(), 1);
}

TEST_F(PlayerDataTest, PercentagesAreCappedAndSafeWithoutMaximum)
{
    struct TCase
    {
        quint16 value;
        quint16 maximum;
        quint8 expected;
    };
    // 0/0 and 50/0 give 0 instead of dividing by zero; 150/100 is capped at 100; 1/3 gives 33, so
    // the quotient is truncated; 65535/65535 gives 100, so the product with 100 is computed wider
    // than 16 bits.
    const TCase Cases[] = {{0, 0, 0},  {50, 0, 0},      {150, 100, 100},
                           {1, 3, 33}, {100, 100, 100}, {65535, 65535, 100}};
    for (const TCase& Case : Cases)
    {
        // Hit points and mana are set alike, so one table checks both percentage getters.
        Data.setHitPoints(Case.value);
        Data.setMaxHitPoints(Case.maximum);
        Data.setMana(Case.value);
        Data.setMaxMana(Case.maximum);
        EXPECT_EQ(Data.getHitPointsPercent(), Case.expected) << Case.value << "/" << Case.maximum;
        EXPECT_EQ(Data.getManaPercent(), Case.expected) << Case.value << "/" << Case.maximum;
    }
}

TEST_F(PlayerDataTest, SpeedSettersKeepTheOtherHalf)
{
    // The first argument is the current speed, the second the base speed.
    Data.setSpeedAndBaseSpeed(220, 200);
    Data.setSpeed(300);
    EXPECT_EQ(Data.getSpeed().value, 300);
    EXPECT_EQ(Data.getSpeed().baseValue, 200);
    Data.setBaseSpeed(210);
    EXPECT_EQ(Data.getSpeed().value, 300);
    EXPECT_EQ(Data.getSpeed().baseValue, 210);
    // Neither setter touches the percent field, which stays at its default of 0.
    EXPECT_EQ(Data.getSpeed().percent, 0);
}

TEST_F(PlayerDataTest, SkillsAreLimitedToTheFourteenKeys)
{
    // Key 5 is not one of the skill keys, so both reading and writing throw instead of adding an
    // entry.
    EXPECT_THROW(Data.getSkill(5), std::out_of_range);
    EXPECT_THROW(Data.setSkill(5, 1, 1, 1), std::out_of_range);
    Data.setSkill(quelm::game::SKILL_MAGIC_LEVEL, 12, 10, 40);
    const quelm::game::TSkillValue MagicLevel = Data.getSkill(quelm::game::SKILL_MAGIC_LEVEL);
    EXPECT_EQ(MagicLevel.value, 12);
    EXPECT_EQ(MagicLevel.baseValue, 10);
    EXPECT_EQ(MagicLevel.percent, 40);
    try
    {
        Data.getSkill(1);
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& Error)
    {
        // The expected text is the message the Microsoft C++ standard library gives for
        // std::map::at, which ties this check to that library.
        EXPECT_STREQ(Error.what(), "invalid map<K, T> key");
    }
}

TEST_F(PlayerDataTest, DerivedAnswers)
{
    EXPECT_FALSE(Data.hasPlayerState7());
    EXPECT_FALSE(Data.hasAdventurersBlessing());
    // With state 7 in the list {3, 7, 14}, hasPlayerState7 turns true.
    Data.setPlayerStates({3, 7, 14});
    Data.setBlessings({0, 6});
    // 5,000,000,000 is beyond 32 bits, so the bank balance and the total must be 64-bit; the total
    // is bank plus inventory, 5,000,000,000 + 250.
    Data.setBankBalance(5'000'000'000);
    Data.setInventoryBalance(250);
    EXPECT_TRUE(Data.hasPlayerState7());
    EXPECT_TRUE(Data.hasAdventurersBlessing());
    EXPECT_EQ(Data.getTotalBalance(), 5'000'000'250);
    EXPECT_EQ(Data.getPlayerStates(), (std::vector<qint32>{3, 7, 14}));
}
