#include "marketentries.h"

#include "market/displaymarketoffer.h"
#include "market/marketofferrows.h"
#include "market/marketstorage.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace offerrows
{

using namespace quelm::market;
using quelm::test::makeMarketAppearanceStorage;
using quelm::test::makeMarketPlayer;

constexpr quint16 Ring = 3000;

TMarketOffer offer(quint32 Counter, quint32 Amount = 1, quint32 Timestamp = 500)
{
    return TMarketOffer{Timestamp, Counter, MarketOfferTypeBuy,     Ring,
                        Amount,    10,      MarketOfferStateActive, QStringLiteral("Bidder %1").arg(Counter)};
}

std::vector<TMarketOffer> offers(quint32 First, quint32 Last)
{
    std::vector<TMarketOffer> Offers;
    for (quint32 Counter = First; Counter <= Last; ++Counter)
    {
        Offers.push_back(offer(Counter));
    }
    return Offers;
}

std::vector<TMarketOffer> joined(std::vector<TMarketOffer> Left, const std::vector<TMarketOffer>& Right)
{
    Left.insert(Left.end(), Right.begin(), Right.end());
    return Left;
}

class MarketOfferRowsTest : public ::testing::Test
{
protected:
    // Shows Offers and checks that the rows are those offers, in their order.
    void showAndCheck(const std::vector<TMarketOffer>& Offers)
    {
        m_Rows.show(Offers, m_MakeRow);
        ASSERT_EQ(m_Rows.length(), static_cast<int>(Offers.size()));
        ASSERT_EQ(m_Rows.rowCount(), static_cast<int>(Offers.size()));
        for (std::size_t Index = 0; Index < Offers.size(); ++Index)
        {
            const QObject* pRow = m_Rows.row(static_cast<int>(Index));
            ASSERT_NE(pRow, nullptr);
            EXPECT_EQ(pRow->property("terminationTimestampUniqueIdentifier").toUInt(), Offers[Index].counter)
                << "row " << Index;
            EXPECT_EQ(pRow->property("amountText").toString(), QString::number(Offers[Index].amount))
                << "row " << Index;
            EXPECT_EQ(
                m_Rows.data(m_Rows.index(static_cast<int>(Index)), m_Roles.at("modelData")).value<QObject*>(),
                pRow);
        }
    }

    std::shared_ptr<quelm::game::TPlayerData> m_pPlayer = makeMarketPlayer(100000, 50);
    TMarketStorage m_Storage{makeMarketAppearanceStorage({{Ring, "ring", 20}}), m_pPlayer};
    TMarketOfferRows m_Rows;
    TMarketOfferRows::TRowFactory m_MakeRow = [this](const TMarketOffer& Offer)
    { return std::make_unique<TDisplayMarketOffer>(Offer, m_Storage, *m_pPlayer); };
    std::map<std::string, int> m_Roles = [this]
    {
        std::map<std::string, int> Roles;
        const QHash<int, QByteArray> Names = m_Rows.roleNames();
        for (auto Name = Names.begin(); Name != Names.end(); ++Name)
        {
            Roles[Name.value().toStdString()] = Name.key();
        }
        return Roles;
    }();
};

struct TRowsCase
{
    const char* name;
    std::vector<TMarketOffer> before;
    std::vector<TMarketOffer> after;
    // Rows built for the new list, and the rows whose objects it keeps (before's place, after's place).
    std::size_t built;
    std::vector<std::pair<int, int>> kept;
};

// A new list changes the rows it has: rows of offers that stayed as they were keep their objects,
// whatever came or went around them, and only new or changed offers build a row.
TEST_F(MarketOfferRowsTest, ANewListBuildsTheRowsOfWhatChangedAndKeepsTheRest)
{
    const std::vector<TRowsCase> Cases = {
        {"ten appended to a long list", offers(1, 600), offers(1, 610), 10, {{0, 0}, {599, 599}}},
        {"one removed in the middle", offers(1, 5), joined(offers(1, 2), offers(4, 5)), 0, {{0, 0}, {3, 2}}},
        {"first and last removed", offers(1, 5), offers(2, 4), 0, {{1, 0}, {3, 2}}},
        {"one inserted at the front", offers(2, 4), offers(1, 4), 1, {{0, 1}, {2, 3}}},
        {"one changed in place", offers(1, 3), {offer(1), offer(2, 7), offer(3)}, 1, {{0, 0}, {2, 2}}},
        {"the same list again", offers(1, 3), offers(1, 3), 0, {{0, 0}, {1, 1}, {2, 2}}},
        {"an offer moved to the front",
         offers(1, 4),
         {offer(4), offer(1), offer(2), offer(3)},
         1,
         {{0, 1}, {2, 3}}},
        {"an offer listed twice", offers(1, 2), {offer(1), offer(1), offer(2)}, 1, {{0, 0}, {1, 2}}},
        {"twice then once", {offer(1), offer(1), offer(2)}, offers(1, 2), 0, {{0, 0}, {2, 1}}},
        {"the same counter at another time",
         offers(1, 2),
         {offer(1), offer(1, 1, 600), offer(2)},
         1,
         {{1, 2}}},
        {"everything gone", offers(1, 3), {}, 0, {}},
        {"a list of other offers", offers(1, 3), offers(4, 6), 3, {}},
    };
    for (const TRowsCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        m_Rows.clear();
        ASSERT_NO_FATAL_FAILURE(showAndCheck(Case.before));
        std::vector<const QObject*> Before;
        for (int Index = 0; Index < m_Rows.length(); ++Index)
        {
            Before.push_back(m_Rows.row(Index));
        }
        const std::size_t BuiltBefore = m_Rows.builtRowCount();
        QSignalSpy Changes(&m_Rows, &TMarketOfferRows::offersChanged);
        QSignalSpy Resets(&m_Rows, &QAbstractItemModel::modelReset);
        ASSERT_NO_FATAL_FAILURE(showAndCheck(Case.after));
        EXPECT_EQ(m_Rows.builtRowCount() - BuiltBefore, Case.built);
        for (const auto& [Old, New] : Case.kept)
        {
            EXPECT_EQ(m_Rows.row(New), Before[static_cast<std::size_t>(Old)]) << Old << " -> " << New;
        }
        EXPECT_EQ(Changes.count(), Case.before == Case.after ? 0 : 1);
        EXPECT_EQ(Resets.count(), 0);
    }
}

// The view learns each change as rows inserted, removed or changed where they are, so that it builds
// delegates for the rows it shows and that changed only.
TEST_F(MarketOfferRowsTest, TheViewLearnsInsertsRemovalsAndChangesInPlace)
{
    qRegisterMetaType<QVector<int>>();
    ASSERT_NO_FATAL_FAILURE(showAndCheck(offers(1, 6)));
    QSignalSpy Inserted(&m_Rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy Removed(&m_Rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy Changed(&m_Rows, &QAbstractItemModel::dataChanged);
    // 2 and 5 go, 4 changes, 7 and 8 come at the end.
    ASSERT_NO_FATAL_FAILURE(showAndCheck({offer(1), offer(3), offer(4, 9), offer(6), offer(7), offer(8)}));
    ASSERT_EQ(Removed.count(), 2);
    EXPECT_EQ(Removed.at(0).at(1).toInt(), 4);
    EXPECT_EQ(Removed.at(0).at(2).toInt(), 4);
    EXPECT_EQ(Removed.at(1).at(1).toInt(), 1);
    EXPECT_EQ(Removed.at(1).at(2).toInt(), 1);
    ASSERT_EQ(Changed.count(), 1);
    EXPECT_EQ(Changed.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(Changed.at(0).at(1).toModelIndex().row(), 2);
    ASSERT_EQ(Inserted.count(), 1);
    EXPECT_EQ(Inserted.at(0).at(1).toInt(), 4);
    EXPECT_EQ(Inserted.at(0).at(2).toInt(), 5);
    EXPECT_EQ(m_Rows.row(-1), nullptr);
    EXPECT_EQ(m_Rows.row(6), nullptr);
    EXPECT_EQ(m_Rows.find(500, 4), m_Rows.row(2));
    EXPECT_EQ(m_Rows.find(500, 5), nullptr);
}

} // namespace offerrows
