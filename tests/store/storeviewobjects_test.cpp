/*
 * Checks the store's view objects for QML (balance, offer, category, product, history entry and
 * page) and the free helpers for sale state, discount and remaining sale time. Each test builds
 * plain store records, wraps them in a view object and compares the rendered texts with expected
 * ones. The fixture's test translator supplies fixed text patterns, so the expected strings are
 * readable. Several checks read values through QObject properties, as QML would. The ownership
 * checks watch the destroyed signal of child objects when their parent is released.
 */
#include "store/qmlstorebalance.h"
#include "store/qmlstorecategory.h"
#include "store/qmlstoreoffer.h"
#include "store/qmlstoreproduct.h"
#include "store/qmlstoretransactionhistorypage.h"
#include "store/qmltransactionhistoryentry.h"
#include "store/storetexts.h"

#include "support/testtranslator.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace quelm::store;

namespace
{

// Every test gets the translator member, so each expected string is one of its patterns filled in:
// for example "%1 Coins" with 1250 gives "1,250 Coins".
class StoreViewObjects : public ::testing::Test
{
protected:
    // Fixes offer ID 9, highlight state 2 and a description holding a literal "%1", so cases vary
    // only the prices and the sale end; the tests here treat highlight 2 as the sale highlight.
    static TStoreOffer saleOffer(qint32 Price, qint32 RegularPrice, quint32 SaleEnd)
    {
        TStoreOffer Offer;
        Offer.offerID = 9;
        Offer.name = QStringLiteral("Bundle");
        Offer.description = QStringLiteral("Plain %1 text");
        Offer.price = Price;
        Offer.regularPrice = RegularPrice;
        Offer.highlightState = 2;
        Offer.saleEnd = SaleEnd;
        return Offer;
    }

    // Seconds from the current clock, cut to 32 bits; a negative count gives a sale end already
    // past.
    static quint32 fromNow(qint64 Seconds)
    {
        return static_cast<quint32>(QDateTime::currentSecsSinceEpoch() + Seconds);
    }

    // Both singular and plural keys are given so the checks see which one a count picks: only 1
    // takes the singular, while 0 and -3 take the plural.
    quelm::test::TTestTranslator m_Translator{{
        {"store_coin_amount", "%1 Coin"},
        {"store_coin_amount_plural", "%1 Coins"},
        {"store_offer_sale_timed_day", "%1 day"},
        {"store_offer_sale_timed_day_plural", "%1 days"},
        {"store_offer_sale_timed_hour", "%1 hour"},
        {"store_offer_sale_timed_hour_plural", "%1 hours"},
        {"store_offer_sale_timed_minutes", "minutes"},
        {"store_offer_sale_description", "ends %1 (%2): %3, %4% off %5. %6"},
        {"store_offer_sale_short", "-%1% %2"},
        {"store_transaction_gift", "gift"},
        {"store_transaction_refund", "refund"},
    }};
};

TEST_F(StoreViewObjects, BalanceTextsUseTheCoinWordOnlyWhileItIsOn)
{
    struct TCase
    {
        qint32 amount;
        const char* withUnit;
        const char* plain;
    };
    // The cases cover the singular, zero, a negative amount and digit grouping, where 1250 reads
    // "1,250".
    const std::vector<TCase> Cases{{1, "1 Coin", "1"},
                                   {0, "0 Coins", "0"},
                                   {2, "2 Coins", "2"},
                                   {-3, "-3 Coins", "-3"},
                                   {1250, "1,250 Coins", "1,250"}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.amount);
        // Total and confirmed are the same amount here, so both strings expect the same text.
        TQmlStoreBalance Balance(TStoreCredits{Case.amount, Case.amount, true}, true);
        EXPECT_EQ(Balance.totalBalanceString(), QString::fromUtf8(Case.withUnit));
        EXPECT_EQ(Balance.confirmedBalanceString(), QString::fromUtf8(Case.withUnit));
        // Switching the unit word off changes both strings; the confirmed one is read through its
        // QML property to show that the property follows as well.
        Balance.setShowUnitWord(false);
        EXPECT_EQ(Balance.totalBalanceString(), QString::fromUtf8(Case.plain));
        EXPECT_EQ(Balance.property("confirmedBalanceString").toString(), QString::fromUtf8(Case.plain));
    }
    // With the third credit field false, the balance reports not valid and updating, yet it still
    // gives the total of 30 and the confirmed text for 20.
    const TQmlStoreBalance Balance(TStoreCredits{30, 20, false}, true);
    EXPECT_FALSE(Balance.property("isValid").toBool());
    EXPECT_TRUE(Balance.property("isUpdating").toBool());
    EXPECT_EQ(Balance.property("totalBalance").toInt(), 30);
    EXPECT_EQ(Balance.confirmedBalanceString(), QStringLiteral("20 Coins"));
}

