// The market dialog's controller against a stand-in document that only holds the model properties.
#include "gamewindow/marketcontroller.h"
#include "qmldocumentenvironment.h"
#include "support/documentrows.h"

#include "../market/marketentries.h"
#include "game/playerdata.h"
#include "market/marketcategory.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "store/storestorage.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <memory>
#include <vector>

namespace
{

using quelm::market::TMarketCategoryItem;
using quelm::market::TMarketController;
using quelm::market::TMarketProtocolMessageHandler;
using quelm::market::TMarketStorage;

// The document only declares the properties the controller writes. itemIndexToSelect starts at -2,
// which is neither the -1 nor the 1 the tests check, so only a value the controller wrote can
// match.
constexpr const char* StandInDocument = R"(import QtQuick 2.0
Item {
    property var controller
    property var categoryModel
    property var categoryItemModel
    property int itemIndexToSelect: -2
    property string itemDetailsModel
    property string itemStatisticsModel
    property var buyOffersModel
    property var sellOffersModel
    property var historicBuyOffersModel
    property var historicSellOffersModel
    property var ownBuyOffersModel
    property var ownSellOffersModel
    property var storeCreditBalance
    property bool canCreateNewOffer
    property string creationFee
    property var maximumOfferCreationAmount
    property int selectedAppearanceTypeID
    property int tradePacketSize
}
)";

// Fixture with one controller wired to real market storage, protocol handler, store storage and
// player data. Each message the handler would send to the server is counted or recorded instead.
class MarketControllerTest : public ::testing::Test
{
protected:
    // Runs after every member initializer, so the storages and handler already exist when they are
    // handed to the controller.
    MarketControllerTest()
    {
        // The document is written into the temporary folder before the controller is built, so the
        // local URL it receives names an existing file.
        QFile Document(m_Folder.filePath(QStringLiteral("market.qml")));
        Document.open(QIODevice::WriteOnly);
        Document.write(StandInDocument);
        Document.close();
        m_pController = std::make_unique<TMarketController>(
            m_Environment.engine(), m_Environment.dialogParent(), nullptr,
            QUrl::fromLocalFile(m_Folder.filePath(QStringLiteral("market.qml"))));
        // Trade packet size 25 from the store storage; the tests expect it for the coin item,
        // while 3031 shows 1.
        m_pStoreStorage->setTradePacketSize(25);
        // The lambdas are connected before the controller gets the handler, so every leave,
        // browse, accept, create and cancel it causes is counted.
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketLeave,
                         [this] { ++m_MarketLeaveCount; });
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketBrowse,
                         [this] { ++m_MarketBrowseCount; });
        // An accept is recorded by its amount, a create by its amount, and a cancel by its offer
        // counter. The tests compare these vectors to see what was sent.
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketAccept,
                         [this](const quelm::protobuf::protocol::GameclientMessageMarketAccept& Message)
                         { m_Accepted.push_back(Message.amount()); });
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketCreate,
                         [this](const quelm::protobuf::protocol::GameclientMessageMarketCreate& Message)
                         { m_Created.push_back(Message.amount()); });
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketCancel,
                         [this](const quelm::protobuf::protocol::GameclientMessageMarketCancel& Message)
                         { m_Cancelled.push_back(Message.offer_id().counter()); });
        // Hands over all four session parts at once; the tests below rely on this for balances,
        // limits, offers and closing.
        m_pController->connectToSessionParts({m_pStorage, m_pHandler, m_pStoreStorage, m_pPlayerData});
    }

    // Reads through dialogQuickItem(), which is null while the dialog is closed, so each caller
    // opens the dialog first.
    QVariant documentProperty(const char* pName) const
    {
        return m_pController->dialogQuickItem()->property(pName);
    }

    // A list the document holds in a var property, as objects.
    QList<QObject*> documentRows(const char* pName) const
    {
        return quelm::test::documentRows(documentProperty(pName));
    }

    // A category row with only a type id and the name "Item N"; for example, item(3032) is named
    // "Item 3032".
    static TMarketCategoryItem item(qint32 TypeId)
    {
        TMarketCategoryItem Item;
        Item.appearanceTypeId = TypeId;
        Item.marketProperties.m_Name = QStringLiteral("Item %1").arg(TypeId);
        return Item;
    }

    // Members are built in declaration order: the storage needs m_pPlayerData and the handler
    // needs m_pStorage, so these lines keep that order. The controller is declared after the
    // environment and folder, so it is destroyed before them.
    quelm::test::TQmlDocumentEnvironment m_Environment;
    QTemporaryDir m_Folder;
    std::shared_ptr<quelm::game::TPlayerData> m_pPlayerData =
        std::make_shared<quelm::game::TPlayerData>(0, 0);
    std::shared_ptr<TMarketStorage> m_pStorage = std::make_shared<TMarketStorage>(
        quelm::test::makeMarketAppearanceStorage(
            {{3031, QStringLiteral("Alpha Ring"), 1},
             {quelm::market::MarketCoinAppearanceTypeId, QStringLiteral("coin"), 23, true}}),
        m_pPlayerData);
    std::shared_ptr<TMarketProtocolMessageHandler> m_pHandler =
        std::make_shared<TMarketProtocolMessageHandler>(m_pStorage);
    std::shared_ptr<quelm::store::TStoreStorage> m_pStoreStorage =
        std::make_shared<quelm::store::TStoreStorage>();
    std::unique_ptr<TMarketController> m_pController;
    int m_MarketLeaveCount = 0;
    int m_MarketBrowseCount = 0;
    std::vector<quint32> m_Accepted;
    std::vector<quint32> m_Created;
    std::vector<quint32> m_Cancelled;
};

