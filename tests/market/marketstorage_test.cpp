/*
 * Checks the market storage against a fixed set of six appearance entries and a player whose gold
 * is split between bank and inventory. The free fee function and the storage's amount limit are
 * checked through case tables. The other tests drive selection, search, offer merging, depot
 * counts and reset through public calls. TStorageFixture connects to three storage signals before
 * any call and records every emitted item list, the number of property updates and a snapshot of
 * the offers at each change, so tests can count emissions and check order. Each test builds its
 * own fixture, so no state carries between tests.
 */
#include "marketentries.h"

#include "market/marketstorage.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace quelm::market;
using quelm::test::makeMarketAppearanceStorage;
using quelm::test::makeMarketPlayer;
using quelm::test::TMarketEntrySpec;
namespace generated = quelm::assetgenerator::object;

// Appearance type ids of the test entries, distinct from each other and from
// MarketCoinAppearanceTypeId, which the entry list also uses.
constexpr quint16 StoredSwordType = 3000;
constexpr quint16 Arrow = 3001;
constexpr quint16 Club = 3002;
constexpr quint16 Wand = 3003;
constexpr quint16 Potion = 3004;

// The tests depend on these exact values. With the player at level 20 the level filter drops only
// the sword, and with vocation 1 the vocation filter drops only the wand. The one-hand filter
// keeps the sword and wand, and the two-hand filter keeps the club. In the amount cases Potion is
// held to the stackable trade limit and the sword to the non-stackable one. "Club" is capitalised
// so the name sort shows that it ignores case.
std::vector<TMarketEntrySpec> marketEntries()
{
    return {
        {StoredSwordType, "sword", 20, false, generated::Ring, 30, {}, true, 6},
        {Arrow, "arrow", 16, true, generated::Torch},
        {Club, "Club", 18, false, generated::Ring, 0, {}, true, 0},
        {Wand, "wand", 21, false, generated::Ring, 10, {3, 4}, true, 6},
        {Potion, "potion", 10, true},
        {MarketCoinAppearanceTypeId, "coin", 23, true},
    };
}

// Owns the player and the storage built over marketEntries(), and records the storage's signals
// for inspection. The connected lambdas capture this, so the fixture must stay where it was built.
struct TStorageFixture
{
    // Bank and Inventory default to zero gold. pPlayer is declared before Storage, so it is
    // initialised first and the storage receives a constructed player.
    explicit TStorageFixture(qint64 Bank = 0, qint64 Inventory = 0)
        : pPlayer(makeMarketPlayer(Bank, Inventory)),
          Storage(makeMarketAppearanceStorage(marketEntries()), pPlayer)
    {
        QObject::connect(&Storage, &TMarketStorage::categoryItemListUpdated,
                         [this](const std::vector<TMarketCategoryItem>& Items)
                         {
                             // A new inner vector is added for each emission, even for an empty
                             // list, so Lists.size() counts emissions and an empty search result
                             // shows up as its own entry.
                             Lists.emplace_back();
                             for (const TMarketCategoryItem& Item : Items)
                             {
                                 Lists.back().push_back(static_cast<quint16>(Item.appearanceTypeId));
                             }
                         });
        // Only the count is kept, because the tests check how many property updates a call causes,
        // not what changed.
        QObject::connect(&Storage, &TMarketStorage::categoryItemPropertyUpdated,
                         [this] { ++PropertyUpdates; });
        // Stores the offers as they are when the signal fires, so later merges do not alter
        // earlier entries.
        QObject::connect(&Storage, &TMarketStorage::marketOffersChanged,
                         [this] { OfferSignals.push_back(Storage.marketOffers()); });
    }

    std::shared_ptr<quelm::game::TPlayerData> pPlayer;
    TMarketStorage Storage;
    std::vector<std::vector<quint16>> Lists;
    int PropertyUpdates = 0;
    std::vector<TMarketOfferList> OfferSignals;
};

// Builds an active offer on the sword type. In these tests Kind is 0 for offers placed in the buy
// list and 1 for the sell list. The pair of Timestamp and Counter is the identity that the merge
// tests match on.
TMarketOffer offer(quint32 Timestamp, quint32 Counter, qint32 Kind, quint32 Price, quint32 Amount = 1)
{
    return TMarketOffer{Timestamp, Counter, Kind, StoredSwordType, Amount, Price, MarketOfferStateActive,
                        QString()};
}

