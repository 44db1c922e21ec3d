/*
 * Tests TStoreStorage on its own: the category tree built by addCategory under parent names,
 * lookup by name and by offer id, the selection, the depth cap, and which setters signal.
 * Additions batch categoriesChanged into one emission from the event loop, so those tests call
 * QCoreApplication::processEvents before counting, while clearing, selection, offer, balance and
 * history signals are counted right after the call.
 */
#include "store/storestorage.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using quelm::store::TStoreCategory;
using quelm::store::TStoreCredits;
using quelm::store::TStoreOffer;
using quelm::store::TStoreStorage;
using quelm::store::TStoreTransactionHistory;

namespace
{

// Builds a category with only its name set.
TStoreCategory category(const char* pName)
{
    TStoreCategory Category;
    Category.name = QString::fromUtf8(pName);
    return Category;
}

// Builds an offer with only its id and name set.
TStoreOffer offer(qint32 OfferID, const char* pName)
{
    TStoreOffer Offer;
    Offer.offerID = OfferID;
    Offer.name = QString::fromUtf8(pName);
    return Offer;
}

class StoreStorageTest : public ::testing::Test
{
protected:
    // Each test gets a freshly constructed storage.
    TStoreStorage Storage;
};

// The trade packet size starts at 1 and the selection index at -1, meaning no selection.
TEST_F(StoreStorageTest, StartsEmpty)
{
    EXPECT_FALSE(Storage.isBalanceUpdating());
    EXPECT_FALSE(Storage.balance().valid);
    EXPECT_TRUE(Storage.categories().empty());
    EXPECT_EQ(Storage.transactionHistory().numberOfPages, 0);
    EXPECT_EQ(Storage.tradePacketSize(), 1);
    EXPECT_EQ(Storage.selectedCategory(), nullptr);
    EXPECT_EQ(Storage.selectedCategoryIndex(), -1);
}

// Twenty additions emit nothing until the event loop runs, then exactly one categoriesChanged.
TEST_F(StoreStorageTest, ManyAdditionsSignalOnceFromTheEventLoop)
{
    QSignalSpy Changed(&Storage, &TStoreStorage::categoriesChanged);
    for (int Index = 0; Index < 20; ++Index)
    {
        Storage.addCategory(category(QByteArray::number(Index).constData()), QString());
    }
    EXPECT_EQ(Changed.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(Storage.categories().size(), 20u);
}

// An unknown parent drops the category with no signal, even after the event loop.
TEST_F(StoreStorageTest, UnknownParentChangesNothing)
{
    QSignalSpy Changed(&Storage, &TStoreStorage::categoriesChanged);
    Storage.addCategory(category("Orphan"), QStringLiteral("Nowhere"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Changed.count(), 0);
    EXPECT_EQ(Storage.findCategory(QStringLiteral("Orphan")), nullptr);
}

// Re-adding "Middle" with an empty parent replaces the existing node under "Top" rather than
// adding a second top-level one, and its empty subcategory list drops "Deep" together with offer
// 5.
TEST_F(StoreStorageTest, NestedCategoriesAreFoundAndReplacedInPlace)
{
    Storage.addCategory(category("Top"), QString());
    Storage.addCategory(category("Middle"), QStringLiteral("Top"));
    Storage.addCategory(category("Deep"), QStringLiteral("Middle"));
    Storage.setCategoryOffers(QStringLiteral("Deep"), {offer(5, "Sword")});
    ASSERT_NE(Storage.findCategory(QStringLiteral("Deep")), nullptr);
    EXPECT_EQ(Storage.categories()[0].subCategories[0].subCategories[0].name, QStringLiteral("Deep"));

    auto Replacement = category("Middle");
    Replacement.description = QStringLiteral("again");
    Storage.addCategory(Replacement, QString());
    ASSERT_EQ(Storage.categories().size(), 1u);
    const auto* pMiddle = Storage.findCategory(QStringLiteral("Middle"));
    ASSERT_NE(pMiddle, nullptr);
    EXPECT_EQ(pMiddle->description, QStringLiteral("again"));
    EXPECT_TRUE(pMiddle->subCategories.empty());
    EXPECT_EQ(Storage.findCategory(QStringLiteral("Deep")), nullptr);
    EXPECT_EQ(Storage.findOffer(5), nullptr);
}

// A hostile server nests categories as deep as it likes; the tree stops at the cap (deeper ones
// overflowed the stack at some 14,000 levels) and each addition finds its parent without a search.
TEST_F(StoreStorageTest, CategoriesNestNoDeeperThanTheCap)
{
    // A chain of 20000 levels, each under the previous name; levels past MaxCategoryDepth are not
    // stored.
    constexpr int Levels = 20000;
    Storage.addCategory(category("0"), QString());
    for (int Level = 1; Level < Levels; ++Level)
    {
        Storage.addCategory(category(QByteArray::number(Level).constData()), QString::number(Level - 1));
    }
    // Names start at "0", so the deepest stored level is named MaxCategoryDepth - 1.
    const int Deepest = int(TStoreStorage::MaxCategoryDepth) - 1;
    EXPECT_NE(Storage.findCategory(QString::number(Deepest)), nullptr);
    EXPECT_EQ(Storage.findCategory(QString::number(Deepest + 1)), nullptr);
    EXPECT_EQ(Storage.findCategory(QString::number(Levels - 1)), nullptr);
    std::size_t Depth = 0;
    // Walks down the first child at each level; every level holds exactly one node, and the walk
    // counts the levels.
    for (const std::vector<TStoreCategory>* pLevel = &Storage.categories(); !pLevel->empty();
         pLevel = &pLevel->front().subCategories)
    {
        ASSERT_EQ(pLevel->size(), 1u);
        ++Depth;
    }
    EXPECT_EQ(Depth, TStoreStorage::MaxCategoryDepth);

    // Many siblings under one parent stay reachable by name.
    for (int Index = 0; Index < Levels; ++Index)
    {
        // 20000 siblings under "1"; the last one is found by name and is the back of "1"'s list,
        // so siblings keep their insertion order.
        Storage.addCategory(category(QByteArray("wide ").append(QByteArray::number(Index)).constData()),
                            QStringLiteral("1"));
    }
    const auto* pLast = Storage.findCategory(QStringLiteral("wide %1").arg(Levels - 1));
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast, &Storage.findCategory(QStringLiteral("1"))->subCategories.back());
}

// Id 9 sits in both "B" and "A1"; the offer from "A1" wins because the search goes through "A" and
// its children before "B", whatever order the offers were set in. Id 4 exists nowhere and gives
// null.
TEST_F(StoreStorageTest, FindOfferFollowsSearchOrder)
{
    Storage.addCategory(category("A"), QString());
    Storage.addCategory(category("A1"), QStringLiteral("A"));
    Storage.addCategory(category("B"), QString());
    Storage.setCategoryOffers(QStringLiteral("B"), {offer(9, "from B")});
    Storage.setCategoryOffers(QStringLiteral("A1"), {offer(9, "from A1")});
    Storage.setCategoryOffers(QStringLiteral("A"), {offer(3, "other")});
    ASSERT_NE(Storage.findOffer(9), nullptr);
    EXPECT_EQ(Storage.findOffer(9)->name, QStringLiteral("from A1"));
    EXPECT_EQ(Storage.findOffer(4), nullptr);
}

// Offers for an unknown category are dropped silently; for a known one, categoryOffersChanged
// fires once with a pointer to the stored node.
TEST_F(StoreStorageTest, OffersOfUnknownCategoryAreDropped)
{
    std::vector<const TStoreCategory*> Changed;
    QObject::connect(&Storage, &TStoreStorage::categoryOffersChanged,
                     [&Changed](const TStoreCategory* pCategory) { Changed.push_back(pCategory); });
    Storage.setCategoryOffers(QStringLiteral("None"), {offer(1, "x")});
    EXPECT_TRUE(Changed.empty());
    Storage.addCategory(category("Some"), QString());
    Storage.setCategoryOffers(QStringLiteral("Some"), {offer(1, "x")});
    ASSERT_EQ(Changed.size(), 1u);
    EXPECT_EQ(Changed[0], Storage.findCategory(QStringLiteral("Some")));
    EXPECT_EQ(Changed[0]->offers.size(), 1u);
}

// Clearing an empty tree with no selection emits no selection signal.
TEST_F(StoreStorageTest, SelectionFollowsNamesAndIsClearedWithTheTree)
{
    QSignalSpy Selected(&Storage, &TStoreStorage::selectedCategoryChanged);
    Storage.clearCategories();
    EXPECT_EQ(Selected.count(), 0);

    Storage.addCategory(category("First"), QString());
    Storage.addCategory(category("Second"), QString());
    Storage.addCategory(category("Child"), QStringLiteral("Second"));
    // Selecting "Second" with true signals once with that flag; its top-level index is 1.
    Storage.selectCategory(QStringLiteral("Second"), true);
    ASSERT_EQ(Selected.count(), 1);
    EXPECT_TRUE(Selected.at(0).at(0).toBool());
    EXPECT_EQ(Storage.selectedCategoryIndex(), 1);

    // Appending moves nodes; the selection still names the right one.
    for (int Index = 0; Index < 40; ++Index)
    {
        Storage.addCategory(category(QByteArray("More").append(QByteArray::number(Index)).constData()),
                            QString());
    }
    ASSERT_NE(Storage.selectedCategory(), nullptr);
    EXPECT_EQ(Storage.selectedCategory()->name, QStringLiteral("Second"));

    // Selecting the same category with the same flag emits nothing.
    Storage.selectCategory(QStringLiteral("Second"), true);
    EXPECT_EQ(Selected.count(), 1);

    // "Child" is not at top level, so the index is -1 though a category is selected; this is the
    // second signal.
    Storage.selectCategory(QStringLiteral("Child"), false);
    EXPECT_EQ(Storage.selectedCategoryIndex(), -1);

    // An unknown name clears the selection and still signals, the third time.
    Storage.selectCategory(QStringLiteral("Unknown"), true);
    EXPECT_EQ(Selected.count(), 3);
    EXPECT_EQ(Storage.selectedCategory(), nullptr);

    // The fourth signal; clearing then emits categoriesChanged at once and a fifth, false
    // selection signal.
    Storage.selectCategory(QStringLiteral("First"), false);
    QSignalSpy Changed(&Storage, &TStoreStorage::categoriesChanged);
    Storage.clearCategories();
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(Selected.count(), 5);
    EXPECT_FALSE(Selected.at(4).at(0).toBool());
    EXPECT_EQ(Storage.selectedCategory(), nullptr);
}

// Setting an equal balance emits nothing, but a change in the valid flag alone does; setting a
// history page signals every time, even when it equals the stored one.
TEST_F(StoreStorageTest, EqualBalanceIsSilentButEqualHistoryPageSignals)
{
    QSignalSpy Balance(&Storage, &TStoreStorage::balanceChanged);
    QSignalSpy History(&Storage, &TStoreStorage::transactionHistoryChanged);
    Storage.setBalance(TStoreCredits{10, 5, true});
    Storage.setBalance(TStoreCredits{10, 5, true});
    Storage.setBalance(TStoreCredits{10, 5, false});
    EXPECT_EQ(Balance.count(), 2);
    Storage.setTransactionHistory(TStoreTransactionHistory{});
    Storage.setTransactionHistory(TStoreTransactionHistory{});
    EXPECT_EQ(History.count(), 2);
}

} // namespace