// Termination timestamp 600 is what the tests pass with the counter to accept and cancel, so
// together they name this offer.
quelm::market::TMarketOffer marketControllerOffer(qint32 Kind, quint32 Counter, quint32 Amount,
                                                  quint32 PiecePrice, quint16 TypeId)
{
    quelm::market::TMarketOffer Offer;
    Offer.kind = Kind;
    Offer.terminationTimestamp = 600;
    Offer.counter = Counter;
    Offer.appearanceTypeId = TypeId;
    Offer.amount = Amount;
    Offer.piecePrice = PiecePrice;
    return Offer;
}

TEST_F(MarketControllerTest, TheServerOpensTheDialogWithItsModels)
{
    // 99 active offers is one under the count at which creating is refused, as the steps to 100
    // and back below show.
    m_pStorage->setActiveOfferCount(99);
    // The request is emitted directly, so the dialog is made through the queued path the server
    // uses.
    emit m_pHandler->requestOpenMarketDialog();
    // The dialog is made once the messages of the turn are handled.
    QCoreApplication::processEvents();
    ASSERT_NE(m_pController->dialogQuickItem(), nullptr);
    EXPECT_EQ(documentProperty("controller").value<QObject*>(), m_pController.get());
    EXPECT_FALSE(documentRows("categoryModel").isEmpty());
    EXPECT_TRUE(documentProperty("canCreateNewOffer").toBool());
    QObject* pBalance = documentProperty("storeCreditBalance").value<QObject*>();
    ASSERT_NE(pBalance, nullptr);

    // 1250 reaches the document as "1,250" with a thousands separator.
    m_pStoreStorage->setBalance({1250, 1000, true});
    // The open dialog takes the server's changes once the loop turns.
    QCoreApplication::processEvents();
    pBalance = documentProperty("storeCreditBalance").value<QObject*>();
    ASSERT_NE(pBalance, nullptr);
    // Plain numbers, without the coin word.
    EXPECT_EQ(pBalance->property("totalBalanceString").toString(), QStringLiteral("1,250"));

    // At 100 active offers the form disallows new offers; back at 99 it allows them again.
    m_pStorage->setActiveOfferCount(100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(documentProperty("canCreateNewOffer").toBool());
    m_pStorage->setActiveOfferCount(99);
    QCoreApplication::processEvents();
    EXPECT_TRUE(documentProperty("canCreateNewOffer").toBool());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The fee and packet-size properties are read after direct calls to the controller's slots.
TEST_F(MarketControllerTest, FeeAndPacketSizeOfTheOfferForm)
{
    m_pController->showDialog();
    struct TFee
    {
        int amount;
        int price;
        const char* fee;
    };
    // Observed fees: 0 x 100 and -5 x 100 both give "20", a zero price gives "0", and 100 x 100000
    // gives "1,000".
    for (const auto& Case :
         std::vector<TFee>{{0, 100, "20"}, {1, 0, "0"}, {-5, 100, "20"}, {100, 100000, "1,000"}})
    {
        SCOPED_TRACE(testing::Message() << Case.amount << " x " << Case.price);
        m_pController->onMarketFeeRequest(Case.amount, Case.price);
        EXPECT_EQ(documentProperty("creationFee").toString(), QString::fromUtf8(Case.fee));
    }

    // The coin takes the store's packet size 25; 3031 takes 1. Each selection sends one browse, so
    // two are counted.
    m_pController->onMarketCategoryItemSelected(quelm::market::MarketCoinAppearanceTypeId);
    EXPECT_EQ(documentProperty("tradePacketSize").toInt(), 25);
    EXPECT_EQ(documentProperty("selectedAppearanceTypeID").toInt(),
              quelm::market::MarketCoinAppearanceTypeId);
    m_pController->onMarketCategoryItemSelected(3031);
    EXPECT_EQ(documentProperty("tradePacketSize").toInt(), 1);
    EXPECT_EQ(m_MarketBrowseCount, 2);

    // An unknown offer kind is logged, not thrown into the dialog.
    m_pController->onMarketOfferMaximumAmountRequest(QStringLiteral("swap"), 10);
    // Called only to show it is tolerated; nothing about it is asserted.
    m_pController->onMarketOfferCreate(QStringLiteral("Buy"), 1, 10, false);
}

// Selects the coin, then replaces the item list twice: once keeping the coin, once without it.
TEST_F(MarketControllerTest, ANewItemListKeepsTheSelectionOnlyWhileItHoldsTheItem)
{
    m_pController->showDialog();
    m_pController->onMarketCategoryItemSelected(quelm::market::MarketCoinAppearanceTypeId);

    // The coin is at index 1 of the new list, so the selection stays and the index to select is 1.
    emit m_pStorage->categoryItemListUpdated({item(3031), item(quelm::market::MarketCoinAppearanceTypeId)});
    EXPECT_EQ(documentProperty("itemIndexToSelect").toInt(), 1);
    EXPECT_EQ(documentRows("categoryItemModel").size(), 2);
    EXPECT_EQ(m_pController->selectedAppearanceTypeId(), quelm::market::MarketCoinAppearanceTypeId);
    EXPECT_EQ(documentProperty("tradePacketSize").toInt(), 25);

    // Without the coin the index becomes -1 and the selection is cleared to 0. The packet size
    // falls back to 1, and the document rows follow the new list.
    emit m_pStorage->categoryItemListUpdated({item(3031), item(3032)});
    EXPECT_EQ(documentProperty("itemIndexToSelect").toInt(), -1);
    EXPECT_EQ(m_pController->selectedAppearanceTypeId(), 0);
    EXPECT_EQ(documentProperty("selectedAppearanceTypeID").toInt(), 0);
    EXPECT_EQ(documentProperty("tradePacketSize").toInt(), 1);
    const QList<QObject*> Rows = documentRows("categoryItemModel");
    ASSERT_EQ(Rows.size(), 2);
    EXPECT_EQ(Rows[1]->property("appearanceTypeID").toInt(), 3032);
}

// Both ways of closing must drop the dialog, send exactly one leave and clear the selected item.
TEST_F(MarketControllerTest, ClosingByThePlayerOrTheServerTellsTheServer)
{
    struct TCase
    {
        const char* pName;
        std::function<void()> close;
    };
    const std::vector<TCase> Cases{
        {"close button", [this] { m_pController->onCloseButtonPressed(); }},
        {"server leaves", [this] { m_pHandler->handleMarketLeaveMessage({}); }},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.pName);
        // Reset per case, because the fixture and its counters are shared by both cases.
        m_MarketLeaveCount = 0;
        m_pController->showDialog();
        m_pController->onMarketCategoryItemSelected(3031);
        ASSERT_NE(m_pController->dialogQuickItem(), nullptr);
        Case.close();
        EXPECT_EQ(m_pController->dialogQuickItem(), nullptr);
        EXPECT_EQ(m_MarketLeaveCount, 1);
        EXPECT_EQ(m_pController->selectedAppearanceTypeId(), 0);
    }
}

TEST_F(MarketControllerTest, ASessionChangeClosesTheDialogWithoutTellingTheServer)
{
    m_pController->showDialog();
    ASSERT_NE(m_pController->dialogQuickItem(), nullptr);
    // The total combines bank and inventory: 1,234,567 + 500 = 1,235,067, which leads the total
    // string.
    m_pPlayerData->setBankBalance(1234567);
    m_pPlayerData->setInventoryBalance(500);
    EXPECT_EQ(m_pController->bankBalance(), QStringLiteral("1,234,567"));
    EXPECT_EQ(m_pController->totalBalance(), QStringLiteral("1,235,067\u009c1,235 k\u009c1 kk"));

    // A null session closes the dialog without a leave message. All three balance strings fall
    // back to "-".
    m_pController->connectToGameSession(nullptr);
    EXPECT_EQ(m_pController->dialogQuickItem(), nullptr);
    EXPECT_EQ(m_MarketLeaveCount, 0);
    for (const QString& Text :
         {m_pController->bankBalance(), m_pController->inventoryBalance(), m_pController->totalBalance()})
    {
        EXPECT_EQ(Text, QStringLiteral("-"));
    }
    // Without a session the old handler no longer reaches the controller.
    emit m_pHandler->requestOpenMarketDialog();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pController->dialogQuickItem(), nullptr);
}

