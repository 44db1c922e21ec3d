/*
 * Tests the animation classes with fixed numbers: TAnimator's phase for each loop type and
 * start-phase rule, its catch-up after a long pause, TMovingOutfitAnimator's phase length derived
 * from the step duration and its limits, TDurationTween's single finish report, and the rounding
 * of TWorldMapLinearMovementTween. The fixture replaces the process-wide random generator with one
 * that draws predictably and counts its draws, and puts the previous generator back after each
 * test, so random phase durations and random start phases become exact expectations.
 */
#include "animation/animationstaticdata.h"
#include "animation/animator.h"
#include "animation/durationtween.h"
#include "animation/movingoutfitanimator.h"
#include "animation/worldmaplinearmovementtween.h"
#include "shared/randomnumbergenerator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

using namespace quelm::animation;
using ELoopType = TAnimationStaticData::ELoopType;

// Always draws the lower bound (or a fixed start phase) and counts its draws.
class TLowestRandomNumberGenerator : public ::shared::TRandomNumberGenerator
{
public:
    // Returns the lower bound plus m_StartPhaseOffset, capped at Max: with offset 1 a draw over 0
    // to 2 gives 1, a draw over 5 to 5 stays 5. Every call is counted so a test can bound how
    // often the animator draws.
    std::uint32_t getRandomNumber(std::uint32_t Min, std::uint32_t Max) override
    {
        ++m_Draws;
        return std::min(Max, Min + m_StartPhaseOffset);
    }
    // 64-bit draws ignore the offset and always give the lower bound.
    std::int64_t getRandomNumber64(std::int64_t Min, std::int64_t) override
    {
        ++m_Draws;
        return Min;
    }
    std::uint32_t m_StartPhaseOffset = 0;
    int m_Draws = 0;
};

// Installs a predictable random source for the animators and puts the old one back afterwards.
class AnimatorTest : public ::testing::Test
{
protected:
    // The previous generator is saved before the swap; without TearDown restoring it, every later
    // test in the process would keep drawing from this fake.
    void SetUp() override
    {
        m_pPrevious = ::shared::randomNumberGenerator();
        ::shared::setRandomNumberGenerator(m_pGenerator);
    }
    void TearDown() override { ::shared::setRandomNumberGenerator(m_pPrevious); }

    std::shared_ptr<TLowestRandomNumberGenerator> m_pGenerator =
        std::make_shared<TLowestRandomNumberGenerator>();
    std::shared_ptr<::shared::TRandomNumberGenerator> m_pPrevious;
};

// Every phase gets the same fixed duration, so phase boundaries fall on multiples of Duration
// after the start.
TAnimationStaticData fixedAnimation(int Phases, qint64 Duration, ELoopType LoopType, quint32 LoopCount = 0)
{
    TAnimationStaticData Data;
    for (int Phase = 0; Phase < Phases; ++Phase)
    {
        Data.addFixedPhase(Duration);
    }
    Data.setLoopType(LoopType);
    Data.setLoopCount(LoopCount);
    return Data;
}

// One row of the phase table; m_Name becomes the test's name through the lambda at the end of the
// instantiation.
struct TPhaseTableCase
{
    const char* m_Name;
    TAnimationStaticData m_Data;
    qint64 m_StartTime;
    // (time, expected phase, expected finished), advanced in order.
    std::vector<std::tuple<qint64, qint32, bool>> m_Steps;
};

class AnimatorPhaseTable : public AnimatorTest, public ::testing::WithParamInterface<TPhaseTableCase>
{
};

TEST_P(AnimatorPhaseTable, ShowsThePhaseOfEachTime)
{
    TAnimator Animator(GetParam().m_Data, GetParam().m_StartTime);
    // Steps run in order on one animator, so each expectation depends on the state the earlier
    // steps left behind.
    for (const auto& [Time, Phase, Finished] : GetParam().m_Steps)
    {
        Animator.advance(Time);
        EXPECT_EQ(Animator.currentPhase(), Phase) << "at " << Time;
        EXPECT_EQ(Animator.isFinished(), Finished) << "at " << Time;
    }
}