TEST_F(StoreViewObjects, AnOfferIsOnSaleOnlyWithSaleHighlightLowerPriceAndAnEnd)
{
    struct TCase
    {
        const char* pName;
        qint32 highlight;
        qint32 price;
        qint32 regularPrice;
        quint32 saleEnd;
        bool onSale;
    };
    // Each case changes one condition of the first one; the last expects a regular price of -1 to
    // count as above 200.
    const std::vector<TCase> Cases{
        {"sale", 2, 200, 250, 1, true},
        {"no regular price", 2, 200, 0, 1, false},
        {"no sale end", 2, 200, 250, 0, false},
        {"timed, not sale", 3, 200, 250, 1, false},
        {"regular price not above", 2, 250, 250, 1, false},
        {"negative regular price is a huge unsigned one", 2, 200, -1, 1, true},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.pName);
        TStoreOffer Offer = saleOffer(Case.price, Case.regularPrice, Case.saleEnd);
        Offer.highlightState = Case.highlight;
        EXPECT_EQ(isStoreOfferOnSale(Offer), Case.onSale);
    }

    struct TDiscount
    {
        qint32 regularPrice;
        qint32 price;
        qint32 percentage;
    };
    // The percentage is rounded to the nearest whole and a half rounds up: 50/250 gives 20,
    // 100/300 (33.3) gives 33, 200/300 (66.7) gives 67, and 199/200 (99.5) gives 100.
    for (const auto& Case :
         std::vector<TDiscount>{{250, 200, 20}, {300, 200, 33}, {300, 100, 67}, {200, 1, 100}})
    {
        SCOPED_TRACE(Case.regularPrice);
        EXPECT_EQ(storeOfferDiscountPercentage(saleOffer(Case.price, Case.regularPrice, 1)), Case.percentage);
    }
}

TEST_F(StoreViewObjects, RemainingSaleTimeShowsDaysThenHoursThenMinutes)
{
    // A fixed now keeps the cases off the clock; 1700000000 fits in quint32, so the casts below do
    // not wrap.
    constexpr qint64 Now = 1700000000;
    struct TCase
    {
        qint64 secondsLeft;
        const char* text;
    };
    // Whole days are counted down, so 90061 s (one day, one hour and one minute) shows "1 day".
    // Under a day, whole hours are shown, so 86399 gives "23 hours". Under an hour the text is
    // just "minutes", and zero or a past end gives empty text.
    const std::vector<TCase> Cases{{90061, "1 day"},  {172800, "2 days"},
                                   {86400, "1 day"},  {86399, "23 hours"},
                                   {7200, "2 hours"}, {3600, "1 hour"},
                                   {3599, "minutes"}, {1, "minutes"},
                                   {0, ""},           {-5, ""}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.secondsLeft);
        EXPECT_EQ(storeRemainingSaleTimeText(static_cast<quint32>(Now + Case.secondsLeft), Now),
                  QString::fromUtf8(Case.text));
    }
    // A sale end far beyond the signed 32-bit range is still in the future.
    EXPECT_EQ(storeRemainingSaleTimeText(std::numeric_limits<quint32>::max(), Now),
              QStringLiteral("%1 days").arg((0xffffffffLL - Now) / 86400));
}

