/*
 * Checks how market data turns into display text and rows: depot counts, category texts and their
 * shared list, item detail lines, the test that marks an offer dubious against sell statistics, an
 * offer row's prices, limits and status, and an item row's refresh signals. The row tests first
 * load depot counts, details or a coin balance into a TMarketStorage and then build rows from it,
 * because the rows take their values from the storage.
 */
#include "marketentries.h"

#include "market/displaymarketcategory.h"
#include "market/displaymarketitem.h"
#include "market/displaymarketoffer.h"
#include "market/marketstorage.h"
#include "market/markettexts.h"

#include <QtCore/QDateTime>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::market;
using quelm::test::makeMarketAppearanceStorage;
using quelm::test::makeMarketPlayer;

constexpr quint16 Sword = 3000;

TEST(MarketTexts, PrettyDepotCountsShortenFromTenThousand)
{
    // Counts up to 9999, and counts below zero, print as they are; from 10000 they are cut to
    // whole thousands, so 10999 gives 10k; from 65000 on they show 65k+.
    const std::pair<qint32, const char*> Cases[] = {
        {0, "0"},       {9999, "9999"},  {10000, "10k"},       {10999, "10k"},
        {64999, "64k"}, {65000, "65k+"}, {0x7FFFFFFF, "65k+"}, {-5, "-5"},
    };
    for (const auto& [Count, Text] : Cases)
    {
        EXPECT_EQ(prettyItemCountInDepot(Count), Text) << Count;
    }
}

TEST(MarketTexts, CategoriesHaveTheirTextsAndTheSharedListItsOrder)
{
    EXPECT_EQ(translateCategoryIdentifier(EMarketCategory::QuelmCoins), "market_category_quelmcoins");
    EXPECT_EQ(translateCategoryIdentifier(MarketCategoryAllWeapons), "market_category_all_weapons");
    // 24 has no identifier of its own, so it falls back to the unknown text.
    EXPECT_EQ(translateCategoryIdentifier(static_cast<EMarketCategory>(24)), "market_category_unknown");

    const QList<QObject*>& List = TDisplayMarketCategory::sharedCategoryList();
    std::vector<int> Ids;
    std::vector<int> HandWeapons;
    for (QObject* pObject : List)
    {
        auto* pCategory = qobject_cast<TDisplayMarketCategory*>(pObject);
        ASSERT_NE(pCategory, nullptr);
        Ids.push_back(pCategory->categoryIdentifier());
        if (pCategory->isHandWeaponCategory())
        {
            HandWeapons.push_back(pCategory->categoryIdentifier());
        }
    }
    // The order is not numeric: 23 sits between 13 and 14, and 99 comes last.
    EXPECT_EQ(Ids, (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                     13, 23, 14, 15, 16, 17, 18, 19, 20, 21, 99}));
    EXPECT_EQ(HandWeapons, (std::vector<int>{17, 18, 19, 20, 21, 99}));
    // Each call returns the same list object.
    EXPECT_EQ(&List, &TDisplayMarketCategory::sharedCategoryList());
}

TEST(MarketTexts, DetailsShowOnlyLinesWithValues)
{
    TMarketItemDetails Details;
    EXPECT_EQ(marketItemDetailsText(Details), "");
    // Only filled slots give a line: slot 0 gives the armor line and slot 15 the imbuement slots
    // line, joined by one newline with none at the end.
    Details.texts[0] = "5";
    Details.texts[15] = "2";
    EXPECT_EQ(marketItemDetailsText(Details), "market_stats_armor\nmarket_stats_imbuement_slots");
}

struct TDubiousCase
{
    const char* name;
    int days;
    quint32 transactionsPerDay;
    qint32 kind;
    quint32 price;
    bool dubious;
};