// Takes the data by value so a table row can derive a variant without touching the helper's
// result.
TAnimationStaticData withStartPhase(TAnimationStaticData Data, quint32 Phase, bool Synchronized = false)
{
    Data.setDefaultStartPhase(Phase);
    Data.setSynchronized(Synchronized);
    return Data;
}

// Traces with 100 ms phases: started at 1000, 1250 is 250 ms in, phase 2, and 1300 wraps to 0;
// ping-pong visits 0, 1, 2, 1, 0 without repeating the end phases; two counted loops of two phases
// last 400 ms and then stay on phase 1; 1050 ms of three phases is 1050 mod 300 = 150, phase 1; a
// start phase of 7 with three phases gives 2, the last phase, not 7 mod 3; synchronized at 1050
// likewise counts 150 ms into the cycle.
INSTANTIATE_TEST_SUITE_P(
    Loops, AnimatorPhaseTable,
    ::testing::Values(
        TPhaseTableCase{
            "InfiniteWrapsAround",
            fixedAnimation(3, 100, ELoopType::Infinite),
            1000,
            {{1000, 0, false}, {1099, 0, false}, {1100, 1, false}, {1250, 2, false}, {1300, 0, false}}},
        TPhaseTableCase{"PingPongTurnsAtBothEnds",
                        fixedAnimation(3, 100, ELoopType::PingPong),
                        0,
                        {{0, 0, false},
                         {100, 1, false},
                         {200, 2, false},
                         {300, 1, false},
                         {400, 0, false},
                         {500, 1, false},
                         {600, 2, false}}},
        TPhaseTableCase{
            "CountedStopsOnTheLastPhase",
            fixedAnimation(2, 100, ELoopType::Counted, 2),
            0,
            {{100, 1, false}, {200, 0, false}, {399, 1, false}, {400, 1, true}, {10000, 1, true}}},
        TPhaseTableCase{"CountedOnceOfOnePhase",
                        fixedAnimation(1, 100, ELoopType::Counted, 1),
                        0,
                        {{99, 0, false}, {100, 0, true}}},
        TPhaseTableCase{"ZeroDurationsNeverChange",
                        fixedAnimation(3, 0, ELoopType::Infinite),
                        0,
                        {{0, 0, false}, {1000, 0, false}}},
        TPhaseTableCase{"OnePhasePingPongStaysInside",
                        fixedAnimation(1, 100, ELoopType::PingPong),
                        0,
                        {{100, 0, false}, {250, 0, false}, {1000, 0, false}}},
        // One call that skips many phases lands where stepping would have.
        TPhaseTableCase{
            "JumpAheadInOneCall", fixedAnimation(3, 100, ELoopType::Infinite), 0, {{1050, 1, false}}},
        TPhaseTableCase{"StartPhaseFromTheData",
                        withStartPhase(fixedAnimation(3, 100, ELoopType::Infinite), 2),
                        0,
                        {{0, 2, false}, {100, 0, false}}},
        TPhaseTableCase{"StartPhaseBeyondTheListIsKeptInside",
                        withStartPhase(fixedAnimation(3, 100, ELoopType::Infinite), 7),
                        0,
                        {{0, 2, false}}},
        // A synchronized animation counts from time 0, not from its start.
        TPhaseTableCase{"SynchronizedRunsOnTheClock",
                        withStartPhase(fixedAnimation(3, 100, ELoopType::Infinite), 0, true),
                        1050,
                        {{1050, 1, false}, {1100, 2, false}}}),
    [](const ::testing::TestParamInfo<TPhaseTableCase>& Info) { return std::string(Info.param.m_Name); });

// Ranges of 100 to 200 ms mean a fresh duration per phase; stepping phase by phase through 10 000
// cycles would cost 30 000 draws, so fewer than 20 shows whole cycles are skipped. Where the phase
// lands depends on how they are skipped, so only its range is checked.
TEST_F(AnimatorTest, CatchUpAfterALongPauseSkipsWholeCycles)
{
    // Ranges of 100 to 200 ms, drawn at their lower end: each drawn duration costs one draw.
    TAnimationStaticData Data;
    for (int Phase = 0; Phase < 3; ++Phase)
    {
        Data.addPhase(TPhaseDurationRange(100, 200));
    }
    TAnimator Animator(Data, 0);
    const int DrawsAtStart = m_pGenerator->m_Draws;
    // 10 000 cycles of the 600 ms maximum cycle.
    Animator.advance(6000000 + 50);
    EXPECT_LT(m_pGenerator->m_Draws - DrawsAtStart, 20);
    const qint32 Phase = Animator.currentPhase();
    EXPECT_GE(Phase, 0);
    EXPECT_LT(Phase, 3);
}