// The server enters and leaves the market a thousand times in what the client reads at once, with
// the player's offers each time: no dialog is made, and each leave is answered as an open dialog's.
// A burst that ends in the market makes one dialog, which shows the lists of the last entry even
// where they came before it.
TEST_F(MarketControllerTest, AThousandMarketsEnteredAndLeftInOneReadMakeNoDialog)
{
    // Counts child changes of the dialog parent, so zero means no dialog item was ever placed
    // there.
    QSignalSpy Changed(m_Environment.dialogParent(), &QQuickItem::childrenChanged);
    const auto ownOffers = [this](quint32 Counter)
    {
        m_pStorage->setMarketOwnOffers(
            {{marketControllerOffer(quelm::market::MarketOfferTypeBuy, Counter, 1, 10, 3031)}, {}});
    };
    // Each cycle sets the player's own offers between enter and leave, with the counter equal to
    // the cycle number.
    for (quint32 cycle = 1; cycle <= 1000; ++cycle)
    {
        m_pHandler->handleMarketEnterMessage({});
        ownOffers(cycle);
        m_pHandler->handleMarketLeaveMessage({});
    }
    // Running the loop handles the queued open requests, and the deferred deletions are flushed
    // before anything is counted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Changed.count(), 0);
    EXPECT_EQ(m_pController->dialogQuickItem(), nullptr);
    // Each of the 1000 leaves is answered once, as it would be for an open dialog.
    EXPECT_EQ(m_MarketLeaveCount, 1000);

    for (quint32 cycle = 1; cycle <= 1000; ++cycle)
    {
        m_pHandler->handleMarketEnterMessage({});
        m_pHandler->handleMarketLeaveMessage({});
    }
    // The own offer with counter 7 is set before the final enter, yet the dialog made for that
    // enter lists it.
    ownOffers(7);
    m_pHandler->handleMarketEnterMessage({});
    QCoreApplication::processEvents();
    ASSERT_NE(m_pController->dialogQuickItem(), nullptr);
    EXPECT_GT(Changed.count(), 0);
    ASSERT_EQ(documentRows("ownBuyOffersModel").size(), 1);
    // The cancel passes because offer 7 is among the own offers shown.
    m_pController->onMarketOfferCancel(600, 7);
    EXPECT_EQ(m_Cancelled, (std::vector<quint32>{7}));
}