// Reduces offers to their identity pairs in list order, so one comparison checks both which offers
// are present and their order.
std::vector<std::pair<quint32, quint32>> identities(const std::vector<TMarketOffer>& Offers)
{
    std::vector<std::pair<quint32, quint32>> Result;
    for (const TMarketOffer& Offer : Offers)
    {
        Result.emplace_back(Offer.terminationTimestamp, Offer.counter);
    }
    return Result;
}

// One row of the fee table; name is streamed on failure to tell which row broke.
struct TFeeCase
{
    const char* name;
    quint32 amount;
    quint32 piecePrice;
    quint32 fee;
};

TEST(MarketCreationFee, RoundsUpAndClampsBetween20And1000)
{
    constexpr quint32 Max = std::numeric_limits<quint32>::max();
    // The rows follow a fee of one hundredth of amount times price, rounded up, then held between
    // 20 and 1000. For example, 10 pieces at 1000 give 10000 / 100 = 100, and 2001 pieces at 1
    // give 20.01, rounded up to 21. The 65536 row has a product of exactly 2^32, which wraps to 0
    // in 32-bit arithmetic and would yield the floor of 20. Expecting 1000 shows that the product
    // is not computed in 32 bits.
    const TFeeCase Cases[] = {
        {"one piece at one gold", 1, 1, 20},
        {"zero pieces", 0, 5000, 20},
        {"zero price", 7, 0, 20},
        {"ten pieces at 1000", 10, 1000, 100},
        {"a thousand at 10000", 1000, 10000, 1000},
        {"rounds a cent up", 2001, 1, 21},
        {"just above the floor", 21, 100, 21},
        {"largest values do not wrap", Max, Max, 1000},
        {"product beyond 32 bits", 65536, 65536, 1000},
    };
    for (const TFeeCase& Case : Cases)
    {
        EXPECT_EQ(marketCreationFee(Case.amount, Case.piecePrice), Case.fee) << Case.name;
    }
}

// One row of the amount table; bank is the only gold the fixture gets, with inventory at zero.
struct TMaximumAmountCase
{
    const char* name;
    qint64 bank;
    quint16 typeId;
    qint32 kind;
    quint32 piecePrice;
    quint32 expected;
};

TEST(MarketStorage, MaximumOfferCreationAmountFollowsGoldFeesDepotAndTradeLimit)
{
    constexpr quint32 Max = std::numeric_limits<quint32>::max();
    constexpr qint64 Rich = std::numeric_limits<qint64>::max() / 2;
    // Buying at 100 with 10000 gold: 99 pieces cost 9900 plus a fee of 99, 9999 in all, while 100
    // pieces cost 10000 plus 100, so the answer is 99, and 10100 gold reaches 100. At the largest
    // price, three pieces cost 3 × Max and the fee is capped at 1000, so 3 × Max + 1000 buys three
    // and one gold less buys two; these sums need more than 32 bits. A sell with 19 gold cannot
    // pay the floor of 20, so it gets 0.
    const TMaximumAmountCase Cases[] = {
        {"sell with 19 gold", 19, Potion, MarketOfferTypeSell, 10, 0},
        {"sell at price 0", 5000, Potion, MarketOfferTypeSell, 0, 0},
        {"sell with 1000 gold: trade limit", 1000, Potion, MarketOfferTypeSell, Max, 64000},
        {"sell with 1000 gold: depot count", 1000, StoredSwordType, MarketOfferTypeSell, Max, 50},
        {"sell limited by the fee the gold covers", 20, StoredSwordType, MarketOfferTypeSell, 1000, 1},
        {"sell of an unknown type", 5000, 999, MarketOfferTypeSell, 1, 0},
        {"buy at price 0", 5000, Potion, MarketOfferTypeBuy, 0, 0},
        {"buy leaves room for the fee", 10000, StoredSwordType, MarketOfferTypeBuy, 100, 99},
        {"buy exact with fee", 10100, StoredSwordType, MarketOfferTypeBuy, 100, 100},
        {"buy with too little for one piece and fee", 25, StoredSwordType, MarketOfferTypeBuy, 10, 0},
        {"buy capped by the non-stackable limit", Rich, StoredSwordType, MarketOfferTypeBuy, 1, 2000},
        {"buy capped by the stackable limit", Rich, Potion, MarketOfferTypeBuy, 1, 64000},
        {"buy at the largest price", 3 * qint64(Max) + 1000, Potion, MarketOfferTypeBuy, Max, 3},
        {"buy at the largest price, fee missing", 3 * qint64(Max) + 999, Potion, MarketOfferTypeBuy, Max, 2},
        {"buy of an unknown type", 5000, 999, MarketOfferTypeBuy, 1, 0},
    };
    for (const TMaximumAmountCase& Case : Cases)
    {
        TStorageFixture Fixture(Case.bank);
        // Set on every row: 70000 potions exceed the 64000 trade limit, so that limit decides the
        // potion sell row, while the 50 swords cap the sword sell row.
        Fixture.Storage.setDepotItemCounts({{Potion, 70000}, {StoredSwordType, 50}});
        EXPECT_EQ(Fixture.Storage.maximumOfferCreationAmount(Case.typeId, Case.kind, Case.piecePrice),
                  Case.expected)
            << Case.name;
    }
}

