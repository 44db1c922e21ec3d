/*
 * Tests TPremiumTimeStorage driven by a fake clock. setPremiumTime stores the premium flag and the
 * end time together with the clock time of the call, and the remaining days are counted from that
 * update time, not from the time of the query. A table of end times around the update moment
 * covers the premium states. Each set emits premiumTimeChanged once, even when nothing changes.
 */
#include "game/premiumtimestorage.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtTest/QSignalSpy>

#include <memory>

using quelm::game::TPremiumTimeStorage;

namespace
{

class PremiumTimeStorageTest : public ::testing::Test
{
protected:
    std::uint32_t now() const
    {
        // Whole seconds since the epoch, the unit setPremiumTime expects.
        return static_cast<std::uint32_t>(m_pClock->getCurrentDateTime().toMSecsSinceEpoch() / 1000);
    }

    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>();
    // m_pClock is declared first, so it is already built when the storage receives it.
    TPremiumTimeStorage m_Storage{m_pClock};
};

} // namespace

TEST_F(PremiumTimeStorageTest, NewStorageIsAFreeAccountWithoutData)
{
    EXPECT_FALSE(m_Storage.isPremium());
    EXPECT_EQ(m_Storage.getPremiumState(), 0);
    EXPECT_TRUE(m_Storage.isFreeAccount());
    EXPECT_FALSE(m_Storage.hasPremiumData());
    EXPECT_EQ(m_Storage.getRemainingPremiumDays(), 0u);
}

struct TPremiumCase
{
    const char* description;
    bool premium;
    // Signed, so a negative offset places the end before the update.
    std::int64_t endOffsetSeconds;
    int expectedState;
    std::uint32_t expectedDays;
    bool expectedPremiumData;
};

class PremiumTimeStorageCases : public PremiumTimeStorageTest,
                                public ::testing::WithParamInterface<TPremiumCase>
{
};

TEST_P(PremiumTimeStorageCases, CountsAgainstTheTimeOfTheUpdate)
{
    const TPremiumCase& Case = GetParam();
    QSignalSpy Changed(&m_Storage, &TPremiumTimeStorage::premiumTimeChanged);
    // The signed offset is added first and the result is then cast back to 32 bits.
    m_Storage.setPremiumTime(Case.premium, static_cast<std::uint32_t>(now() + Case.endOffsetSeconds));
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(m_Storage.getPremiumState(), Case.expectedState) << Case.description;
    EXPECT_EQ(m_Storage.getRemainingPremiumDays(), Case.expectedDays) << Case.description;
    EXPECT_EQ(m_Storage.hasPremiumData(), Case.expectedPremiumData) << Case.description;
    EXPECT_EQ(m_Storage.isFreeAccount(), Case.expectedState == 0) << Case.description;

    // Time passing alone changes nothing.
    m_pClock->advanceMilliseconds(5LL * 86400 * 1000);
    // Five days passed on the clock, yet the count is unchanged because it uses the update time.
    EXPECT_EQ(m_Storage.getRemainingPremiumDays(), Case.expectedDays) << Case.description;
}

// Ten days left gives 10 days; one second or zero left gives 0 days but still state 1; an end one
// second past gives state 2; a free account with an end 3 days and 5 seconds ahead gives state 0,
// yet 3 days and premium data.
INSTANTIATE_TEST_SUITE_P(Values, PremiumTimeStorageCases,
                         ::testing::Values(TPremiumCase{"ten days left", true, 10 * 86400, 1, 10, true},
                                           TPremiumCase{"one second left", true, 1, 1, 0, true},
                                           TPremiumCase{"ending at the update", true, 0, 1, 0, true},
                                           TPremiumCase{"ended before the update", true, -1, 2, 0, true},
                                           TPremiumCase{"free with an end in the future", false,
                                                        3 * 86400 + 5, 0, 3, true}));

TEST_F(PremiumTimeStorageTest, EverySetEmitsAlsoWithoutChangeAndTakesTheNewUpdateTime)
{
    QSignalSpy Changed(&m_Storage, &TPremiumTimeStorage::premiumTimeChanged);
    const std::uint32_t End = now() + 10 * 86400;
    m_Storage.setPremiumTime(true, End);
    m_pClock->advanceMilliseconds(3LL * 86400 * 1000);
    m_Storage.setPremiumTime(true, End);
    EXPECT_EQ(Changed.count(), 2);
    // The second set is three days later, so it counts from then: 10 - 3 = 7 days, and both calls
    // emitted despite equal values.
    EXPECT_EQ(m_Storage.getRemainingPremiumDays(), 7u);
}