// The message dialog is separate from the market dialog; it opens and closes while the market
// stays closed.
TEST_F(MarketControllerTest, MarketMessagesShowWhileTheMarketIsClosed)
{
    ASSERT_EQ(m_pController->dialogQuickItem(), nullptr);
    emit m_pHandler->requestMarketMessageDialog(QStringLiteral("Offer created."));
    // The message is shown once the messages of the turn are handled.
    QCoreApplication::processEvents();
    auto* pMessageItem = m_pController->messageDialog().dialogQuickItem();
    ASSERT_NE(pMessageItem, nullptr);
    EXPECT_EQ(pMessageItem->property("message").toString(), QStringLiteral("Offer created."));

    // Accepting closes the message dialog and does not open the market dialog.
    emit m_pController->messageDialog().acceptClicked();
    EXPECT_EQ(m_pController->messageDialog().dialogQuickItem(), nullptr);
    EXPECT_EQ(m_pController->dialogQuickItem(), nullptr);
}

// A thousand market messages in what the client reads at once show one message with the last.
TEST_F(MarketControllerTest, AThousandMessagesInOneReadShowOneWithTheLast)
{
    // The sender wraps each text in a MESSAGE_MODE_MARKET message and feeds it to the handler as
    // the server would.
    quelm::test::expectAThousandMessagesShowOnceWithTheLast(
        m_pController->messageDialog(), m_Environment.dialogParent(),
        [this](const QString& Text)
        {
            quelm::protobuf::protocol::GameserverMessageMessage message;
            message.set_mode(quelm::protobuf::protocol::MESSAGE_MODE_MARKET);
            message.set_text(Text.toStdString());
            m_pHandler->handleMessageMessage(message);
        });
}