// 6000 in the bank plus 4100 carried make 10100, the exact sum that buys 100 swords at 100 with
// their fee of 100.
TEST(MarketStorage, GoldIsBankPlusInventory)
{
    TStorageFixture Fixture(6000, 4100);
    EXPECT_EQ(Fixture.Storage.maximumOfferCreationAmount(StoredSwordType, MarketOfferTypeBuy, 100), 100u);
}

// The second identical call emits nothing, so only one list is recorded; a changed filter counts
// as a new selection and emits again.
TEST(MarketStorage, SelectingTheSameCategoryAndFilterEmitsNothing)
{
    TStorageFixture Fixture;
    Fixture.Storage.selectCategory(MarketCategoryAllWeapons, TMarketItemFilter());
    Fixture.Storage.selectCategory(MarketCategoryAllWeapons, TMarketItemFilter());
    ASSERT_EQ(Fixture.Lists.size(), 1u);
    // The weapon group includes ammunition and is sorted by name, ignoring case.
    EXPECT_EQ(Fixture.Lists[0], (std::vector<quint16>{Arrow, Club, StoredSwordType, Wand}));

    // The third flag is onlyOneHandWeapons and the fourth is onlyTwoHandWeapons, as the packing
    // test at the end shows.
    Fixture.Storage.selectCategory(MarketCategoryAllWeapons, TMarketItemFilter{false, false, true, false});
    ASSERT_EQ(Fixture.Lists.size(), 2u);
    EXPECT_EQ(Fixture.Lists[1], (std::vector<quint16>{StoredSwordType, Wand}));
    Fixture.Storage.selectCategory(MarketCategoryAllWeapons, TMarketItemFilter{false, false, false, true});
    EXPECT_EQ(Fixture.Lists.back(), (std::vector<quint16>{Club}));
}

// Level and vocation are set before the selections, and each call uses a different filter, so each
// one emits a newly filtered list. After the switch to vocation 4, the vocation filter alone keeps
// all four weapons, the wand included.
TEST(MarketStorage, LevelAndVocationFiltersUseThePlayerData)
{
    TStorageFixture Fixture;
    Fixture.pPlayer->setLevel(20);
    Fixture.pPlayer->setVocation(1);
    Fixture.Storage.selectCategory(MarketCategoryAllWeapons, TMarketItemFilter{true, false, false, false});
    EXPECT_EQ(Fixture.Lists.back(), (std::vector<quint16>{Arrow, Club, Wand}));
    Fixture.Storage.selectCategory(MarketCategoryAllWeapons, TMarketItemFilter{true, true, false, false});
    EXPECT_EQ(Fixture.Lists.back(), (std::vector<quint16>{Arrow, Club}));
    Fixture.pPlayer->setVocation(4);
    Fixture.Storage.selectCategory(MarketCategoryAllWeapons, TMarketItemFilter{false, true, false, false});
    EXPECT_EQ(Fixture.Lists.back(), (std::vector<quint16>{Arrow, Club, StoredSwordType, Wand}));
}

