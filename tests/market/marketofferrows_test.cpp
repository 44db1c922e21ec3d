#include "marketentries.h"

#include "market/displaymarketoffer.h"
#include "market/marketofferrows.h"
#include "market/marketofferside.h"
#include "market/marketstorage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace offerrows
{

using namespace quelm::market;
using quelm::test::makeMarketAppearanceStorage;
using quelm::test::makeMarketPlayer;

constexpr quint16 Ring = 3000;

TMarketOffer offer(quint32 Counter, quint32 Amount = 1, quint32 Price = 10)
{
    return TMarketOffer{500,    Counter, MarketOfferTypeBuy,     Ring,
                        Amount, Price,   MarketOfferStateActive, QStringLiteral("Bidder %1").arg(Counter)};
}

class MarketOfferRowsTest : public ::testing::Test
{
protected:
    MarketOfferRowsTest() { m_Rows.follow(&m_Side, m_MakeRow); }

    // The rows say what the side lists, in its order.
    void expectRowsAsListed()
    {
        ASSERT_EQ(m_Rows.length(), static_cast<int>(m_Side.size()));
        ASSERT_EQ(m_Rows.rowCount(), static_cast<int>(m_Side.size()));
        for (std::size_t Index = 0; Index < m_Side.size(); ++Index)
        {
            const QObject* pRow = m_Rows.row(static_cast<int>(Index));
            ASSERT_NE(pRow, nullptr);
            EXPECT_EQ(pRow->property("terminationTimestampUniqueIdentifier").toUInt(),
                      m_Side.at(Index).counter)
                << "row " << Index;
            EXPECT_EQ(pRow->property("amountText").toString(), QString::number(m_Side.at(Index).amount))
                << "row " << Index;
            EXPECT_EQ(
                m_Rows.data(m_Rows.index(static_cast<int>(Index)), m_Roles.at("modelData")).value<QObject*>(),
                pRow);
        }
    }

    std::shared_ptr<quelm::game::TPlayerData> m_pPlayer = makeMarketPlayer(100000, 50);
    TMarketStorage m_Storage{makeMarketAppearanceStorage({{Ring, "ring", 20}}), m_pPlayer};
    TMarketOfferSide m_Side{TMarketOfferSide::EOrder::BestPriceFirst, 6000};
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

// What a view holds, kept only from the model's signals, each row read when the model says it came
// or changed.
struct TViewRows
{
    explicit TViewRows(TMarketOfferRows& Model) : model(Model)
    {
        qRegisterMetaType<QVector<int>>();
        QObject::connect(&Model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int First, int Last)
                         {
                             for (int Row = First; Row <= Last; ++Row)
                             {
                                 rows.insert(rows.begin() + Row, read(Row));
                             }
                             ++told;
                         });
        QObject::connect(&Model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int First, int Last)
                         {
                             rows.erase(rows.begin() + First, rows.begin() + Last + 1);
                             ++told;
                         });
        QObject::connect(&Model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& First, const QModelIndex& Last)
                         {
                             for (int Row = First.row(); Row <= Last.row(); ++Row)
                             {
                                 rows.at(std::size_t(Row)) = read(Row);
                             }
                             ++told;
                         });
        QObject::connect(&Model, &QAbstractItemModel::modelReset,
                         [this]
                         {
                             rows.clear();
                             for (int Row = 0; Row < model.rowCount(); ++Row)
                             {
                                 rows.push_back(read(Row));
                             }
                             ++told;
                         });
    }

    QString read(int Row) const
    {
        const QObject* pRow = model.row(Row);
        return pRow == nullptr ? QStringLiteral("none")
                               : pRow->property("terminationTimestampUniqueIdentifier").toString() + '/' +
                                     pRow->property("amountText").toString();
    }

    static std::vector<QString> listed(const TMarketOfferSide& Side)
    {
        std::vector<QString> Rows;
        for (std::size_t Row = 0; Row < Side.size(); ++Row)
        {
            Rows.push_back(QString::number(Side.at(Row).counter) + '/' +
                           QString::number(Side.at(Row).amount));
        }
        return Rows;
    }

    TMarketOfferRows& model;
    std::vector<QString> rows;
    int told = 0;
};