TEST_F(StoreViewObjects, OfferTextsOnAndOffSale)
{
    // Two days and ten minutes ahead, so the text still reads "2 days" if some seconds pass before
    // the checks.
    const quint32 SaleEnd = fromNow(2 * 86400 + 600);
    // 200 against 300 is a 33% discount, which both the short text and the description show.
    const TQmlStoreOffer OnSale(saleOffer(200, 300, SaleEnd));
    EXPECT_EQ(OnSale.priceString(), QStringLiteral("200 Coins"));
    EXPECT_EQ(OnSale.saleStringShort(), QStringLiteral("-33% 2 days"));
    // The server's "%1" stays as it is.
    EXPECT_EQ(OnSale.description(),
              QStringLiteral("ends ") + storeLocalDateTimeText(SaleEnd) +
                  QStringLiteral(" (2 days): 200 Coins, 33% off 300 Coins. Plain %1 text"));
    EXPECT_EQ(OnSale.highlightState(), TQmlStoreOffer::STATE_SALE);

    // A regular price of 0 is no sale, so the description is the server text alone and the short
    // sale text is empty; a price of 1 takes the singular unit.
    const TQmlStoreOffer NoRegularPrice(saleOffer(1, 0, SaleEnd));
    EXPECT_EQ(NoRegularPrice.description(), QStringLiteral("Plain %1 text"));
    EXPECT_TRUE(NoRegularPrice.saleStringShort().isEmpty());
    EXPECT_EQ(NoRegularPrice.priceString(), QStringLiteral("1 Coin"));

    // Past its end, the offer still shows its percentage, but the time part of "-%1% %2" is empty
    // and leaves a trailing space.
    const TQmlStoreOffer Ended(saleOffer(200, 300, fromNow(-10)));
    EXPECT_EQ(Ended.saleStringShort(), QStringLiteral("-33% "));
}

