// The market controller with the client's own compiled market document: every name the controller
// writes exists with the type it writes, and the document's controls reach the controller's slots.
#include "gamewindow/marketcontroller.h"
#include "qmldocumentenvironment.h"

#include "../market/marketentries.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "market/marketitemdetails.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "store/storestorage.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaProperty>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using quelm::market::TMarketController;
using quelm::market::TMarketOffer;
using quelm::market::TMarketOfferList;
using quelm::market::TMarketProtocolMessageHandler;
using quelm::market::TMarketStorage;
namespace protocol = quelm::protobuf::protocol;

constexpr quint16 RingTypeId = 3031;
constexpr qint32 FirstListedCategory = 1;

class MarketDocumentTest : public ::testing::Test
{
protected:
    MarketDocumentTest()
    {
        m_pStorage->setDepotItemCounts({{RingTypeId, 10}});
        m_pStoreStorage->setTradePacketSize(25);
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketBrowse,
                         [this](const protocol::GameclientMessageMarketBrowse& Message)
                         { m_Browsed.push_back(Message.browse_id()); });
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketCreate,
                         [this](const protocol::GameclientMessageMarketCreate& Message)
                         { m_Created.push_back(Message); });
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketAccept,
                         [this](const protocol::GameclientMessageMarketAccept& Message)
                         { m_Accepted.push_back(Message); });
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketCancel,
                         [this](const protocol::GameclientMessageMarketCancel& Message)
                         { m_Cancelled.push_back(Message); });
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketLeave,
                         [this] { ++m_LeaveCount; });
        m_Controller.connectToSessionParts({m_pStorage, m_pHandler, m_pStoreStorage, m_pPlayer});
    }

    QQuickItem* document() const { return m_Controller.dialogQuickItem(); }

    // The first visible item of that name under pRoot whose `Accept` holds.
    static QQuickItem* findItem(QQuickItem* pRoot, const QString& ObjectName,
                                const std::function<bool(QQuickItem*)>& Accept = {})
    {
        if (pRoot == nullptr)
        {
            return nullptr;
        }
        for (QQuickItem* pChild : pRoot->childItems())
        {
            if (pChild->isVisible() && pChild->objectName() == ObjectName && (!Accept || Accept(pChild)))
            {
                return pChild;
            }
            if (QQuickItem* pFound = findItem(pChild, ObjectName, Accept))
            {
                return pFound;
            }
        }
        return nullptr;
    }

    void click(QQuickItem* pItem)
    {
        ASSERT_NE(pItem, nullptr);
        const QPointF Centre = pItem->mapToScene(QPointF(pItem->width() / 2, pItem->height() / 2));
        QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, Centre.toPoint());
    }

    void clickNamed(const char* pName) { click(findItem(document(), QString::fromLatin1(pName))); }

    void showWindowAndDialog()
    {
        m_Environment.window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Environment.window()));
        emit m_pHandler->requestOpenMarketDialog();
        ASSERT_NE(document(), nullptr);
        // Lets the lists lay out their rows.
        QCoreApplication::processEvents();
    }

    void enterText(const char* pField, const QString& Text)
    {
        QQuickItem* pItem = findItem(document(), QString::fromLatin1(pField));
        ASSERT_NE(pItem, nullptr) << pField;
        pItem->setProperty("text", Text);
    }

    static TMarketOffer offer(qint32 Kind, quint32 Timestamp, quint32 Counter, quint32 Amount,
                              quint32 PiecePrice)
    {
        TMarketOffer Offer;
        Offer.kind = Kind;
        Offer.terminationTimestamp = Timestamp;
        Offer.counter = Counter;
        Offer.appearanceTypeId = RingTypeId;
        Offer.amount = Amount;
        Offer.piecePrice = PiecePrice;
        Offer.characterName = QStringLiteral("Test Knight");
        return Offer;
    }

    std::string warnings() const { return m_Environment.warnings().join('\n').toStdString(); }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::game::TPlayerData> m_pPlayer = quelm::test::makeMarketPlayer(100000);
    std::shared_ptr<TMarketStorage> m_pStorage =
        std::make_shared<TMarketStorage>(quelm::test::makeMarketAppearanceStorage(
                                             {{RingTypeId, QStringLiteral("Alpha Ring"), FirstListedCategory},
                                              {3032, QStringLiteral("Beta Ring"), FirstListedCategory}}),
                                         m_pPlayer);
    std::shared_ptr<TMarketProtocolMessageHandler> m_pHandler =
        std::make_shared<TMarketProtocolMessageHandler>(m_pStorage);
    std::shared_ptr<quelm::store::TStoreStorage> m_pStoreStorage =
        std::make_shared<quelm::store::TStoreStorage>();
    TMarketController m_Controller{m_Environment.engine(), m_Environment.dialogParent()};
    std::vector<quint32> m_Browsed;
    std::vector<protocol::GameclientMessageMarketCreate> m_Created;
    std::vector<protocol::GameclientMessageMarketAccept> m_Accepted;
    std::vector<protocol::GameclientMessageMarketCancel> m_Cancelled;
    int m_LeaveCount = 0;
};