// A thousand answers of ten offers each in one turn: the view learns nothing until the turn is
// over, then the rows changed as one removal and one insertion; no object is built for a row nobody
// asked for, and the document hears once that the offers changed.
TEST_F(MarketOfferRowsTest, ABurstOfAnswersReachesTheViewOnceAndBuildsOnlyTheRowsAsked)
{
    TViewRows View(m_Rows);
    QSignalSpy Changes(&m_Rows, &TMarketOfferRows::offersChanged);
    for (quint32 Answer = 0; Answer < 1000; ++Answer)
    {
        std::vector<TMarketOffer> Offers;
        for (quint32 Index = 1; Index <= 10; ++Index)
        {
            Offers.push_back(offer(Answer * 10 + Index, 1, 100 + Answer % 900));
        }
        m_Side.merge(Offers);
    }
    EXPECT_EQ(View.told, 0);
    EXPECT_EQ(m_Rows.rowCount(), 0);
    EXPECT_EQ(m_Rows.builtRowCount(), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(View.told, 1);
    EXPECT_EQ(Changes.count(), 1);
    ASSERT_EQ(m_Rows.length(), 6000);
    // The view's reads of the rows it shows built them; a page of rows asked again builds nothing.
    const std::size_t Built = m_Rows.builtRowCount();
    EXPECT_EQ(Built, 6000u);
    for (int Row = 0; Row < 20; ++Row)
    {
        ASSERT_NE(m_Rows.data(m_Rows.index(Row), m_Roles.at("bidder")).toString(), QString());
    }
    EXPECT_EQ(m_Rows.builtRowCount(), Built);
    EXPECT_EQ(View.rows, TViewRows::listed(m_Side));
    ASSERT_NO_FATAL_FAILURE(expectRowsAsListed());
}

// Seeded random answers, a few a turn: after each turn the view's rows, kept from the model's
// signals alone, are the side's rows; rows that stayed keep their objects; and a turn's changes reach
// the view as at most one removal and one insertion.
TEST_F(MarketOfferRowsTest, AfterEachTurnTheViewHoldsTheListedRows)
{
    TViewRows View(m_Rows);
    for (unsigned Seed = 1; Seed <= 20; ++Seed)
    {
        SCOPED_TRACE(Seed);
        std::mt19937 Random(Seed);
        const auto below = [&Random](quint32 Bound) { return quint32(Random() % Bound); };
        m_Side.replace({});
        QCoreApplication::processEvents();
        for (int Turn = 0; Turn < 40; ++Turn)
        {
            const int ToldBefore = View.told;
            const std::vector<QString> Before = View.rows;
            const int Answers = int(below(4));
            for (int Answer = 0; Answer < Answers; ++Answer)
            {
                std::vector<TMarketOffer> Offers;
                for (quint32 Index = below(6); Index > 0; --Index)
                {
                    Offers.push_back(offer(below(40), below(3), 10 + below(5)));
                }
                if (below(20) == 0)
                {
                    m_Side.replace(Offers);
                }
                else
                {
                    m_Side.merge(Offers);
                }
                ASSERT_EQ(View.rows, Before) << "the view learnt a change before its turn";
            }
            QCoreApplication::processEvents();
            ASSERT_EQ(View.rows, TViewRows::listed(m_Side)) << "turn " << Turn;
            EXPECT_LE(View.told - ToldBefore, 3) << "turn " << Turn;
        }
    }
}

// A row keeps its object while rows come and go around it; a changed offer gets a new one; what the
// rows say the depot allows changes in the rows themselves after the depot changed.
TEST_F(MarketOfferRowsTest, RowsKeepTheirObjectsUntilTheirOfferOrWhatTheySayChanges)
{
    m_Side.replace({offer(1), offer(2), offer(3)});
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectRowsAsListed());
    // Held so that a row's object that went reads as none, even where a new one takes its address.
    const QPointer<QObject> pSecond = m_Rows.row(1);
    const QPointer<QObject> pThird = m_Rows.row(2);
    TViewRows View(m_Rows);
    View.rows = TViewRows::listed(m_Side);

    m_Side.merge({offer(1, 0), offer(4, 1, 20), offer(3, 5)});
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectRowsAsListed());
    EXPECT_EQ(View.rows, TViewRows::listed(m_Side));
    // 4 bids more and comes first; 2 stayed as it was.
    ASSERT_EQ(m_Rows.row(1), pSecond.data()) << "the row of an offer that stayed keeps its object";
    EXPECT_NE(m_Rows.row(2), pThird.data());
    EXPECT_EQ(m_Rows.row(2)->property("amountText").toString(), QStringLiteral("5"));

    // The depot holds rings now: each row works out again what the player can sell into it, in
    // place, and tells only of its own change; the view hears nothing and no row is built.
    const std::size_t Built = m_Rows.builtRowCount();
    const int Told = View.told;
    std::vector<std::unique_ptr<QSignalSpy>> Reassessed;
    for (int Row = 0; Row < 3; ++Row)
    {
        Reassessed.push_back(std::make_unique<QSignalSpy>(m_Rows.row(Row), SIGNAL(assessmentChanged())));
    }
    const auto acceptable = [this](int Row)
    { return m_Rows.row(Row)->property("maximumAcceptAmount").toInt(); };
    for (const quint32 Rings : {3u, 3u, 1u})
    {
        m_Storage.setDepotItemCounts({{Ring, Rings}});
        m_Rows.reassessRows(m_Storage, *m_pPlayer);
    }
    EXPECT_EQ(View.told, Told);
    EXPECT_EQ(m_Rows.builtRowCount(), Built);
    EXPECT_EQ(m_Rows.row(1), pSecond.data()) << "a row is reassessed in place";
    // Offers of 1, 1 and 5 rings: 3 rings in the depot sell 1, 1 and 3, then 1 ring 1 each.
    EXPECT_EQ(std::vector<int>({acceptable(0), acceptable(1), acceptable(2)}), std::vector<int>({1, 1, 1}));
    EXPECT_EQ(Reassessed[0]->count(), 1);
    EXPECT_EQ(Reassessed[1]->count(), 1);
    EXPECT_EQ(Reassessed[2]->count(), 2);

    // Following nothing shows nothing; following again shows the side as it is.
    m_Rows.follow(nullptr, {});
    EXPECT_EQ(m_Rows.length(), 0);
    EXPECT_EQ(m_Rows.row(0), nullptr);
    m_Rows.follow(&m_Side, m_MakeRow);
    ASSERT_NO_FATAL_FAILURE(expectRowsAsListed());
    EXPECT_EQ(m_Rows.row(-1), nullptr);
    EXPECT_EQ(m_Rows.row(3), nullptr);
}

} // namespace offerrows
