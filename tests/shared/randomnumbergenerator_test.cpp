/*
 * Checks the generator's inclusive ranges for 32-bit unsigned and 64-bit signed draws. The tests
 * cover a range of one value, small ranges that must be fully covered, full-width ranges, two
 * instances drawing independent sequences, and an invalid_argument exception for a reversed range.
 */
#include "shared/randomnumbergenerator.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace
{

TEST(RandomNumberGenerator, SingleValueRangeAlwaysGivesThatValue)
{
    shared::TRandomNumberGenerator generator;
    for (int draw = 0; draw < 50; ++draw)
    {
        EXPECT_EQ(generator.getRandomNumber(5, 5), 5u);
        EXPECT_EQ(generator.getRandomNumber64(-9, -9), -9);
    }
}

TEST(RandomNumberGenerator, ValuesStayInsideAndCoverTheRange)
{
    shared::TRandomNumberGenerator generator;
    std::set<std::uint32_t> seen32;
    std::set<std::int64_t> seen64;
    for (int draw = 0; draw < 2000; ++draw)
    {
        const std::uint32_t value32 = generator.getRandomNumber(10, 14);
        ASSERT_GE(value32, 10u);
        ASSERT_LE(value32, 14u);
        seen32.insert(value32);
        const std::int64_t value64 = generator.getRandomNumber64(-2, 2);
        ASSERT_GE(value64, -2);
        ASSERT_LE(value64, 2);
        seen64.insert(value64);
    }
    // Each range holds five values and there are 2000 draws, so for a uniform draw a missing value
    // would be all but impossible.
    EXPECT_EQ(seen32.size(), 5u);
    EXPECT_EQ(seen64.size(), 5u);
}

TEST(RandomNumberGenerator, FullRangesWork)
{
    shared::TRandomNumberGenerator generator;
    std::set<std::uint32_t> seen;
    for (int draw = 0; draw < 20; ++draw)
    {
        // With a full range, a width computed as upper minus lower plus one would wrap to zero;
        // these draws must still return.
        seen.insert(generator.getRandomNumber(0, std::numeric_limits<std::uint32_t>::max()));
        generator.getRandomNumber64(std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max());
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(RandomNumberGenerator, TwoGeneratorsDrawDifferentSequences)
{
    shared::TRandomNumberGenerator first;
    shared::TRandomNumberGenerator second;
    bool differs = false;
    for (int draw = 0; draw < 8 && !differs; ++draw)
    {
        // If all eight 32-bit draws matched, the two instances would be sharing one sequence.
        differs = first.getRandomNumber(0, 0xffffffffu) != second.getRandomNumber(0, 0xffffffffu);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomNumberGenerator, ReversedRangeThrowsInEveryBuild)
{
    shared::TRandomNumberGenerator generator;
    // Both draw functions reject a lower bound above the upper one with an exception rather than
    // an assertion, as the test's name requires for every build.
    EXPECT_THROW(generator.getRandomNumber(6, 5), std::invalid_argument);
    EXPECT_THROW(generator.getRandomNumber64(0, -1), std::invalid_argument);
}

} // namespace
