/*
 * Checks TExperienceCalculator's average experience per minute with parameterized cases. Each case
 * replays timed gains on a fake clock and then asks for the average at a given time. Each expected
 * value is the sum of the gains still inside a fifteen-minute window divided by 15, so minutes
 * that have left the window, or were pushed out by a sixteenth minute, no longer count.
 */
#include "game/experiencecalculator.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using quelm::game::TExperienceCalculator;

namespace
{

// Milliseconds in a minute, the unit of every gain and query time below.
constexpr qint64 Minute = 60000;

struct TGain
{
    qint64 at;
    quint64 experience;
};

struct TAverageCase
{
    const char* description;
    std::vector<TGain> gains;
    qint64 queryAt;
    quint64 expectedAverage;
};

class ExperienceCalculatorCases : public ::testing::TestWithParam<TAverageCase>
{
};

std::vector<TGain> oneGainPerMinute(int Minutes)
{
    std::vector<TGain> Gains;
    for (int Index = 0; Index < Minutes; ++Index)
    {
        // Each minute's gain is 15 times its minute number plus one, so the sum shows which are kept.
        Gains.push_back(TGain{Index * Minute, quint64(15 * (Index + 1))});
    }
    return Gains;
}

} // namespace

TEST_P(ExperienceCalculatorCases, AveragesOverFifteenMinutes)
{
    const TAverageCase& Case = GetParam();
    auto Clock = std::make_shared<quelm::test::TFakeClockService>();
    TExperienceCalculator Calculator(Clock);
    for (const TGain& Gain : Case.gains)
    {
        // Gain times are in milliseconds, so multiplying by one million sets the fake clock in
        // nanoseconds before each gain is added.
        Clock->setElapsedNanoseconds(Gain.at * 1000000);
        Calculator.addExperience(Gain.experience);
    }
    EXPECT_EQ(Calculator.getAverageExperiencePerMinute(Case.queryAt), Case.expectedAverage)
        << Case.description;
}

// For example, the gains at 10:00.000 and 10:59.999 fall in the same minute and give (100 + 200) /
// 15 = 20, and the sixteen-minute case keeps 1800 - 15 + 240 = 2025, which gives 135.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExperienceCalculatorCases,
    ::testing::Values(
        TAverageCase{"no gain yet", {}, 0, 0},
        TAverageCase{"one gain spread over the window", {{5000, 1500}}, 6000, 100},
        TAverageCase{"gains of one minute form one sample",
                     {{10 * Minute, 100}, {10 * Minute + 59999, 200}},
                     10 * Minute,
                     20},
        TAverageCase{
            "minute 10 is still in the window at minute 24", {{10 * Minute, 1500}}, 24 * Minute + 59999, 100},
        TAverageCase{"minute 10 has left the window at minute 25", {{10 * Minute, 1500}}, 25 * Minute, 0},
        // 15 + 30 + ... + 225 = 1800 for minutes 0 to 14; the sixteenth minute pushes out minute 0.
        TAverageCase{"fifteen minutes in a row", oneGainPerMinute(15), 14 * Minute, 120},
        TAverageCase{"a sixteenth minute drops the oldest before any query", oneGainPerMinute(16), 0,
                     (1800 - 15 + 240) / 15}));
