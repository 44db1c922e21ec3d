#include "creatures/creature.h"
#include "creatures/creaturemovementspeedcalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{

using namespace quelm::creatures;
using quelm::worldmap::TWorldMapExtent;

const TWorldMapExtent EastStep(1, 0, 0);
const TWorldMapExtent NorthEastStep(1, -1, 0);

// Constants that give every speed the same speed value: a = 0 leaves only c.
TCreatureMovementSpeedCalculator calculatorWithSpeedValue(int SpeedValue, quint16 Tick)
{
    TCreatureMovementSpeedCalculator Calculator;
    Calculator.setParameters(0.0, 1.0, SpeedValue);
    Calculator.setTick(Tick);
    return Calculator;
}

TEST(CreatureMovementSpeedCalculator, SpeedValueFollowsTheLoginFormula)
{
    TCreatureMovementSpeedCalculator Calculator;
    Calculator.setParameters(857.36, 261.29, -4795.01);
    EXPECT_EQ(Calculator.getSpeedValue(220),
              static_cast<int>(857.36 * std::log(220 + 261.29) - 4795.01 + 0.5));
    // Truncation toward zero, not rounding down.
    Calculator.setParameters(0.0, 0.0, -3.7);
    EXPECT_EQ(Calculator.getSpeedValue(100), -3);
    // Before the login message every speed gives 0, also a speed of 0 (0 * ln 0 has no value).
    EXPECT_EQ(TCreatureMovementSpeedCalculator().getSpeedValue(220), 0);
    EXPECT_EQ(TCreatureMovementSpeedCalculator().getSpeedValue(0), 0);
    // Constants far outside what a server sends stay within int.
    Calculator.setParameters(1e300, 0.0, 0.0);
    EXPECT_EQ(Calculator.getSpeedValue(200), std::numeric_limits<int>::max());
}

TEST(CreatureMovementSpeedCalculator, StepDurationIsRoundedUpToWholeTicks)
{
    struct TRow
    {
        int speedValue;
        quint16 groundSpeed;
        quint16 tick;
        qint64 duration;
    };
    const TRow Rows[] = {
        {500, 150, 50, 300},                                             // 300 exactly
        {500, 150, 40, 320},                                             // 300 -> 8 ticks of 40
        {300, 100, 1, 333},                                              // floor(333.3)
        {1000, 301, 50, 350}, {1000, 300, 50, 300}, {1000, 255, 1, 255}, // no field stored at the destination
        {1000, 0, 50, 0},                                                // no lower bound
    };
    const TCreature Creature;
    for (const TRow& Row : Rows)
    {
        SCOPED_TRACE(::testing::Message() << Row.speedValue << " " << Row.groundSpeed << " " << Row.tick);
        const auto Calculator = calculatorWithSpeedValue(Row.speedValue, Row.tick);
        EXPECT_EQ(Calculator.getStepDuration(Creature, EastStep, Row.groundSpeed), Row.duration);
    }
}

TEST(CreatureMovementSpeedCalculator, OnlyThePredictionCountsDiagonalsThreeTimes)
{
    const auto Calculator = calculatorWithSpeedValue(1000, 1);
    const TCreature Creature;
    EXPECT_EQ(Calculator.getStepDurationWithDiagonal(Creature, NorthEastStep, 100), 300);
    EXPECT_EQ(Calculator.getStepDuration(Creature, NorthEastStep, 100), 100);
    EXPECT_EQ(Calculator.getStepDurationWithDiagonal(Creature, EastStep, 100), 100);
}

TEST(CreatureMovementSpeedCalculator, SpeedValueOfZeroGivesNoStepTime)
{
    const TCreature Creature;
    EXPECT_EQ(TCreatureMovementSpeedCalculator().getStepDuration(Creature, EastStep, 150), 0);
    EXPECT_EQ(TCreatureMovementSpeedCalculator().getStepDurationWithDiagonal(Creature, NorthEastStep, 150),
              0);
}

TEST(CreatureMovementSpeedCalculator, TheSlowestSpeedsTakeTheLongestStepNotNone)
{
    TCreatureMovementSpeedCalculator Calculator;
    Calculator.setParameters(857.36, 261.29, -4795.01);
    Calculator.setTick(50);
    TCreature Creature;
    // Speeds 1 to 7 give a speed value of 0 or less with these constants: each still takes time,
    // and a slower creature never steps faster than a quicker one.
    qint64 previous = std::numeric_limits<qint64>::max();
    for (const quint16 Speed : {1, 4, 7, 8, 10, 220})
    {
        Creature.setSpeed(Speed);
        const qint64 duration = Calculator.getStepDuration(Creature, EastStep, 150);
        EXPECT_GT(duration, 0) << Speed;
        EXPECT_LE(duration, previous) << Speed;
        previous = duration;
    }
    Creature.setSpeed(1);
    EXPECT_EQ(Calculator.getStepDuration(Creature, EastStep, 150), 150000);
}

TEST(CreatureMovementSpeedCalculator, RejectsExtentsThatAreNotOneStep)
{
    const auto Calculator = calculatorWithSpeedValue(1000, 1);
    const TCreature Creature;
    for (const TWorldMapExtent& Extent :
         {TWorldMapExtent(2, 0, 0), TWorldMapExtent(0, 0, 0), TWorldMapExtent(1, 0, 1)})
    {
        EXPECT_THROW(Calculator.getStepDuration(Creature, Extent, 100), std::invalid_argument);
    }
}

} // namespace