// Searching drops the selected category and matches names across every category: "O" finds arrow,
// coin, potion and sword, sorted by name. An empty search text still emits, with an empty list,
// which becomes the third recorded list.
TEST(MarketStorage, NameSearchIgnoresCaseAndAnEmptyTextEmitsAnEmptyList)
{
    TStorageFixture Fixture;
    Fixture.Storage.selectCategory(EMarketCategory::Potions, TMarketItemFilter());
    Fixture.Storage.searchCategoryItems("O", TMarketItemFilter());
    EXPECT_EQ(Fixture.Storage.selectedCategory(), MarketCategoryNone);
    EXPECT_EQ(Fixture.Lists.back(),
              (std::vector<quint16>{Arrow, MarketCoinAppearanceTypeId, Potion, StoredSwordType}));

    Fixture.Storage.searchCategoryItems(QString(), TMarketItemFilter());
    ASSERT_EQ(Fixture.Lists.size(), 3u);
    EXPECT_TRUE(Fixture.Lists[2].empty());
}

// Buy offers come sorted by price from high to low and sell offers from low to high: 700 comes
// before the two at 500, and 300 before 900. Of the two buy offers at 500, (10,1) stays ahead of
// (11,1).
TEST(MarketStorage, BrowsingTheSameItemAgainMergesAndSorts)
{
    TStorageFixture Fixture;
    Fixture.Storage.setMarketOffers(StoredSwordType,
                                    {{offer(10, 1, 0, 500), offer(10, 2, 0, 700), offer(11, 1, 0, 500)},
                                     {offer(12, 1, 1, 900), offer(12, 2, 1, 300)}});
    EXPECT_EQ(identities(Fixture.Storage.marketOffers().buyOffers),
              (std::vector<std::pair<quint32, quint32>>{{10, 2}, {10, 1}, {11, 1}}));
    EXPECT_EQ(identities(Fixture.Storage.marketOffers().sellOffers),
              (std::vector<std::pair<quint32, quint32>>{{12, 2}, {12, 1}}));

    // Amount 0 removes, a known identity replaces (and sorts again), a new one is added.
    Fixture.Storage.setMarketOffers(
        StoredSwordType,
        {{offer(10, 2, 0, 700, 0), offer(11, 1, 0, 0xFFFFFFFF, 3), offer(13, 1, 0, 100)}, {}});
    // After the second call, (10,2) is gone, (11,1) moves to the front at the largest price with
    // amount 3, and (13,1) at 100 is added last. The empty sell list of the second call leaves
    // both sell offers in place, and each call emitted one offer snapshot.
    const auto& Buy = Fixture.Storage.marketOffers().buyOffers;
    EXPECT_EQ(identities(Buy), (std::vector<std::pair<quint32, quint32>>{{11, 1}, {10, 1}, {13, 1}}));
    EXPECT_EQ(Buy[0].amount, 3u);
    EXPECT_EQ(Fixture.Storage.marketOffers().sellOffers.size(), 2u);
    ASSERT_EQ(Fixture.OfferSignals.size(), 2u);
    EXPECT_EQ(identities(Fixture.OfferSignals[1].buyOffers), identities(Buy));
}

// A server that lists the same item again and again with new offers never grows a list beyond its
// bound: the best prices stay, and the history keeps its first entries.
TEST(MarketStorage, MergedListsKeepTheirBound)
{
    TStorageFixture Fixture;
    const quint32 Rounds = 5;
    // Half the bound per round over five rounds gives two and a half times as many distinct offers
    // as a list may hold. Each round's timestamp, 100 + Round, keeps the identities apart.
    const quint32 PerRound = quint32(quelm::market::MaximumOffersPerList / 2);
    const auto round = [PerRound](quint32 Round)
    {
        TMarketOfferList Offers;
        for (quint32 Counter = 0; Counter < PerRound; ++Counter)
        {
            // Prices fall by one each round, so the best bid (1000) comes from round 0 and the
            // best ask (1000 - 4 = 996) from the last round.
            Offers.buyOffers.push_back(offer(100 + Round, Counter, 0, 1000 - Round));
            Offers.sellOffers.push_back(offer(100 + Round, Counter, 1, 1000 - Round));
        }
        return Offers;
    };
    for (quint32 Round = 0; Round < Rounds; ++Round)
    {
        Fixture.Storage.setMarketOffers(StoredSwordType, round(Round));
    }
    for (quint32 Round = 0; Round < Rounds; ++Round)
    {
        Fixture.Storage.setMarketHistory(round(Round));
    }
    const auto& Buy = Fixture.Storage.marketOffers().buyOffers;
    ASSERT_EQ(Buy.size(), quelm::market::MaximumOffersPerList);
    EXPECT_EQ(Buy.front().piecePrice, 1000u) << "the highest bid first";
    const auto& Sell = Fixture.Storage.marketOffers().sellOffers;
    ASSERT_EQ(Sell.size(), quelm::market::MaximumOffersPerList);
    EXPECT_EQ(Sell.front().piecePrice, 1000u - Rounds + 1) << "the lowest ask first";
    // The history keeps the earliest entries rather than the best prices, so its front carries
    // round 0's timestamp of 100.
    const auto& History = Fixture.Storage.marketHistory().buyOffers;
    ASSERT_EQ(History.size(), quelm::market::MaximumOffersPerList);
    EXPECT_EQ(History.front().terminationTimestamp, 100u);
}