TEST_F(MarketControllerTest, SendsOnlyAcceptancesTheShownOfferAllows)
{
    using quelm::market::MarketCoinAppearanceTypeId;
    // 10000 gold buys at most 10 rings at 1,000 each. The depot holds 5 rings, which bounds
    // selling into the buy offer.
    m_pPlayerData->setBankBalance(10000);
    m_pStorage->setDepotItemCounts({{3031, 5}});
    m_pStorage->setCoinBalance(1000);
    struct TCase
    {
        const char* pName;
        quint16 typeId;
        int counter;
        int amount;
        bool sent;
    };
    // Offers of each item: 1 sells 3 rings at 1,000 (the gold buys 10), 2 buys 8 rings (the depot
    // holds 5); 3 sells 100 coins at 10 in packets of 25.
    const std::vector<TCase> Cases{
        {"all of a sell offer", 3031, 1, 3, true},
        {"more than the sell offer holds", 3031, 1, 4, false},
        {"nothing", 3031, 1, 0, false},
        {"a negative amount", 3031, 1, -1, false},
        {"an offer not shown", 3031, 9, 1, false},
        {"what the depot holds", 3031, 2, 5, true},
        {"more than the depot holds", 3031, 2, 6, false},
        {"part of a packet", MarketCoinAppearanceTypeId, 3, 30, false},
        {"two packets", MarketCoinAppearanceTypeId, 3, 50, true},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.pName);
        m_Accepted.clear();
        // Selecting first and then setting the offers for that type makes them the offers shown
        // for the case.
        m_pController->onMarketCategoryItemSelected(Case.typeId);
        // The buy offer is always counter 2, for 8 pieces at 90. The sell offer is counter 1, 3
        // rings at 1,000, for 3031, or counter 3, 100 coins at 10, for the coin.
        m_pStorage->setMarketOffers(
            Case.typeId, {{marketControllerOffer(quelm::market::MarketOfferTypeBuy, 2, 8, 90, Case.typeId)},
                          {marketControllerOffer(quelm::market::MarketOfferTypeSell,
                                                 Case.typeId == 3031 ? 1 : 3, Case.typeId == 3031 ? 3 : 100,
                                                 Case.typeId == 3031 ? 1000 : 10, Case.typeId)}});
        // Counter 9 matches neither offer. A coin amount of 30 is not a whole number of 25-piece
        // packets, while 50 is two packets.
        m_pController->onMarketOfferAccept(600, Case.counter, Case.amount);
        // Each case expects either exactly one accept sent or none.
        EXPECT_EQ(m_Accepted.size(), Case.sent ? 1u : 0u);
    }
}