TEST_F(MarketDocumentTest, HoldsEveryPropertyTheControllerWritesWithItsType)
{
    emit m_pHandler->requestOpenMarketDialog();
    ASSERT_NE(document(), nullptr);

    struct TProperty
    {
        const char* pName;
        const char* pType;
    };
    // Lists are QML `var`s: the controller hands them a QList<QObject*>.
    const std::vector<TProperty> Properties{
        {"controller", "QObject*"},
        {"categoryModel", "QVariant"},
        {"categoryItemModel", "QVariant"},
        {"itemIndexToSelect", "int"},
        {"itemDetailsModel", "QString"},
        {"itemStatisticsModel", "QString"},
        {"buyOffersModel", "QVariant"},
        {"sellOffersModel", "QVariant"},
        {"historicBuyOffersModel", "QVariant"},
        {"historicSellOffersModel", "QVariant"},
        {"ownBuyOffersModel", "QVariant"},
        {"ownSellOffersModel", "QVariant"},
        {"storeCreditBalance", "QObject*"},
        {"canCreateNewOffer", "bool"},
        {"creationFee", "QString"},
        {"maximumOfferCreationAmount", "double"},
        {"selectedAppearanceTypeID", "int"},
        {"tradePacketSize", "int"},
    };
    const QMetaObject* pMeta = document()->metaObject();
    for (const TProperty& Property : Properties)
    {
        SCOPED_TRACE(Property.pName);
        const int Index = pMeta->indexOfProperty(Property.pName);
        ASSERT_GE(Index, 0);
        EXPECT_STREQ(pMeta->property(Index).typeName(), Property.pType);
        EXPECT_TRUE(pMeta->property(Index).isWritable());
    }

    // What the controller wrote arrives as it was meant.
    EXPECT_EQ(document()->property("controller").value<QObject*>(), &m_Controller);
    m_pStoreStorage->setBalance({1250, 1000, true});
    QObject* pBalance = document()->property("storeCreditBalance").value<QObject*>();
    ASSERT_NE(pBalance, nullptr);
    EXPECT_EQ(pBalance->property("totalBalanceString").toString(), QStringLiteral("1,250"));
    m_Controller.onMarketCategoryItemSelected(RingTypeId);
    m_Controller.onMarketOfferMaximumAmountRequest(QStringLiteral("sell"), 100);
    EXPECT_EQ(document()->property("maximumOfferCreationAmount").toDouble(), 10.0) << "the depot holds 10";
    m_Controller.onMarketFeeRequest(100, 100000);
    EXPECT_EQ(document()->property("creationFee").toString(), QStringLiteral("1,000"));
    quelm::market::TMarketItemDetails Details;
    Details.appearanceTypeId = RingTypeId;
    Details.texts[4] = QStringLiteral("A plain ring.");
    m_Controller.onMarketItemDetailsChanged(Details);
    QQuickItem* pDetailsText = findItem(document(), QStringLiteral("itemDetails"));
    ASSERT_NE(pDetailsText, nullptr);
    EXPECT_TRUE(pDetailsText->property("text").toString().contains(QStringLiteral("A plain ring.")));
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

TEST_F(MarketDocumentTest, ItsControlsReachTheControllerWithBuyAndSell)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());

    // A category, then an item of it.
    click(findItem(document(), "categoryRow",
                   [](QQuickItem* pRow)
                   { return pRow->property("categoryIdentifier").toInt() == FirstListedCategory; }));
    QCoreApplication::processEvents();
    click(findItem(document(), "categoryItemRow",
                   [](QQuickItem* pRow)
                   { return pRow->property("appearanceTypeID").toInt() == RingTypeId; }));
    EXPECT_EQ(m_Controller.selectedAppearanceTypeId(), RingTypeId);
    ASSERT_FALSE(m_Browsed.empty());
    EXPECT_EQ(m_Browsed.back(), RingTypeId);

    // The offer form asks for its limits with the kind text and creates offers of both kinds.
    enterText("amountField", QStringLiteral("2"));
    enterText("piecePriceField", QStringLiteral("100"));
    EXPECT_EQ(document()->property("maximumOfferCreationAmount").toDouble(), 10.0);
    EXPECT_EQ(document()->property("creationFee").toString(), QStringLiteral("20"));
    clickNamed("createOfferButton");
    clickNamed("buyKindButton");
    clickNamed("createOfferButton");
    ASSERT_EQ(m_Created.size(), 2u);
    EXPECT_EQ(m_Created[0].offer_type(), protocol::MARKET_OFFER_TYPE_SELL);
    EXPECT_EQ(m_Created[1].offer_type(), protocol::MARKET_OFFER_TYPE_BUY);
    for (const auto& Created : m_Created)
    {
        EXPECT_EQ(Created.type_id(), RingTypeId);
        EXPECT_EQ(Created.amount(), 2u);
        EXPECT_EQ(Created.piece_price(), 100u);
    }
    // An amount above what the player can offer leaves the button without effect.
    enterText("amountField", QStringLiteral("5000"));
    clickNamed("sellKindButton");
    clickNamed("createOfferButton");
    EXPECT_EQ(m_Created.size(), 2u);

    // Accepting another player's offer takes at most what it holds.
    emit m_pStorage->marketOffersChanged(
        TMarketOfferList{{offer(quelm::market::MarketOfferTypeBuy, 500, 1, 4, 90)},
                         {offer(quelm::market::MarketOfferTypeSell, 600, 2, 3, 50)}});
    QCoreApplication::processEvents();
    click(findItem(findItem(document(), "sellOffersList"), "acceptOfferButton"));
    ASSERT_EQ(m_Accepted.size(), 1u);
    EXPECT_EQ(m_Accepted[0].offer_id().timestamp(), 600u);
    EXPECT_EQ(m_Accepted[0].offer_id().counter(), 2u);
    EXPECT_EQ(m_Accepted[0].amount(), 3u);

    // The player's own offers can be cancelled; the history is only shown.
    clickNamed("ownOffersButton");
    EXPECT_EQ(m_Browsed.back(), quelm::market::MarketBrowseOwnOffers);
    emit m_pStorage->marketOwnOffersChanged(
        TMarketOfferList{{offer(quelm::market::MarketOfferTypeBuy, 700, 3, 1, 10)}, {}});
    QCoreApplication::processEvents();
    click(findItem(findItem(document(), "buyOffersList"), "cancelOfferButton"));
    ASSERT_EQ(m_Cancelled.size(), 1u);
    EXPECT_EQ(m_Cancelled[0].offer_id().timestamp(), 700u);
    clickNamed("historyButton");
    EXPECT_EQ(m_Browsed.back(), quelm::market::MarketBrowseOwnHistory);

    QSignalSpy Published(&m_Controller, &TMarketController::publishGameAction);
    clickNamed("getCoinsButton");
    ASSERT_EQ(Published.count(), 1);
    EXPECT_EQ(Published.at(0).at(0).value<std::shared_ptr<quelm::input::IGameAction>>()->getType(),
              quelm::input::GameActionOpenStoreGetCoinsUrl);

    clickNamed("closeButton");
    EXPECT_EQ(m_LeaveCount, 1);
    EXPECT_EQ(document(), nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

} // namespace