TEST_F(StoreViewObjects, OfferCopiesItsRecordAndOwnsItsProducts)
{
    TStoreOffer Record = saleOffer(-1, 0, 0);
    Record.highlightState = 7;
    Record.canBeBought = true;
    Record.disabledReason = QStringLiteral("none");
    Record.imageIdentifiers = {QStringLiteral("a.png"), QStringLiteral("b.png")};
    Record.products = {
        TStoreProduct{QStringLiteral("First"), QStringLiteral("one"), {QStringLiteral("1.png")}},
        TStoreProduct{QStringLiteral("Second"), QString(), {}}};
    auto pOffer = std::make_unique<TQmlStoreOffer>(Record);

    EXPECT_EQ(pOffer->property("offerID").toInt(), 9);
    // The test expects highlight 7 to read as STATE_NONE.
    EXPECT_EQ(pOffer->highlightState(), TQmlStoreOffer::STATE_NONE);
    EXPECT_TRUE(pOffer->canBeBought());
    EXPECT_EQ(pOffer->disabledReason(), QStringLiteral("none"));
    EXPECT_EQ(pOffer->imageIdentifiers(), (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")}));
    // Prices read as unsigned numbers.
    EXPECT_EQ(pOffer->priceString(), QStringLiteral("4,294,967,295 Coins"));
    // One product object per product record, in the record's order.
    const QList<QObject*> Products = pOffer->property("products").value<QList<QObject*>>();
    ASSERT_EQ(Products.size(), 2);
    EXPECT_EQ(Products[0]->property("name").toString(), QStringLiteral("First"));
    EXPECT_EQ(Products[0]->property("imageIdentifiers").toStringList(), QStringList{QStringLiteral("1.png")});
    EXPECT_EQ(Products[1]->property("name").toString(), QStringLiteral("Second"));

    // Releasing the offer destroys its product objects, so a product pointer is not usable after
    // its offer is gone.
    bool ProductDestroyed = false;
    QObject::connect(Products[0], &QObject::destroyed, [&] { ProductDestroyed = true; });
    pOffer.reset();
    EXPECT_TRUE(ProductDestroyed);

    // A default offer has ID 0, cannot be bought and has no products.
    const TQmlStoreOffer Default;
    EXPECT_EQ(Default.offerID(), 0);
    EXPECT_FALSE(Default.canBeBought());
    EXPECT_TRUE(Default.products().isEmpty());

    TStoreCategory Category;
    Category.name = QStringLiteral("Alpha");
    Category.highlightState = -1;
    Category.imageIdentifiers = {QStringLiteral("c.png")};
    const TQmlStoreCategory QmlCategory(Category);
    // A category highlight of -1 reads 0, while 3 is kept as it is.
    EXPECT_EQ(QmlCategory.highlightState(), 0);
    EXPECT_EQ(QmlCategory.name(), QStringLiteral("Alpha"));
    EXPECT_EQ(QmlCategory.imageIdentifiers(), QStringList{QStringLiteral("c.png")});
    Category.highlightState = 3;
    EXPECT_EQ(TQmlStoreCategory(Category).highlightState(), 3);
}

TEST_F(StoreViewObjects, HistoryEntriesShowSignedChangesGiftsAndRefunds)
{
    using E = TQmlTransactionHistoryEntry;
    struct TCase
    {
        quint8 type;
        qint32 amount;
        const char* text;
        E::EQmlTransactionType kind;
    };
    // Type 0 shows the amount with its sign, including "+0" for zero; types 1 and 2 replace the
    // number with the gift or refund text, whatever the amount's sign.
    const std::vector<TCase> Cases{{0, 0, "+0", E::TRANSACTION_TYPE_POSITIVE},
                                   {0, 1250, "+1,250", E::TRANSACTION_TYPE_POSITIVE},
                                   {0, -250, "-250", E::TRANSACTION_TYPE_NEGATIVE},
                                   {1, 40, "gift", E::TRANSACTION_TYPE_GIFT_OR_REFUND},
                                   {2, -5, "refund", E::TRANSACTION_TYPE_GIFT_OR_REFUND}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << int(Case.type) << " " << Case.amount);
        const E Entry(
            TStoreTransactionHistoryEntry{1700000000, Case.type, Case.amount, QStringLiteral("Bundle")});
        EXPECT_EQ(Entry.changeText(), QString::fromUtf8(Case.text));
        EXPECT_EQ(Entry.transactionType(), Case.kind);
        EXPECT_EQ(Entry.description(), QStringLiteral("Bundle"));
        // The date is the timestamp in local time, written year-month-day with seconds.
        EXPECT_EQ(Entry.dateString(),
                  QDateTime::fromSecsSinceEpoch(1700000000).toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
    }
    const E Default;
    EXPECT_EQ(Default.changeText(), QStringLiteral("+0"));
    EXPECT_TRUE(Default.description().isEmpty());
}

TEST_F(StoreViewObjects, HistoryPageTellsWhichNeighbourPagesExist)
{
    struct TCase
    {
        qint32 current;
        qint32 pages;
        bool next;
        bool previous;
    };
    // The cases match a rule: next exists only when current + 1 < pages, and previous only when
    // current > 0; a page count of 0 or of the qint32 minimum gives neither.
    const std::vector<TCase> Cases{
        {0, 0, false, false}, {0, 1, false, false}, {0, 3, true, false},
        {1, 3, true, true},   {2, 3, false, true},  {0, std::numeric_limits<qint32>::min(), false, false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.current << " of " << Case.pages);
        const TQmlStoreTransactionHistoryPage Page(TStoreTransactionHistory{Case.current, Case.pages, {}});
        EXPECT_EQ(Page.canLoadNextPage(), Case.next);
        EXPECT_EQ(Page.canLoadPreviousPage(), Case.previous);
    }

    auto pPage = std::make_unique<TQmlStoreTransactionHistoryPage>(TStoreTransactionHistory{
        0, 1, {{1, 0, 5, QStringLiteral("first")}, {2, 0, -5, QStringLiteral("second")}}});
    const QList<QObject*> Entries = pPage->property("transactionEntries").value<QList<QObject*>>();
    ASSERT_EQ(Entries.size(), 2);
    EXPECT_EQ(Entries[0]->property("description").toString(), QStringLiteral("first"));
    EXPECT_EQ(Entries[1]->property("changeText").toString(), QStringLiteral("-5"));
    bool EntryDestroyed = false;
    QObject::connect(Entries[1], &QObject::destroyed, [&] { EntryDestroyed = true; });
    // Releasing the page destroys its entry objects as well.
    pPage.reset();
    EXPECT_TRUE(EntryDestroyed);
}

} // namespace