// Builds Days equal days, each with TransactionsPerDay sales that total TransactionsPerDay times
// Average, and both remaining fields set to Average.
TMarketStatistics sellStatistics(int Days, quint32 TransactionsPerDay, quint32 Average)
{
    std::vector<TMarketStatisticsDay> List;
    for (int Day = 0; Day < Days; ++Day)
    {
        List.push_back({TransactionsPerDay, TransactionsPerDay * Average, Average, Average});
    }
    return makeMarketStatistics(List);
}

TEST(MarketDisplayOffer, DubiousWhenFarFromTheUsualSellPrice)
{
    // With an average of 1000, a bid is dubious at 750 or below and an ask at 1250 or above; price
    // 0 and the largest price are both dubious. Four days are not enough even with 400
    // transactions, and neither are five days with none, while five days of two (ten in all) are
    // enough.
    const TDubiousCase Cases[] = {
        {"four days are too few", 4, 100, MarketOfferTypeBuy, 1, false},
        {"nine transactions are too few", 5, 0, MarketOfferTypeBuy, 1, false},
        {"cheap bid", 5, 2, MarketOfferTypeBuy, 750, true},
        {"bid just above", 5, 2, MarketOfferTypeBuy, 751, false},
        {"expensive ask", 5, 2, MarketOfferTypeSell, 1250, true},
        {"ask just below", 5, 2, MarketOfferTypeSell, 1249, false},
        {"largest ask", 5, 2, MarketOfferTypeSell, 0xFFFFFFFF, true},
        {"free bid", 5, 2, MarketOfferTypeBuy, 0, true},
    };
    for (const TDubiousCase& Case : Cases)
    {
        const TMarketOffer Offer{1, 1, Case.kind, Sword, 1, Case.price, 0, QString()};
        EXPECT_EQ(isDubiousMarketOffer(Offer, sellStatistics(Case.days, Case.transactionsPerDay, 1000)),
                  Case.dubious)
            << Case.name;
    }
}

TEST(MarketDisplayOffer, RowUsesTheLoadedDetailsDepotAndGold)
{
    auto pPlayer = makeMarketPlayer(100000000, 50);
    TMarketStorage Storage(makeMarketAppearanceStorage({{Sword, "sword", 20}}), pPlayer);
    Storage.setDepotItemCounts({{Sword, 30}});
    // The details of another item are loaded: their statistics decide.
    TMarketItemDetails Other;
    // Id 4000 is not the sword, yet these loaded statistics still decide that the sword offer
    // below is dubious.
    Other.appearanceTypeId = 4000;
    Other.sellStatistics = sellStatistics(5, 2, 1000);
    Storage.setMarketItemDetails(Other);

    const TMarketOffer Sell{0, 9, MarketOfferTypeSell, Sword, 100, 50000000, MarketOfferStateAccepted, "Bob"};
    const TDisplayMarketOffer SellRow(Sell, Storage, *pPlayer);
    // 100 × 50,000,000 = 5,000,000,000 does not fit in 32 bits and prints with thousands
    // separators.
    EXPECT_EQ(SellRow.totalPriceText(), "5,000,000,000");
    EXPECT_EQ(SellRow.piecePriceText(), "50,000,000");
    EXPECT_EQ(SellRow.amountText(), "100");
    // 4,294,967,295 pieces × 50,000,000 gives 214,748,364,750,000,000, so the total has to be
    // worked out in 64 bits.
    EXPECT_EQ(SellRow.formatTotalValue(0xFFFFFFFF), "214,748,364,750,000,000");
    // Money limits buying from a sell offer: the player's 100,000,000 in the bank pays for 2
    // pieces at 50,000,000.
    EXPECT_EQ(SellRow.maximumAcceptAmount(), 2);
    EXPECT_TRUE(SellRow.isDubious());
    EXPECT_EQ(SellRow.bidder(), "Bob");
    EXPECT_EQ(SellRow.itemName(), "sword");
    EXPECT_EQ(SellRow.auctionStatus(), "market_status_sold");
    EXPECT_EQ(SellRow.terminationTimestampUniqueIdentifier(), 9);
    // Timestamp 0 shows as the epoch in local time.
    EXPECT_EQ(SellRow.endsAtTime(),
              QDateTime::fromSecsSinceEpoch(0).toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));

    // Item 4001 has no entry and state 7 has no text, so the row uses the unknown texts; with none
    // of that item in the depot, nothing can be sold into the bid.
    const TMarketOffer Buy{0, 1, MarketOfferTypeBuy, 4001, 100, 0, 7, QString()};
    const TDisplayMarketOffer BuyRow(Buy, Storage, *pPlayer);
    EXPECT_EQ(BuyRow.maximumAcceptAmount(), 0);
    EXPECT_EQ(BuyRow.itemName(), "unknown item");
    EXPECT_EQ(BuyRow.auctionStatus(), "unknown");
    const TMarketOffer BuySword{0, 1, MarketOfferTypeBuy, Sword, 100, 10, 0, QString()};
    // The depot limits selling into a bid: 30 swords against a bid for 100 gives 30.
    EXPECT_EQ(TDisplayMarketOffer(BuySword, Storage, *pPlayer).maximumAcceptAmount(), 30);
    const TMarketOffer FreeSell{0, 1, MarketOfferTypeSell, Sword, 100, 0, 0, QString()};
    EXPECT_EQ(TDisplayMarketOffer(FreeSell, Storage, *pPlayer).maximumAcceptAmount(), 0);
}

