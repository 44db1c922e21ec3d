#include "market/marketofferside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace offerside
{

using namespace quelm::market;
using EOrder = TMarketOfferSide::EOrder;

TMarketOffer offer(qint32 Kind, quint32 Timestamp, quint32 Counter, quint32 Price, quint32 Amount = 1,
                   const QString& Name = QString())
{
    return TMarketOffer{Timestamp, Counter, Kind, 3000, Amount, Price, MarketOfferStateActive, Name};
}

bool bestPriceFirst(const TMarketOffer& Left, const TMarketOffer& Right)
{
    if (Left.kind != Right.kind)
    {
        return Left.kind < Right.kind;
    }
    if (Left.piecePrice != Right.piecePrice)
    {
        return Left.kind == MarketOfferTypeBuy ? Left.piecePrice > Right.piecePrice
                                               : Left.piecePrice < Right.piecePrice;
    }
    if (Left.terminationTimestamp != Right.terminationTimestamp)
    {
        return Left.terminationTimestamp < Right.terminationTimestamp;
    }
    return Left.counter < Right.counter;
}

// What a merge must leave, done the plain way: each offer looked up in the whole list, then the
// whole list sorted again and cut to its bound.
void referenceMerge(std::vector<TMarketOffer>& Stored, const std::vector<TMarketOffer>& Incoming,
                    EOrder Order, std::size_t Maximum)
{
    for (const TMarketOffer& Offer : Incoming)
    {
        const auto Same = std::find_if(Stored.begin(), Stored.end(),
                                       [&](const TMarketOffer& Listed) {
                                           return Listed.terminationTimestamp == Offer.terminationTimestamp &&
                                                  Listed.counter == Offer.counter;
                                       });
        if (Same == Stored.end())
        {
            Stored.push_back(Offer);
        }
        else if (Offer.amount != 0)
        {
            *Same = Offer;
        }
        else
        {
            Stored.erase(Same);
        }
    }
    if (Order == EOrder::BestPriceFirst)
    {
        std::stable_sort(Stored.begin(), Stored.end(), bestPriceFirst);
    }
    Stored.resize(std::min(Stored.size(), Maximum));
}

// A copy of the side kept only from what its told say, as a table model keeps its rows: it must
// equal the side after every change, and each signal must name rows that exist.
struct TRowsFromSignals
{
    explicit TRowsFromSignals(TMarketOfferSide& Side) : side(Side)
    {
        QObject::connect(&Side, &TMarketOfferSide::rowsAboutToBeInserted,
                         [this](int First, int Last)
                         {
                             EXPECT_EQ(First, Last);
                             EXPECT_LE(First, int(rows.size()));
                             pending = First;
                         });
        QObject::connect(&Side, &TMarketOfferSide::rowsInserted,
                         [this]
                         {
                             rows.insert(rows.begin() + pending, side.at(std::size_t(pending)));
                             ++told;
                         });
        QObject::connect(&Side, &TMarketOfferSide::rowsAboutToBeRemoved,
                         [this](int First, int Last)
                         {
                             EXPECT_LE(First, Last);
                             EXPECT_LT(Last, int(rows.size()));
                             rows.erase(rows.begin() + First, rows.begin() + Last + 1);
                             ++told;
                         });
        QObject::connect(&Side, &TMarketOfferSide::rowChanged,
                         [this](int Row)
                         {
                             rows.at(std::size_t(Row)) = side.at(std::size_t(Row));
                             ++told;
                         });
        QObject::connect(&Side, &TMarketOfferSide::wasReset,
                         [this]
                         {
                             rows = side.offers();
                             ++resets;
                         });
    }

    TMarketOfferSide& side;
    std::vector<TMarketOffer> rows;
    int pending = 0;
    int told = 0;
    int resets = 0;
};

// Seeded random answers against the plain merge: replacements that move an offer or keep its
// place, removals, new offers anywhere in the order, lists past the bound, on both orders. Every
// identity is listed once, as a sound server lists it.
TEST(MarketOfferSide, MergedAnswersLeaveWhatMergingAndSortingTheWholeListWould)
{
    for (const EOrder Order : {EOrder::BestPriceFirst, EOrder::AsListed})
    {
        for (unsigned Seed = 1; Seed <= 30; ++Seed)
        {
            SCOPED_TRACE(std::to_string(Seed) + (Order == EOrder::AsListed ? " as listed" : " best price"));
            std::mt19937 Random(Seed);
            const auto below = [&Random](quint32 Bound) { return quint32(Random() % Bound); };
            const std::size_t Maximum = 20 + below(40);
            TMarketOfferSide Side(Order, Maximum);
            TRowsFromSignals Rows(Side);
            std::vector<TMarketOffer> Expected;
            for (int Answer = 0; Answer < 60; ++Answer)
            {
                std::vector<TMarketOffer> Incoming;
                std::vector<quint32> Counters;
                const quint32 Size = below(12);
                const qint32 Kind = Seed % 2 == 0 ? MarketOfferTypeBuy : MarketOfferTypeSell;
                while (Incoming.size() < Size)
                {
                    const quint32 Counter = below(80);
                    if (std::find(Counters.begin(), Counters.end(), Counter) != Counters.end())
                    {
                        continue;
                    }
                    Counters.push_back(Counter);
                    Incoming.push_back(offer(Kind, 100 + below(3), Counter, 10 + below(6), below(4),
                                             QString::number(Answer)));
                }
                const bool Replace = below(15) == 0;
                if (Replace)
                {
                    Expected.clear();
                    Side.replace(Incoming);
                    for (TMarketOffer& Offer : Incoming)
                    {
                        // A list in place of another takes what it says, amounts of 0 too.
                        Expected.push_back(Offer);
                    }
                    if (Order == EOrder::BestPriceFirst)
                    {
                        std::stable_sort(Expected.begin(), Expected.end(), bestPriceFirst);
                    }
                    Expected.resize(std::min(Expected.size(), Maximum));
                }
                else
                {
                    referenceMerge(Expected, Incoming, Order, Maximum);
                    Side.merge(Incoming);
                }
                ASSERT_EQ(Side.offers(), Expected) << "answer " << Answer;
                ASSERT_EQ(Rows.rows, Expected) << "answer " << Answer;
            }
        }
    }
}

// A server that lists an identity twice: each change takes the first listed, in the order shown,
// and the told follow.
TEST(MarketOfferSide, AnOfferListedTwiceIsChangedFirstOneFirst)
{
    TMarketOfferSide Side(EOrder::BestPriceFirst, 100);
    TRowsFromSignals Rows(Side);
    Side.replace({offer(MarketOfferTypeSell, 10, 1, 200), offer(MarketOfferTypeSell, 10, 1, 100),
                  offer(MarketOfferTypeSell, 11, 1, 150)});
    ASSERT_EQ(Side.size(), 3u);
    EXPECT_EQ(Side.find(10, 1)->piecePrice, 100u);
    // The first (the lowest ask) goes, then the next one takes the change and moves.
    Side.merge({offer(MarketOfferTypeSell, 10, 1, 0, 0), offer(MarketOfferTypeSell, 10, 1, 90, 5)});
    ASSERT_EQ(Side.size(), 2u);
    EXPECT_EQ(Side.at(0).piecePrice, 90u);
    EXPECT_EQ(Side.at(0).amount, 5u);
    EXPECT_EQ(Side.at(1).terminationTimestamp, 11u);
    EXPECT_EQ(Rows.rows, Side.offers());
    EXPECT_EQ(Side.find(12, 1), nullptr);
}

// One answer costs the rows it names: a thousand answers of ten new offers into a long list tell
// ten inserted rows each and nothing of the rest; the bound cuts the tail in one removal.
TEST(MarketOfferSide, EachAnswerTellsTheRowsItChangedOnly)
{
    TMarketOfferSide Side(EOrder::BestPriceFirst, 6000);
    TRowsFromSignals Rows(Side);
    for (quint32 Answer = 0; Answer < 1000; ++Answer)
    {
        std::vector<TMarketOffer> Incoming;
        for (quint32 Index = 0; Index < 10; ++Index)
        {
            Incoming.push_back(offer(MarketOfferTypeSell, 500, Answer * 10 + Index + 1, 100 + Answer % 900));
        }
        const int Before = Rows.told;
        Side.merge(Incoming);
        ASSERT_LE(Rows.told - Before, 11) << "answer " << Answer;
    }
    EXPECT_EQ(Side.size(), 6000u);
    EXPECT_EQ(Rows.resets, 0);
    EXPECT_EQ(Rows.rows, Side.offers());
    EXPECT_TRUE(std::is_sorted(Rows.rows.begin(), Rows.rows.end(), bestPriceFirst));
    // A replaced offer that keeps its place is one row changed; one whose price moves it, one
    // removal and one insertion; the same offer again, nothing.
    const TMarketOffer First = Side.at(0);
    int Before = Rows.told;
    TMarketOffer MoreOfIt = First;
    MoreOfIt.amount = 7;
    Side.merge({MoreOfIt});
    EXPECT_EQ(Rows.told - Before, 1);
    Before = Rows.told;
    Side.merge({MoreOfIt});
    EXPECT_EQ(Rows.told, Before);
    TMarketOffer Dearer = MoreOfIt;
    Dearer.piecePrice = First.piecePrice + 1;
    Side.merge({Dearer});
    EXPECT_EQ(Rows.told - Before, 2);
    EXPECT_EQ(Rows.rows, Side.offers());
}

} // namespace offerside
