/*
 * Checks the offer form helpers: parsing the offer kind text, the creation fee text for an amount
 * and piece price, and the trade packet size for each item.
 */
#include "market/marketofferform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace quelm::market;

namespace
{

TEST(MarketOfferForm, OfferKindTextsAreExact)
{
    EXPECT_EQ(marketOfferKindFromText(QStringLiteral("buy")), MarketOfferTypeBuy);
    EXPECT_EQ(marketOfferKindFromText(QStringLiteral("sell")), MarketOfferTypeSell);
    // Only the exact lowercase words parse; any other text throws std::invalid_argument, whose
    // message ends with the text as given.
    for (const char* pText : {"Buy", "SELL", "", "buy "})
    {
        SCOPED_TRACE(pText);
        try
        {
            marketOfferKindFromText(QString::fromUtf8(pText));
            ADD_FAILURE() << "accepted";
        }
        catch (const std::invalid_argument& Error)
        {
            EXPECT_EQ(std::string(Error.what()), std::string("Invalid offer type ") + pText);
        }
    }
}

TEST(MarketOfferForm, FeeTextCountsAnEmptyAmountAsOnePiece)
{
    struct TCase
    {
        quint32 amount;
        quint32 price;
        const char* fee;
    };
    // The fee is 1% of amount × price, rounded up (50,001 gives 501), at least 20 and at most
    // 1,000, and 0 when the price is 0; an amount of 0 counts as 1, and the largest inputs stay at
    // the cap instead of overflowing.
    const std::vector<TCase> Cases{{0, 100, "20"},
                                   {1, 100, "20"},
                                   {0, 0, "0"},
                                   {5000, 0, "0"},
                                   {10, 250, "25"},
                                   {1, 50001, "501"},
                                   {100, 100000, "1,000"},
                                   {0xffffffffu, 0xffffffffu, "1,000"}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.amount << " x " << Case.price);
        EXPECT_EQ(marketOfferCreationFeeText(Case.amount, Case.price), QString::fromUtf8(Case.fee));
    }
}

TEST(MarketOfferForm, OnlyTheCoinItemTradesInPackets)
{
    // Only item 22118 uses the given packet of 25; any other id, 0 included, trades one at a time.
    EXPECT_EQ(marketTradePacketSize(22118, 25), 25);
    EXPECT_EQ(marketTradePacketSize(3031, 25), 1);
    EXPECT_EQ(marketTradePacketSize(0, 25), 1);
}

} // namespace
