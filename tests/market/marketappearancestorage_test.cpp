/*
 * Checks the market appearance storage built by makeMarketAppearanceStorage: lookups by category,
 * by name and by id, the fallbacks for unknown ids, the instance factory it holds, and setEntries
 * replacing the whole list.
 */
#include "marketentries.h"

#include <gtest/gtest.h>

namespace
{

using namespace quelm::market;
using quelm::test::makeMarketAppearanceStorage;
namespace generated = quelm::assetgenerator::object;

// Keeps the ids in the order the storage returns them, so each comparison also checks that order.
std::vector<quint16> idsOf(const TMarketAppearanceStorage::TEntryList& Entries)
{
    std::vector<quint16> Ids;
    for (const auto* pEntry : Entries)
    {
        Ids.push_back(pEntry->m_ID);
    }
    return Ids;
}

TEST(MarketAppearanceStorage, AnswersByCategoryNameAndId)
{
    // Each spec is id, name, category number and, where given, cumulative; category 16 is
    // ammunition, and 16, 17 and 20 all count as weapons.
    const auto pStorage = makeMarketAppearanceStorage({
        {40, "Zweihander", 20},
        {30, "bolt", 16, true},
        {20, "axe", 17},
        {10, "apple", 6, true},
        {50, "Blue robe", 1},
    });
    EXPECT_EQ(idsOf(pStorage->entriesOfCategory(EMarketCategory::Ammunition)), (std::vector<quint16>{30}));
    EXPECT_EQ(idsOf(pStorage->entriesOfCategory(MarketCategoryAllWeapons)),
              (std::vector<quint16>{20, 30, 40}));
    // "B" also finds "bolt", so case does not matter, and 50 comes before 30, so the result is not
    // in id order.
    EXPECT_EQ(idsOf(pStorage->findEntriesByName("B")), (std::vector<quint16>{50, 30}));
    EXPECT_TRUE(pStorage->findEntriesByName(QString()).empty());

    EXPECT_EQ(pStorage->itemName(20), "axe");
    EXPECT_EQ(pStorage->itemName(21), "unknown item");
    // Cumulative item 10 may trade 64000 at once, non-cumulative 40 only 2000, and an unknown id
    // 0.
    EXPECT_EQ(pStorage->maximumTradeAmount(10), 64000u);
    EXPECT_EQ(pStorage->maximumTradeAmount(40), 2000u);
    EXPECT_EQ(pStorage->maximumTradeAmount(41), 0u);
    EXPECT_EQ(pStorage->findEntry(9), nullptr);
    ASSERT_NE(pStorage->findEntry(50), nullptr);
    EXPECT_EQ(pStorage->findEntry(50)->m_ID, 50);

    // Torch is not a market entry; the instance comes from the generated appearance data behind
    // the factory.
    const auto pInstance = pStorage->createAppearanceInstance(generated::Torch);
    ASSERT_NE(pInstance, nullptr);
    ASSERT_NE(pInstance->appearanceType(), nullptr);
    EXPECT_EQ(pInstance->appearanceType()->m_ID, generated::Torch);
}

TEST(MarketAppearanceStorage, SetEntriesReplacesTheEntries)
{
    const auto pStorage = makeMarketAppearanceStorage({{10, "apple", 6}});
    pStorage->setEntries({quelm::test::makeMarketEntry({11, "pear", 6})});
    EXPECT_EQ(pStorage->findEntry(10), nullptr);
    EXPECT_EQ(idsOf(pStorage->entriesOfCategory(EMarketCategory::Food)), (std::vector<quint16>{11}));
}

} // namespace