TEST(MarketDisplayItem, RowsFollowTheDepotCountAndHideTheCoinCount)
{
    auto pPlayer = makeMarketPlayer();
    TMarketStorage Storage(
        makeMarketAppearanceStorage({{Sword, "sword", 20}, {MarketCoinAppearanceTypeId, "coin", 23, true}}),
        pPlayer);
    Storage.setDepotItemCounts({{Sword, 65000}});
    Storage.setCoinBalance(12);
    // The coin entry is in category 23, so the weapon category yields only the sword.
    Storage.selectCategory(MarketCategoryAllWeapons, TMarketItemFilter());
    ASSERT_EQ(Storage.categoryItems().size(), 1u);
    auto pRow = TDisplayMarketItem::fromCategoryItem(Storage.categoryItems()[0], Storage);
    EXPECT_EQ(pRow->itemCountInDepot(), 65000);
    EXPECT_EQ(pRow->prettyItemCountInDepot(), "65k+");
    EXPECT_TRUE(pRow->displayItemCountInDepot());
    EXPECT_EQ(pRow->text(), "sword");

    QSignalSpy Text(pRow.get(), &TDisplayMarketItem::textChanged);
    QSignalSpy Count(pRow.get(), &TDisplayMarketItem::itemCountInDepotChanged);
    QSignalSpy Sprite(pRow.get(), &TDisplayMarketItem::displaySpriteChanged);
    // Refreshing from unchanged data emits no textChanged.
    pRow->refresh(Storage.categoryItems()[0], Storage);
    EXPECT_EQ(Text.count(), 0);
    // After the depot drops to 5, the refresh emits the text and count signals once each and
    // leaves the sprite signal silent.
    Storage.setDepotItemCounts({{Sword, 5}});
    pRow->refresh(Storage.categoryItems()[0], Storage);
    EXPECT_EQ(Text.count(), 1);
    EXPECT_EQ(Count.count(), 1);
    EXPECT_EQ(Sprite.count(), 0);
    EXPECT_EQ(pRow->prettyItemCountInDepot(), "5");

    Storage.selectCategory(EMarketCategory::QuelmCoins, TMarketItemFilter());
    // The coin row takes its count from the coin balance of 12 and hides that count.
    auto pCoin = TDisplayMarketItem::fromCategoryItem(Storage.categoryItems()[0], Storage);
    EXPECT_FALSE(pCoin->displayItemCountInDepot());
    EXPECT_EQ(pCoin->itemCountInDepot(), 12);
}

} // namespace