TEST_F(AnimatorTest, RandomStartPhaseAndRandomDurationsUseTheProcessWideGenerator)
{
    TAnimationStaticData Data;
    Data.addPhase(TPhaseDurationRange(100, 300));
    Data.addPhase(TPhaseDurationRange(100, 300));
    Data.addPhase(TPhaseDurationRange(100, 300));
    Data.setRandomStartPhase(true);
    // Shifts the start-phase draw one above its lower bound, so the animator starts on phase 1
    // instead of 0.
    m_pGenerator->m_StartPhaseOffset = 1;
    TAnimator Animator(Data, 0);
    EXPECT_EQ(Animator.currentPhase(), 1);
    // The lowest draw is 100 ms per phase.
    Animator.advance(100);
    EXPECT_EQ(Animator.currentPhase(), 2);
}

// Two fixed phases of 100 ms plus a range of 10 to 20 give minimum 100 + 100 + 10 = 210 and
// maximum 100 + 100 + 20 = 220; index 2 is past the two phases, and a range with its minimum above
// its maximum is refused at construction.
TEST(AnimationStaticData, PhaseDurationOutsideThePhasesIsRefused)
{
    TAnimationStaticData Data = fixedAnimation(2, 100, ELoopType::Infinite);
    ::shared::TRandomNumberGenerator Generator;
    EXPECT_EQ(Data.phaseDuration(1, Generator), 100);
    EXPECT_THROW(Data.phaseDuration(2, Generator), std::out_of_range);
    EXPECT_THROW(TPhaseDurationRange(5, 4), std::invalid_argument);
    Data.addPhase(TPhaseDurationRange(10, 20));
    EXPECT_FALSE(Data.allPhasesFixed());
    EXPECT_EQ(Data.sumOfMinimumDurations(), 210);
    EXPECT_EQ(Data.sumOfMaximumDurations(), 220);
}

struct TWalkCase
{
    qint32 m_Phases;
    qint64 m_StepDuration;
    qint64 m_PhaseDuration;
};

class MovingOutfitPhaseDuration : public ::testing::TestWithParam<TWalkCase>
{
};

TEST_P(MovingOutfitPhaseDuration, OneCycleLastsTheStepWithinItsLimits)
{
    // The cycle lasts the step duration clamped to 280..720 ms and is split evenly over the
    // phases.
    TMovingOutfitAnimator Animator(GetParam().m_Phases, 280, 720);
    Animator.setMovement(GetParam().m_StepDuration, 0);
    EXPECT_EQ(Animator.phaseDuration(), GetParam().m_PhaseDuration);
}

// 400 / 8 = 50; 100 is raised to 280, 280 / 8 = 35; 2000 is capped to 720, 720 / 8 = 90; 400 / 2 =
// 200; without phases the duration is 0.
INSTANTIATE_TEST_SUITE_P(Steps, MovingOutfitPhaseDuration,
                         ::testing::Values(TWalkCase{8, 400, 50}, TWalkCase{8, 100, 35},
                                           TWalkCase{8, 2000, 90}, TWalkCase{2, 400, 200},
                                           TWalkCase{0, 400, 0}));