TEST_F(MarketControllerTest, SendsOnlyNewOffersWithinTheFormsLimitsAndEachOnceUntilAnswered)
{
    m_pPlayerData->setBankBalance(10000);
    m_pStorage->setDepotItemCounts({{3031, 5}});
    m_pController->onMarketCategoryItemSelected(3031);

    // Two identical clicks before any answer send one create.
    m_pController->onMarketOfferCreate(QStringLiteral("sell"), 5, 100, false);
    m_pController->onMarketOfferCreate(QStringLiteral("sell"), 5, 100, false);
    EXPECT_EQ(m_Created, (std::vector<quint32>{5})) << "the second click came before the answer";
    // New offers for the selected item count as the market's answer, so the same offer can be sent
    // again.
    m_pStorage->setMarketOffers(3031, {});
    m_pController->onMarketOfferCreate(QStringLiteral("sell"), 5, 100, false);
    EXPECT_EQ(m_Created.size(), 2u) << "the market has answered";

    m_Created.clear();
    // Each of these is refused: 6 exceeds the 5 rings in the depot, a price of 0, an amount of 0,
    // buying 100 at 100 with a bank of 10000, and an unknown kind.
    m_pController->onMarketOfferCreate(QStringLiteral("sell"), 6, 100, false);
    m_pController->onMarketOfferCreate(QStringLiteral("sell"), 1, 0, false);
    m_pController->onMarketOfferCreate(QStringLiteral("sell"), 0, 100, false);
    m_pController->onMarketOfferCreate(QStringLiteral("buy"), 100, 100, false);
    m_pController->onMarketOfferCreate(QStringLiteral("swap"), 1, 100, false);
    // 100 active offers blocks the next create; the count is reset so that only the missing item
    // refuses the last create.
    m_pStorage->setActiveOfferCount(100);
    m_pController->onMarketOfferCreate(QStringLiteral("buy"), 1, 100, false);
    m_pStorage->setActiveOfferCount(0);
    // Selecting 0 leaves no item chosen, so nothing can be created.
    m_pController->onMarketCategoryItemSelected(0);
    m_pController->onMarketOfferCreate(QStringLiteral("buy"), 1, 100, false);
    EXPECT_TRUE(m_Created.empty());
}

TEST_F(MarketControllerTest, CancelsOnlyTheOwnOffersShown)
{
    // No dialog is open here, yet the cancel is checked against the own offers in storage: 5 is
    // not among them, 4 is.
    m_pStorage->setMarketOwnOffers(
        {{marketControllerOffer(quelm::market::MarketOfferTypeBuy, 4, 1, 10, 3031)}, {}});
    m_pController->onMarketOfferCancel(600, 5);
    m_pController->onMarketOfferCancel(600, 4);
    EXPECT_EQ(m_Cancelled, (std::vector<quint32>{4}));
}

} // namespace