// An identity listed twice is merged as the list holds it: the first one goes first, then the next
// one takes the changes.
TEST(MarketStorage, AnOfferListedTwiceIsMergedFirstOneFirst)
{
    TStorageFixture Fixture;
    Fixture.Storage.setMarketHistory(
        {{offer(10, 1, 0, 100), offer(10, 1, 0, 200), offer(11, 1, 0, 300)}, {}});
    Fixture.Storage.setMarketHistory(
        {{offer(10, 1, 0, 400, 0), offer(10, 1, 0, 500, 2), offer(12, 1, 0, 700), offer(10, 1, 0, 600)}, {}});
    // Across both calls (10,1) is listed five times, with a removal by amount 0 in between. The
    // history still holds it once, first, with the price 600 from its last listing.
    const auto& History = Fixture.Storage.marketHistory().buyOffers;
    ASSERT_EQ(identities(History), (std::vector<std::pair<quint32, quint32>>{{10, 1}, {11, 1}, {12, 1}}));
    EXPECT_EQ(History[0].piecePrice, 600u);
}

// Browsing the club between two sword browses makes the third call replace the list rather than
// merge into it, leaving only (30,1).
TEST(MarketStorage, BrowsingAnotherItemInBetweenReplaces)
{
    TStorageFixture Fixture;
    Fixture.Storage.setMarketOffers(StoredSwordType, {{offer(10, 1, 0, 500)}, {}});
    Fixture.Storage.setMarketOffers(Club, {{offer(20, 1, 0, 500)}, {}});
    Fixture.Storage.setMarketOffers(StoredSwordType, {{offer(30, 1, 0, 500)}, {}});
    EXPECT_EQ(identities(Fixture.Storage.marketOffers().buyOffers),
              (std::vector<std::pair<quint32, quint32>>{{30, 1}}));
}

// History merges keep the order the server sends rather than sorting: (6,1) is appended after
// (5,1). Own offers arriving in between end the history browse, so the next history call replaces
// the list. None of these calls touch the browsed item offers.
TEST(MarketStorage, HistoryAndOwnOffersMergeOnlyAfterTheirOwnBrowseAndKeepTheServerOrder)
{
    TStorageFixture Fixture;
    Fixture.Storage.setMarketHistory({{offer(10, 1, 0, 100), offer(5, 1, 0, 900)}, {}});
    Fixture.Storage.setMarketHistory({{offer(6, 1, 0, 100)}, {}});
    EXPECT_EQ(identities(Fixture.Storage.marketHistory().buyOffers),
              (std::vector<std::pair<quint32, quint32>>{{10, 1}, {5, 1}, {6, 1}}));
    Fixture.Storage.setMarketOwnOffers({{offer(7, 1, 0, 100)}, {}});
    Fixture.Storage.setMarketHistory({{offer(8, 1, 0, 100)}, {}});
    EXPECT_EQ(identities(Fixture.Storage.marketHistory().buyOffers),
              (std::vector<std::pair<quint32, quint32>>{{8, 1}}));
    EXPECT_TRUE(Fixture.Storage.marketOffers().buyOffers.empty());
}