TEST(MovingOutfitAnimator, PhaseFollowsTheStepAndASpeedChangeKeepsThePhase)
{
    TMovingOutfitAnimator Animator(8, 280, 720);
    // 50 ms per phase from 1000: at 1175 it is 175 / 50 = 3.5 phases in, so phase 3.
    Animator.setMovement(400, 1000);
    Animator.advance(1000);
    EXPECT_EQ(Animator.currentPhase(), 0);
    Animator.advance(1175);
    EXPECT_EQ(Animator.currentPhase(), 3);

    // A slower step keeps phase 3 where it was instead of jumping.
    Animator.setMovement(800, 1175);
    Animator.advance(1175);
    EXPECT_EQ(Animator.currentPhase(), 3);
    Animator.advance(1175 + 90);
    EXPECT_EQ(Animator.currentPhase(), 4);

    // Shrinking the phase count keeps the current phase below the new count; reset returns to
    // phase 0.
    Animator.setPhaseCount(2);
    EXPECT_LT(Animator.currentPhase(), 2);
    Animator.reset();
    EXPECT_EQ(Animator.currentPhase(), 0);
}

// With no phases the phase duration is 0 (see the table above); phase and progress stay at 0
// however far time advances.
TEST(MovingOutfitAnimator, WithoutPhasesStaysOnPhaseZero)
{
    TMovingOutfitAnimator Animator(0, 280, 720);
    Animator.setMovement(400, 0);
    Animator.advance(12345);
    EXPECT_EQ(Animator.currentPhase(), 0);
    EXPECT_EQ(Animator.progressAt(12345), 0.0);
}

struct TTweenStep
{
    qint64 m_Time;
    double m_Progress;
    bool m_JustFinished;
};

// 1250 is half of the 500 ms from 1000 to 1500; before the start progress is 0, after the end it
// stays 1, and update reports true only on the call that reaches the end.
TEST(DurationTween, ReportsTheFinishOnceAndClampsProgress)
{
    TDurationTween Tween(1000, 1500);
    EXPECT_FALSE(Tween.isFinished());
    for (const TTweenStep& Step : {TTweenStep{900, 0.0, false}, TTweenStep{1250, 0.5, false},
                                   TTweenStep{1500, 1.0, true}, TTweenStep{1600, 1.0, false}})
    {
        EXPECT_EQ(Tween.update(Step.m_Time), Step.m_JustFinished) << Step.m_Time;
        EXPECT_DOUBLE_EQ(Tween.progress(), Step.m_Progress) << Step.m_Time;
    }
    EXPECT_TRUE(Tween.isFinished());
    EXPECT_EQ(Tween.startTime(), 1000);
    EXPECT_EQ(Tween.endTime(), 1500);
}

// A zero-length tween is finished from construction, so no update ever reports a finish and
// progress stays 0.
TEST(DurationTween, ZeroLengthIsFinishedFromTheStart)
{
    TDurationTween Tween(1000, 1000);
    EXPECT_TRUE(Tween.isFinished());
    EXPECT_FALSE(Tween.update(1000));
    EXPECT_EQ(Tween.progress(), 0.0);
}

struct TLinearCase
{
    qint32 m_DeltaX;
    qint64 m_Time;
    qint32 m_ExpectedX;
};

class LinearMovementTween : public ::testing::TestWithParam<TLinearCase>
{
};

// Rounding adds 0.5 and truncates toward zero, so negative movements lag by one step.
TEST_P(LinearMovementTween, MovesAlongTheLineWithTruncatedRounding)
{
    TWorldMapLinearMovementTween Tween(0, 1000, ::shared::TCoordinate(100, 200, 7), GetParam().m_DeltaX, 10);
    Tween.update(GetParam().m_Time);
    EXPECT_EQ(Tween.currentPosition().x, 100 + GetParam().m_ExpectedX);
    EXPECT_EQ(Tween.currentPosition().z, 7);
}

// x moves by DeltaX times the elapsed share of 1000 ms: -3 at 300 ms is -0.9 + 0.5 = -0.4,
// truncated to 0; 3 at 500 is 1.5 + 0.5 = 2; -3 at 1000 is -2.5, truncated to -2; -32 at 500 is
// -15.5, truncated to -15.
INSTANTIATE_TEST_SUITE_P(Progress, LinearMovementTween,
                         ::testing::Values(TLinearCase{-3, 300, 0}, TLinearCase{3, 500, 2},
                                           TLinearCase{-3, 1000, -2}, TLinearCase{32, 1000, 32},
                                           TLinearCase{-32, 500, -15}));

} // namespace