// The coin balance becomes the depot count of MarketCoinAppearanceTypeId and emits one offer
// snapshot, but no property update, even with the coin category selected. With Potions selected,
// only count lists that name Potion cause updates: listing it at 0 gives one, and changing it to 9
// gives another. An unlisted type such as Club reads as 0.
TEST(MarketStorage, CoinBalanceAlwaysReemitsOffersButNeverChangesListedCounts)
{
    TStorageFixture Fixture;
    Fixture.Storage.selectCategory(EMarketCategory::QuelmCoins, TMarketItemFilter());
    Fixture.Storage.setCoinBalance(250);
    EXPECT_EQ(Fixture.Storage.depotItemCount(MarketCoinAppearanceTypeId), 250u);
    EXPECT_EQ(Fixture.OfferSignals.size(), 1u);
    EXPECT_EQ(Fixture.PropertyUpdates, 0);

    Fixture.Storage.selectCategory(EMarketCategory::Potions, TMarketItemFilter());
    Fixture.Storage.setDepotItemCounts({{StoredSwordType, 4}});
    EXPECT_EQ(Fixture.PropertyUpdates, 0);
    Fixture.Storage.setDepotItemCounts({{StoredSwordType, 4}, {Potion, 0}});
    EXPECT_EQ(Fixture.PropertyUpdates, 1);
    Fixture.Storage.setDepotItemCounts({{StoredSwordType, 4}, {Potion, 9}});
    EXPECT_EQ(Fixture.PropertyUpdates, 2);
    EXPECT_EQ(Fixture.Storage.depotItemCount(Potion), 9u);
    EXPECT_EQ(Fixture.Storage.depotItemCount(Club), 0u);
}

// Both selections advance with the same time; only the Ammunition list, which holds the arrow,
// yields a property update, so the sword list has nothing to animate.
TEST(MarketStorage, AnimationsAdvanceOnlyForAnimatedItems)
{
    TStorageFixture Fixture;
    qint64 Time = 1000;
    Fixture.Storage.selectCategory(EMarketCategory::Swords, TMarketItemFilter());
    Fixture.Storage.advanceCategoryItemAnimations(Time);
    EXPECT_EQ(Fixture.PropertyUpdates, 0);
    Fixture.Storage.selectCategory(EMarketCategory::Ammunition, TMarketItemFilter());
    Fixture.Storage.advanceCategoryItemAnimations(Time);
    EXPECT_EQ(Fixture.PropertyUpdates, 1);
}

// reset() emits no item list itself; the two recorded lists are the selection before it and the
// one after. The depot counts and the coin balance survive the reset, while the active offer
// count, category items and browsed offers do not.
TEST(MarketStorage, ResetForgetsTheBrowseStateButKeepsTheDepot)
{
    TStorageFixture Fixture;
    Fixture.Storage.setDepotItemCounts({{StoredSwordType, 4}});
    Fixture.Storage.setCoinBalance(7);
    Fixture.Storage.setActiveOfferCount(3);
    Fixture.Storage.selectCategory(EMarketCategory::Swords, TMarketItemFilter());
    Fixture.Storage.setMarketOffers(StoredSwordType, {{offer(10, 1, 0, 500)}, {}});
    Fixture.Storage.reset();
    EXPECT_EQ(Fixture.Storage.activeOfferCount(), 0);
    EXPECT_TRUE(Fixture.Storage.categoryItems().empty());
    EXPECT_TRUE(Fixture.Storage.marketOffers().buyOffers.empty());
    EXPECT_EQ(Fixture.Storage.depotItemCount(StoredSwordType), 4u);
    EXPECT_EQ(Fixture.Storage.depotItemCount(MarketCoinAppearanceTypeId), 7u);
    // The same category again is a new selection after a reset.
    Fixture.Storage.selectCategory(EMarketCategory::Swords, TMarketItemFilter());
    EXPECT_EQ(Fixture.Lists.size(), 2u);
}

// Reading bytes from the lowest: byte 0 is 0 (level off), byte 1 is 1 (vocation on), byte 2 is 0
// (one-hand off) and byte 3 is 1 (two-hand on). packed() gives the same value back.
TEST(MarketItemFilter, PacksOneFlagPerByteFromTheLowest)
{
    const TMarketItemFilter Filter = TMarketItemFilter::fromPacked(0x01000100);
    EXPECT_FALSE(Filter.filterByLevel);
    EXPECT_TRUE(Filter.filterByVocation);
    EXPECT_FALSE(Filter.onlyOneHandWeapons);
    EXPECT_TRUE(Filter.onlyTwoHandWeapons);
    EXPECT_EQ(Filter.packed(), 0x01000100u);
}

} // namespace
