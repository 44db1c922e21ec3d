// The market controller with the client's own compiled market documents: every name the controller
// writes exists with the type it writes, and the views' controls reach the controller's slots.
#include "gamewindow/marketcontroller.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"

#include "support/documentrows.h"
#include "support/objectsbuilt.h"

#include "../market/marketentries.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "market/marketcategory.h"
#include "market/marketitemdetails.h"
#include "market/marketofferrows.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "store/storestorage.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QMetaProperty>
#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using quelm::market::MarketCoinAppearanceTypeId;
using quelm::market::TMarketController;
using quelm::market::TMarketItemFilter;
using quelm::market::TMarketOffer;
using quelm::market::TMarketOfferList;
using quelm::market::TMarketProtocolMessageHandler;
using quelm::market::TMarketStorage;
namespace protocol = quelm::protobuf::protocol;

constexpr quint16 RingTypeId = 3031;
constexpr quint16 SwordTypeId = 3264;
// The first row of the category list is armors (1); the swords (20) are a hand-weapon category.
constexpr int ArmorsRow = 0;
constexpr int SwordsRow = 20;

// The storage's answers stay those of the real storage; the requests that reach it are kept.
class TRecordingMarketStorage : public TMarketStorage
{
public:
    using TMarketStorage::TMarketStorage;

    struct TRequest
    {
        QString name;
        qint32 category;
        TMarketItemFilter filter;
    };

    void searchCategoryItems(const QString& NameFilter, TMarketItemFilter Filter) override
    {
        requests.push_back({NameFilter, -1, Filter});
        TMarketStorage::searchCategoryItems(NameFilter, Filter);
    }

    void selectCategory(quelm::market::EMarketCategory Category, TMarketItemFilter Filter) override
    {
        requests.push_back({QString(), static_cast<qint32>(Category), Filter});
        TMarketStorage::selectCategory(Category, Filter);
    }

    std::vector<TRequest> requests;
};

class MarketDocumentTest : public ::testing::Test
{
protected:
    MarketDocumentTest()
    {
        m_pStorage->setDepotItemCounts({{RingTypeId, 10}});
        m_pStorage->setCoinBalance(1000);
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

    // The storage takes List in place of the offers it listed, as a browse of another item gives it.
    void listOffers(const TMarketOfferList& List) { m_pStorage->setMarketOffers(++m_BrowseCode, List); }
    // The same for the history and the own offers: after another browse, their lists are new.
    void listHistory(const TMarketOfferList& List)
    {
        listOffers(m_pStorage->marketOffers());
        m_pStorage->setMarketHistory(List);
    }
    void listOwnOffers(const TMarketOfferList& List)
    {
        listOffers(m_pStorage->marketOffers());
        m_pStorage->setMarketOwnOffers(List);
    }

    // The first visible item of that name under pRoot.
    static QQuickItem* findItem(QQuickItem* pRoot, const QString& ObjectName)
    {
        if (pRoot == nullptr)
        {
            return nullptr;
        }
        for (QQuickItem* pChild : pRoot->childItems())
        {
            if (pChild->isVisible() && pChild->objectName() == ObjectName)
            {
                return pChild;
            }
            if (QQuickItem* pFound = findItem(pChild, ObjectName))
            {
                return pFound;
            }
        }
        return nullptr;
    }

    QQuickItem* named(const char* pName) const { return findItem(document(), QString::fromLatin1(pName)); }

    // The item a Loader of that name made.
    QQuickItem* loaded(const char* pLoader) const
    {
        QQuickItem* pLoader_ = named(pLoader);
        return pLoader_ == nullptr ? nullptr : pLoader_->property("item").value<QQuickItem*>();
    }

    void click(QQuickItem* pItem, QPointF At = QPointF(-1, -1))
    {
        ASSERT_NE(pItem, nullptr);
        if (At.x() < 0)
        {
            At = QPointF(pItem->width() / 2, pItem->height() / 2);
        }
        QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
                          pItem->mapToScene(At).toPoint());
    }

    void clickNamed(const char* pName) { click(named(pName)); }

    // Clicks the row of a table view, found through the table's own list.
    void clickTableRow(QQuickItem* pTable, int Row)
    {
        ASSERT_NE(pTable, nullptr);
        auto* pList = pTable->property("__listView").value<QQuickItem*>();
        ASSERT_NE(pList, nullptr);
        QMetaObject::invokeMethod(pList, "positionViewAtIndex", Q_ARG(int, Row), Q_ARG(int, 0));
        for (qreal Y = 0; Y < pList->height(); Y += 2)
        {
            int Index = -1;
            const qreal ContentY = pList->property("contentY").toReal();
            QMetaObject::invokeMethod(pList, "indexAt", Q_RETURN_ARG(int, Index), Q_ARG(qreal, 5),
                                      Q_ARG(qreal, Y + ContentY));
            if (Index == Row)
            {
                click(pList, QPointF(5, Y + 1));
                return;
            }
        }
        FAIL() << "row " << Row << " is not shown";
    }

    static QObject* selectionOf(QQuickItem* pTable)
    {
        return pTable->property("selection").value<QObject*>();
    }

    void typeInto(const char* pField, const QString& Text)
    {
        QQuickItem* pItem = named(pField);
        ASSERT_NE(pItem, nullptr) << pField;
        pItem->forceActiveFocus();
        // QtTest types into windows one key at a time.
        for (const QChar Character : Text)
        {
            QTest::keyClick(m_Environment.window(), Character.toLatin1());
        }
    }

    void showWindowAndDialog()
    {
        ASSERT_TRUE(m_Environment.showWindow(800, 600));
        emit m_pHandler->requestOpenMarketDialog();
        QCoreApplication::processEvents();
        ASSERT_NE(document(), nullptr);
        // Lets the tables and lists lay out their rows.
        QCoreApplication::processEvents();
    }

    static TMarketOffer offer(qint32 Kind, quint32 Timestamp, quint32 Counter, quint32 Amount,
                              quint32 PiecePrice, quint16 TypeId = RingTypeId)
    {
        TMarketOffer Offer;
        Offer.kind = Kind;
        Offer.terminationTimestamp = Timestamp;
        Offer.counter = Counter;
        Offer.appearanceTypeId = TypeId;
        Offer.amount = Amount;
        Offer.piecePrice = PiecePrice;
        Offer.characterName = QStringLiteral("Test <b>Knight</b>");
        return Offer;
    }

    // The dialog on the coins, with a buy offer of 10 at 90 and a sell offer of 60 at 100.
    void showCoinOffers()
    {
        ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
        m_Controller.onMarketCategoryItemSelected(MarketCoinAppearanceTypeId);
        listOffers(TMarketOfferList{
            {offer(quelm::market::MarketOfferTypeBuy, 500, 1, 10, 90, MarketCoinAppearanceTypeId)},
            {offer(quelm::market::MarketOfferTypeSell, 600, 2, 60, 100, MarketCoinAppearanceTypeId)}});
        QCoreApplication::processEvents();
    }

    std::string warnings() const { return m_Environment.warnings().join('\n').toStdString(); }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    quelm::test::TInstalledDialogStack m_DialogStack;
    std::shared_ptr<quelm::game::TPlayerData> m_pPlayer = quelm::test::makeMarketPlayer(100000);
    std::shared_ptr<TRecordingMarketStorage> m_pStorage = std::make_shared<TRecordingMarketStorage>(
        quelm::test::makeMarketAppearanceStorage(
            {{RingTypeId, QStringLiteral("Alpha Ring"), 1},
             {3032, QStringLiteral("Beta Ring"), 1},
             {SwordTypeId, QStringLiteral("Alpha Sword"), 20},
             {MarketCoinAppearanceTypeId, QStringLiteral("coin"), 23, true}}),
        m_pPlayer);
    std::shared_ptr<TMarketProtocolMessageHandler> m_pHandler =
        std::make_shared<TMarketProtocolMessageHandler>(m_pStorage);
    std::shared_ptr<quelm::store::TStoreStorage> m_pStoreStorage =
        std::make_shared<quelm::store::TStoreStorage>();
    TMarketController m_Controller{m_Environment.engine(), m_Environment.dialogParent()};
    std::vector<quint32> m_Browsed;
    quint16 m_BrowseCode = 40000;
    std::vector<protocol::GameclientMessageMarketCreate> m_Created;
    std::vector<protocol::GameclientMessageMarketAccept> m_Accepted;
    std::vector<protocol::GameclientMessageMarketCancel> m_Cancelled;
    int m_LeaveCount = 0;
};

TEST_F(MarketDocumentTest, HoldsEveryNameTheControllerUsesWithItsType)
{
    emit m_pHandler->requestOpenMarketDialog();
    QCoreApplication::processEvents();
    ASSERT_NE(document(), nullptr);

    struct TProperty
    {
        const char* pName;
        const char* pType;
    };
    // Lists and the controller are QML `var`s; the controller hands lists a QList<QObject*>.
    const std::vector<TProperty> Properties{
        {"controller", "QVariant"},
        {"categoryModel", "QVariant"},
        {"categoryItemModel", "QVariant"},
        {"itemIndexToSelect", "QVariant"},
        {"itemDetailsModel", "QVariant"},
        {"itemStatisticsModel", "QVariant"},
        {"buyOffersModel", "QVariant"},
        {"sellOffersModel", "QVariant"},
        {"historicBuyOffersModel", "QVariant"},
        {"historicSellOffersModel", "QVariant"},
        {"ownBuyOffersModel", "QVariant"},
        {"ownSellOffersModel", "QVariant"},
        {"storeCreditBalance", "QVariant"},
        {"canCreateNewOffer", "QVariant"},
        {"creationFee", "QString"},
        {"maximumOfferCreationAmount", "int"},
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
    // The slots and properties the documents call by name.
    const QMetaObject* pControllerMeta = m_Controller.metaObject();
    for (const char* pSlot :
         {"onMarketCategorySelected(int,bool,bool,bool,bool)",
          "onMarketCategorySelected(QString,bool,bool,bool,bool)", "onMarketCategoryItemSelected(int)",
          "onMarketOfferAccept(int,int,int)", "onMarketOfferMaximumAmountRequest(QString,int)",
          "onMarketFeeRequest(int,int)", "onMarketOfferCreate(QString,int,int,bool)",
          "onMarketOfferCancel(int,int)", "onMarketHistoryOpened()", "onMarketOwnOffersOpened()",
          "onMarketRefreshOffers()", "onCloseButtonPressed()", "onGetCoinsButtonClicked()"})
    {
        EXPECT_GE(pControllerMeta->indexOfMethod(pSlot), 0) << pSlot;
    }
    for (const char* pProperty : {"bankBalance", "inventoryBalance", "totalBalance"})
    {
        EXPECT_GE(pControllerMeta->indexOfProperty(pProperty), 0) << pProperty;
    }

    // What the controller writes arrives where the views show it.
    m_pStoreStorage->setBalance({1250, 1000, true});
    m_Controller.onMarketCategoryItemSelected(RingTypeId);
    m_Controller.onMarketOfferMaximumAmountRequest(QStringLiteral("sell"), 100);
    EXPECT_EQ(named("marketOffers")->property("maximumOfferCreationAmount").toInt(), 10)
        << "the depot holds 10";
    EXPECT_EQ(named("marketOffers")->property("selectedAppearanceTypeID").toInt(), RingTypeId);
    m_Controller.onMarketFeeRequest(100, 100000);
    EXPECT_EQ(named("feeText")->property("text").toString(), QStringLiteral("Fee: 1,000"));
    quelm::market::TMarketItemDetails Details;
    Details.appearanceTypeId = RingTypeId;
    Details.texts[4] = QStringLiteral("A <b>plain</b> ring");
    m_Controller.onMarketItemDetailsChanged(Details);
    // The open dialog shows the server's details once the loop turns.
    QCoreApplication::processEvents();
    document()->setProperty("state", QStringLiteral("DETAILS"));
    ASSERT_NE(named("itemStatText"), nullptr);
    EXPECT_TRUE(
        named("itemStatText")->property("text").toString().contains(QStringLiteral("A <b>plain</b> ring.")));
    EXPECT_TRUE(named("itemStatText")->property("readOnly").toBool());
    EXPECT_EQ(named("coinBalanceText")->property("text").toString(), QStringLiteral("Coins: 1,000"));
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

TEST_F(MarketDocumentTest, TheViewsFollowTheStatesAndEscapeGoesBackBeforeItCloses)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
    m_Browsed.clear();

    struct TStateCase
    {
        std::vector<const char*> buttons;
        const char* pState;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        const char* pCloseText;
        std::vector<quint32> browsed;
    };
    using quelm::market::MarketBrowseOwnHistory;
    using quelm::market::MarketBrowseOwnOffers;
    const std::vector<TStateCase> Cases{
        {{"detailsButton"},
         "DETAILS",
         {"marketCategories", "marketDetails", "getCoinsButton"},
         {"marketOffers", "ownOffersView", "historyView", "currentOffersButton"},
         "Market",
         {}},
        {{"myOffersButton"},
         "MYOFFERS",
         {"ownOffersView", "currentOffersButton", "offerHistoryButton"},
         {"marketCategories", "getCoinsButton", "myOffersButton"},
         "Market",
         {MarketBrowseOwnOffers}},
        // The current-offers button in "MYOFFERS" changes nothing and asks nothing again.
        {{"myOffersButton", "currentOffersButton", "offerHistoryButton"},
         "OFFERHISTORY",
         {"historyView"},
         {"ownOffersView", "marketCategories"},
         "Market",
         {MarketBrowseOwnOffers, MarketBrowseOwnHistory}},
    };
    for (const TStateCase& Case : Cases)
    {
        SCOPED_TRACE(Case.pState);
        for (const char* pButton : Case.buttons)
        {
            clickNamed(pButton);
        }
        EXPECT_EQ(document()->property("state").toString(), QString::fromLatin1(Case.pState));
        for (const char* pName : Case.shown)
        {
            EXPECT_NE(named(pName), nullptr) << pName;
        }
        for (const char* pName : Case.hidden)
        {
            EXPECT_EQ(named(pName), nullptr) << pName;
        }
        EXPECT_EQ(named("closeButton")->property("text").toString(), QString::fromLatin1(Case.pCloseText));
        EXPECT_EQ(m_Browsed, Case.browsed);
        m_Browsed.clear();
        // Escape returns to the offers, which asks for nothing while no item is browsed.
        QTest::keyClick(m_Environment.window(), Qt::Key_Escape);
        EXPECT_EQ(document()->property("state").toString(), QStringLiteral("OFFERS"));
        EXPECT_EQ(named("closeButton")->property("text").toString(), QStringLiteral("Close"));
        EXPECT_EQ(m_LeaveCount, 0);
    }
    // Back in the offers, an item browsed is asked for again.
    m_Controller.onMarketCategoryItemSelected(RingTypeId);
    clickNamed("detailsButton");
    m_Browsed.clear();
    clickNamed("offersButton");
    EXPECT_EQ(m_Browsed, (std::vector<quint32>{RingTypeId}));

    QSignalSpy Published(&m_Controller, &TMarketController::publishGameAction);
    clickNamed("getCoinsButton");
    ASSERT_EQ(Published.count(), 1);
    EXPECT_EQ(Published.at(0).at(0).value<std::shared_ptr<quelm::input::IGameAction>>()->getType(),
              quelm::input::GameActionOpenStoreGetCoinsUrl);

    QTest::keyClick(m_Environment.window(), Qt::Key_Escape);
    EXPECT_EQ(m_LeaveCount, 1);
    EXPECT_EQ(document(), nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

// The market's keys as the player meets them: the name search has them at opening and keeps them on
// Tab; Return does nothing; a page that hides the search leaves it alone; after a page and Escape
// back to the offers the search has them again; Escape on the offers leaves the market.
TEST_F(MarketDocumentTest, TheSearchHasTheKeysOnTheOffersAndEscapeGoesBackThenLeaves)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
    QQuickWindow* pWindow = m_Environment.window();
    QQuickItem* pSearch = named("nameFilterText");
    ASSERT_NE(pSearch, nullptr);
    EXPECT_TRUE(quelm::test::holdsKeys(pSearch)) << "at opening: " << quelm::test::keyHolder(pWindow);
    quelm::test::typeText(pWindow, QStringLiteral("a\tl"));
    quelm::test::pressKey(pWindow, Qt::Key_Return);
    EXPECT_EQ(pSearch->property("text").toString(), QStringLiteral("al"));
    ASSERT_FALSE(m_pStorage->requests.empty());
    EXPECT_EQ(m_pStorage->requests.back().name, QStringLiteral("al"));
    EXPECT_EQ(document()->property("state").toString(), QStringLiteral("OFFERS"));

    for (const char* pPage : {"detailsButton", "myOffersButton"})
    {
        clickNamed(pPage);
        EXPECT_NE(document()->property("state").toString(), QStringLiteral("OFFERS")) << pPage;
        quelm::test::pressKey(pWindow, Qt::Key_Return);
        EXPECT_NE(document()->property("state").toString(), QStringLiteral("OFFERS")) << pPage;
        // Letters on a page that hides the search write nothing into it and search nothing.
        if (!pSearch->isVisible())
        {
            const QString Searched = pSearch->property("text").toString();
            const std::size_t Requests = m_pStorage->requests.size();
            quelm::test::typeText(pWindow, QStringLiteral("zz"));
            EXPECT_EQ(pSearch->property("text").toString(), Searched) << pPage;
            EXPECT_EQ(m_pStorage->requests.size(), Requests) << pPage;
        }
        quelm::test::pressKey(pWindow, Qt::Key_Escape);
        EXPECT_EQ(document()->property("state").toString(), QStringLiteral("OFFERS")) << pPage;
        pSearch = named("nameFilterText");
        ASSERT_NE(pSearch, nullptr) << pPage;
        EXPECT_TRUE(quelm::test::holdsKeys(pSearch))
            << "back from " << pPage << ": " << quelm::test::keyHolder(pWindow);
        quelm::test::typeText(pWindow, QStringLiteral("p"));
    }
    EXPECT_EQ(pSearch->property("text").toString(), QStringLiteral("alpp"));
    EXPECT_EQ(m_LeaveCount, 0);
    quelm::test::pressKey(pWindow, Qt::Key_Escape);
    EXPECT_EQ(m_LeaveCount, 1);
    EXPECT_EQ(document(), nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

TEST_F(MarketDocumentTest, CategoriesAndTheNameSearchSendOneRequestPerChoice)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
    QQuickItem* pCategories = named("categoryView");
    ASSERT_NE(pCategories, nullptr);
    EXPECT_EQ(selectionOf(pCategories)->property("count").toInt(), 0)
        << "the market opens without a category";
    EXPECT_TRUE(m_pStorage->requests.empty());

    // The first click chooses the category; its item list arrives.
    clickTableRow(pCategories, ArmorsRow);
    EXPECT_EQ(selectionOf(pCategories)->property("count").toInt(), 1);
    ASSERT_EQ(m_pStorage->requests.size(), 1u);
    EXPECT_EQ(m_pStorage->requests[0].category, 1);
    EXPECT_FALSE(named("oneHandFilterButton")->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(named("itemView")->property("count").toInt(), 2);

    // Typing searches by name with each letter, drops the category and offers the hand filters.
    m_pStorage->requests.clear();
    typeInto("nameFilterText", QStringLiteral("alp"));
    ASSERT_EQ(m_pStorage->requests.size(), 3u);
    EXPECT_EQ(m_pStorage->requests[2].name, QStringLiteral("alp"));
    EXPECT_EQ(selectionOf(pCategories)->property("count").toInt(), 0);
    ASSERT_TRUE(named("oneHandFilterButton")->isEnabled());
    clickNamed("twoHandFilterButton");
    clickNamed("oneHandFilterButton");
    EXPECT_TRUE(named("oneHandFilterButton")->property("checked").toBool());
    EXPECT_FALSE(named("twoHandFilterButton")->property("checked").toBool());
    EXPECT_TRUE(m_pStorage->requests.back().filter.onlyOneHandWeapons);

    // A category chosen while the field holds text empties it and asks once, with the filters as
    // the category leaves them: a hand-weapon category keeps the checked hand filter.
    m_pStorage->requests.clear();
    clickTableRow(pCategories, SwordsRow);
    ASSERT_EQ(m_pStorage->requests.size(), 1u);
    EXPECT_EQ(m_pStorage->requests[0].category, 20);
    EXPECT_TRUE(m_pStorage->requests[0].filter.onlyOneHandWeapons);
    EXPECT_EQ(named("nameFilterText")->property("text").toString(), QString());
    // Any other category disables and unchecks the hand filters before it asks.
    m_pStorage->requests.clear();
    clickTableRow(pCategories, ArmorsRow);
    ASSERT_EQ(m_pStorage->requests.size(), 1u);
    EXPECT_FALSE(m_pStorage->requests[0].filter.onlyOneHandWeapons);
    EXPECT_FALSE(named("oneHandFilterButton")->property("checked").toBool());

    // Choosing an item browses it; the bottom slot shows its count.
    QCoreApplication::processEvents();
    QQuickItem* pItemView = named("itemView");
    ASSERT_NE(pItemView, nullptr);
    click(findItem(pItemView, QStringLiteral("itemRow")));
    EXPECT_EQ(m_Controller.selectedAppearanceTypeId(), RingTypeId);
    EXPECT_EQ(m_Browsed.back(), RingTypeId);
    EXPECT_EQ(named("selectedMarketItem")->property("slotText").toString(), QStringLiteral("10"));
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

TEST_F(MarketDocumentTest, AcceptingTakesWholePacketsOfWhatTheOfferAllows)
{
    // 100,000 gold buys 1,000 coins at 100; 60 of them are offered: two packets of 25.
    ASSERT_NO_FATAL_FAILURE(showCoinOffers());

    QQuickItem* pSellBar = loaded("sellAcceptLoader");
    ASSERT_NE(pSellBar, nullptr);
    QQuickItem* pSlider = findItem(pSellBar, QStringLiteral("acceptAmountSlider"));
    QQuickItem* pAccept = findItem(pSellBar, QStringLiteral("acceptButton"));
    ASSERT_NE(pSlider, nullptr);
    EXPECT_FALSE(pAccept->isEnabled());

    clickTableRow(loaded("sellOfferLoader"), 0);
    EXPECT_EQ(named("marketOffers")->property("selectedSellOfferIndex").toInt(), 0);
    EXPECT_EQ(pSlider->property("minimumValue").toInt(), 25);
    EXPECT_EQ(pSlider->property("maximumValue").toInt(), 50);
    EXPECT_EQ(pSlider->property("value").toInt(), 25);
    EXPECT_EQ(findItem(pSellBar, QStringLiteral("totalValueText"))->property("text").toString(),
              QStringLiteral("Total: 2,500"));
    pSlider->setProperty("value", 50);
    click(pAccept);
    ASSERT_EQ(m_Accepted.size(), 1u);
    EXPECT_EQ(m_Accepted[0].offer_id().timestamp(), 600u);
    EXPECT_EQ(m_Accepted[0].offer_id().counter(), 2u);
    EXPECT_EQ(m_Accepted[0].amount(), 50u);

    // The depot's 1,000 coins could serve the buy offer, but 10 coins are less than a packet:
    // nothing can be taken, so slider and button stay disabled at 0.
    QQuickItem* pBuyBar = loaded("buyAcceptLoader");
    clickTableRow(loaded("buyOfferLoader"), 0);
    QQuickItem* pBuySlider = findItem(pBuyBar, QStringLiteral("acceptAmountSlider"));
    EXPECT_FALSE(pBuySlider->isEnabled());
    EXPECT_EQ(pBuySlider->property("maximumValue").toInt(), 0);
    EXPECT_EQ(pBuySlider->property("value").toInt(), 0);
    EXPECT_FALSE(findItem(pBuyBar, QStringLiteral("acceptButton"))->isEnabled());

    // A new list drops the selection.
    listOffers(TMarketOfferList{});
    QCoreApplication::processEvents();
    EXPECT_EQ(named("marketOffers")->property("selectedSellOfferIndex").toInt(), -1);
    EXPECT_FALSE(pAccept->isEnabled());

    // Without a packet size the sliders cannot move at all.
    document()->setProperty("tradePacketSize", 0);
    document()->setProperty("maximumOfferCreationAmount", 10);
    EXPECT_FALSE(named("createAmountSlider")->isEnabled());
    EXPECT_EQ(named("createAmountSlider")->property("maximumValue").toInt(), 0);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

// What the player can take of an offer follows the gold (a sell offer) and the coins (a buy offer of
// coins) in the rows the tables have: no row is built again and the tables hear of no row change,
// while a balance that stays as it was changes nothing.
TEST_F(MarketDocumentTest, TheRowsFollowTheGoldAndTheCoinsInTheirPlaces)
{
    ASSERT_NO_FATAL_FAILURE(showCoinOffers());
    QCoreApplication::processEvents();
    const QList<QObject*> Buy = quelm::test::documentRows(document()->property("buyOffersModel"));
    const QList<QObject*> Sell = quelm::test::documentRows(document()->property("sellOffersModel"));
    ASSERT_EQ(Buy.size(), 1);
    ASSERT_EQ(Sell.size(), 1);
    const auto acceptable = [](const QObject* pRow) { return pRow->property("maximumAcceptAmount").toInt(); };
    // 100,000 gold buy all 60 coins offered; 1,000 coins in the depot serve all 10 asked for.
    ASSERT_EQ(acceptable(Sell[0]), 60);
    ASSERT_EQ(acceptable(Buy[0]), 10);

    auto* pSellRows = document()->property("sellOffersModel").value<QAbstractItemModel*>();
    ASSERT_NE(pSellRows, nullptr);
    QSignalSpy RowsChanged(pSellRows, &QAbstractItemModel::dataChanged);
    QSignalSpy SellReassessed(Sell[0], SIGNAL(assessmentChanged()));
    const quelm::test::TObjectsBuilt Built;
    m_pPlayer->setBankBalance(2000);
    emit m_pPlayer->playerDataChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(acceptable(Sell[0]), 20);
    m_pStorage->setCoinBalance(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(acceptable(Buy[0]), 5);
    // The same balances again: the rows stay as they read.
    emit m_pPlayer->playerDataChanged();
    m_pStorage->setCoinBalance(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(SellReassessed.count(), 1);
    EXPECT_EQ(Built.count(), 0);
    EXPECT_EQ(RowsChanged.count(), 0);
    EXPECT_EQ(quelm::test::documentRows(document()->property("sellOffersModel")), Sell);
    EXPECT_EQ(quelm::test::documentRows(document()->property("buyOffersModel")), Buy);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

// Sell and Buy of the offer form: the chosen one stands out by its label, not only by its face.
TEST_F(MarketDocumentTest, TheChosenOfferKindIsPlainToSee)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
    m_Controller.onMarketCategoryItemSelected(RingTypeId);
    QCoreApplication::processEvents();
    const auto LabelColour = [this](const char* pButton)
    {
        QQuickItem* pItem = named(pButton);
        QQuickItem* pLabel = pItem == nullptr
                                 ? nullptr
                                 : quelm::test::textItemBelow(pItem, pItem->property("text").toString());
        return pLabel == nullptr ? QColor() : pLabel->property("color").value<QColor>();
    };
    ASSERT_TRUE(named("sellOfferButton")->property("checked").toBool());
    const QColor Chosen = LabelColour("sellOfferButton");
    const QColor NotChosen = LabelColour("buyOfferButton");
    ASSERT_TRUE(Chosen.isValid());
    ASSERT_TRUE(NotChosen.isValid());
    EXPECT_NE(Chosen, NotChosen);
    clickNamed("buyOfferButton");
    EXPECT_TRUE(named("buyOfferButton")->property("checked").toBool());
    EXPECT_EQ(LabelColour("buyOfferButton"), Chosen);
    EXPECT_EQ(LabelColour("sellOfferButton"), NotChosen);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

// The item list and the price field with the keys: a click on an item gives the list the keys, the
// arrows browse the next and the previous item and stop at the ends; a click into the price field
// gives it the keys, which it keeps on Tab, and only digits are written into it.
TEST_F(MarketDocumentTest, TheArrowsBrowseTheItemsAndThePriceFieldTakesDigits)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
    QQuickWindow* pWindow = m_Environment.window();
    clickTableRow(named("categoryView"), ArmorsRow);
    QCoreApplication::processEvents();
    QQuickItem* pItemView = named("itemView");
    ASSERT_NE(pItemView, nullptr);
    ASSERT_EQ(pItemView->property("count").toInt(), 2);
    click(findItem(pItemView, QStringLiteral("itemRow")));
    EXPECT_TRUE(quelm::test::holdsKeys(pItemView)) << quelm::test::keyHolder(pWindow);
    m_Browsed.clear();
    struct TStep
    {
        Qt::Key key;
        int row;
        std::vector<quint32> browsed;
    };
    const TStep Steps[] = {
        {Qt::Key_Down, 1, {3032}},
        {Qt::Key_Down, 1, {3032}},
        {Qt::Key_Up, 0, {3032, RingTypeId}},
        {Qt::Key_Up, 0, {3032, RingTypeId}},
    };
    for (const TStep& Step : Steps)
    {
        quelm::test::pressKey(pWindow, Step.key);
        EXPECT_EQ(pItemView->property("currentIndex").toInt(), Step.row) << Step.key;
        EXPECT_EQ(m_Browsed, Step.browsed) << Step.key;
        EXPECT_EQ(m_Controller.selectedAppearanceTypeId(), Step.browsed.back()) << Step.key;
    }

    QQuickItem* pPrice = named("piecePriceText");
    ASSERT_NE(pPrice, nullptr);
    ASSERT_TRUE(pPrice->isEnabled());
    quelm::test::clickCentre(pPrice);
    EXPECT_TRUE(quelm::test::holdsKeys(pPrice)) << quelm::test::keyHolder(pWindow);
    quelm::test::typeText(pWindow, QStringLiteral("1x2\t3"));
    EXPECT_EQ(pPrice->property("text").toString(), QStringLiteral("123"));
    EXPECT_TRUE(quelm::test::holdsKeys(pPrice)) << quelm::test::keyHolder(pWindow);
    EXPECT_EQ(m_LeaveCount, 0);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

TEST_F(MarketDocumentTest, TheFormCreatesSellAndBuyOffersOnce)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
    m_Controller.onMarketCategoryItemSelected(RingTypeId);
    QCoreApplication::processEvents();

    typeInto("piecePriceText", QStringLiteral("1x00"));
    EXPECT_EQ(named("piecePriceText")->property("text").toString(), QStringLiteral("100"));
    EXPECT_EQ(named("marketOffers")->property("maximumOfferCreationAmount").toInt(), 10);
    QQuickItem* pSlider = named("createAmountSlider");
    EXPECT_EQ(pSlider->property("maximumValue").toInt(), 10);
    pSlider->setProperty("value", 2);
    EXPECT_EQ(named("feeText")->property("text").toString(), QStringLiteral("Fee: 20"));
    clickNamed("anonymousButton");
    ASSERT_TRUE(named("createOfferButton")->isEnabled());
    // A double click puts the offer up once.
    QTest::mouseDClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
                       named("createOfferButton")->mapToScene(QPointF(5, 5)).toPoint());
    clickNamed("createOfferButton");
    ASSERT_EQ(m_Created.size(), 1u);
    EXPECT_EQ(m_Created[0].offer_type(), protocol::MARKET_OFFER_TYPE_SELL);
    EXPECT_EQ(m_Created[0].type_id(), RingTypeId);
    EXPECT_EQ(m_Created[0].amount(), 2u);
    EXPECT_EQ(m_Created[0].piece_price(), 100u);
    EXPECT_TRUE(m_Created[0].anonymous());

    // Switching to buy empties the price; a buy offer needs its own price.
    clickNamed("buyOfferButton");
    EXPECT_EQ(named("piecePriceText")->property("text").toString(), QString());
    EXPECT_FALSE(named("createOfferButton")->isEnabled());
    typeInto("piecePriceText", QStringLiteral("1000"));
    named("createAmountSlider")->setProperty("value", 3);
    EXPECT_EQ(named("createAmountText")->property("text").toString(), QStringLiteral("3"));
    clickNamed("createOfferButton");
    ASSERT_EQ(m_Created.size(), 2u);
    EXPECT_EQ(m_Created[1].offer_type(), protocol::MARKET_OFFER_TYPE_BUY);
    EXPECT_EQ(m_Created[1].amount(), 3u);

    // At the limit of active offers the button stays disabled.
    m_pStorage->setActiveOfferCount(100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(named("createOfferButton")->isEnabled());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

// A busy market sends offer lists in bursts: each of the three views builds the rows of the last
// list once, when the event loop turns, instead of every list in turn.
TEST_F(MarketDocumentTest, ABurstOfOfferListsBuildsTheLastOfEachOnceTheLoopTurns)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
    m_Controller.onMarketCategoryItemSelected(RingTypeId);
    QCoreApplication::processEvents();
    const auto rowsOf = [this](const char* pProperty)
    { return quelm::test::documentRows(document()->property(pProperty)).size(); };
    // The document keeps its models; each changes its rows once for the burst.
    const auto changesOf = [this](const char* pProperty)
    {
        return std::make_unique<QSignalSpy>(document()->property(pProperty).value<QObject*>(),
                                            SIGNAL(offersChanged()));
    };
    const auto BuyModels = changesOf("buyOffersModel");
    const auto HistoricModels = changesOf("historicSellOffersModel");
    const auto OwnModels = changesOf("ownBuyOffersModel");
    QSignalSpy ModelsReplaced(document(), SIGNAL(buyOffersModelChanged()));
    for (quint32 List = 1; List <= 100; ++List)
    {
        TMarketOfferList Offers;
        for (quint32 Counter = 1; Counter <= List; ++Counter)
        {
            Offers.buyOffers.push_back(offer(quelm::market::MarketOfferTypeBuy, 500, Counter, 1, 10));
        }
        Offers.sellOffers.push_back(offer(quelm::market::MarketOfferTypeSell, 600, List, 1, 10));
        listOffers(Offers);
        listHistory(TMarketOfferList{{}, Offers.buyOffers});
        listOwnOffers(TMarketOfferList{Offers.sellOffers, {}});
    }
    EXPECT_EQ(BuyModels->count() + HistoricModels->count() + OwnModels->count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(BuyModels->count(), 1);
    EXPECT_EQ(HistoricModels->count(), 1);
    EXPECT_EQ(OwnModels->count(), 1);
    EXPECT_EQ(ModelsReplaced.count(), 0);
    EXPECT_EQ(rowsOf("buyOffersModel"), 100);
    EXPECT_EQ(rowsOf("sellOffersModel"), 1);
    EXPECT_EQ(rowsOf("historicSellOffersModel"), 100);
    EXPECT_EQ(rowsOf("ownBuyOffersModel"), 1);

    // A list still waiting when the player picks another category is not shown.
    listOffers(TMarketOfferList{{offer(quelm::market::MarketOfferTypeBuy, 700, 1, 1, 10)}, {}});
    m_Controller.onMarketCategorySelected(1, false, false, false, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(rowsOf("buyOffersModel"), 0);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

// The market merges each browse answer into the list it shows: one more answer builds the rows of the
// offers it brings that the table shows, and no delegate for the rows that stayed, however long the list.
TEST_F(MarketDocumentTest, OneMoreAnswerBuildsTheRowsOfWhatItChangedOnly)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
    m_Controller.onMarketCategoryItemSelected(RingTypeId);
    QCoreApplication::processEvents();
    TMarketOfferList Offers;
    for (quint32 Counter = 1; Counter <= 300; ++Counter)
    {
        Offers.buyOffers.push_back(offer(quelm::market::MarketOfferTypeBuy, 500, Counter, 1, 10));
    }
    listOffers(Offers);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Each answer merges into the list, as the server's answers to one browse do; the window then
    // draws what it shows. Counted: the objects built, and of them the offer rows.
    const auto* pRows = qobject_cast<const quelm::market::TMarketOfferRows*>(
        document()->property("buyOffersModel").value<QObject*>());
    ASSERT_NE(pRows, nullptr);
    // The table's first frames lay out its page; the view builds the rows of its cache buffer only
    // once the buffer's pause is over, on the animation clock, so it is waited out whatever the
    // frames cost.
    QElapsedTimer SinceLastRowBuilt;
    SinceLastRowBuilt.start();
    for (int Frame = 0, Unchanged = 0;
         Frame < 2000 && (pRows->builtRowCount() == 0 || Unchanged < 3 || SinceLastRowBuilt.elapsed() < 500);
         ++Frame)
    {
        const std::size_t Before = pRows->builtRowCount();
        document()->window()->grabWindow();
        QTest::qWait(5);
        Unchanged = pRows->builtRowCount() == Before ? Unchanged + 1 : 0;
        if (Unchanged == 0)
        {
            SinceLastRowBuilt.restart();
        }
    }
    ASSERT_GT(pRows->builtRowCount(), 0u) << "the table never laid out its page";
    std::size_t RowsBuilt = 0;
    const auto builtBy = [this, pRows, &RowsBuilt](const std::vector<TMarketOffer>& Answer)
    {
        const std::size_t RowsBefore = pRows->builtRowCount();
        const quelm::test::TObjectsBuilt Built;
        m_pStorage->setMarketOffers(m_BrowseCode, TMarketOfferList{Answer, {}});
        QCoreApplication::processEvents();
        document()->window()->grabWindow();
        RowsBuilt = pRows->builtRowCount() - RowsBefore;
        return Built.count();
    };
    // Ten new offers after the table's page: nothing the player sees.
    std::vector<TMarketOffer> Answer;
    for (quint32 Counter = 301; Counter <= 310; ++Counter)
    {
        Answer.push_back(offer(quelm::market::MarketOfferTypeBuy, 500, Counter, 1, 10));
    }
    EXPECT_EQ(builtBy(Answer), 0);
    EXPECT_EQ(RowsBuilt, 0u);
    // Offers gone build nothing; one changed on the page builds its row, which the row's cells take.
    Answer.clear();
    for (quint32 Counter = 101; Counter <= 200; ++Counter)
    {
        Answer.push_back(offer(quelm::market::MarketOfferTypeBuy, 500, Counter, 0, 10));
    }
    EXPECT_EQ(builtBy(Answer), 0);
    EXPECT_EQ(RowsBuilt, 0u);
    const std::int64_t ChangedRow = builtBy({offer(quelm::market::MarketOfferTypeBuy, 500, 2, 2, 10)});
    EXPECT_EQ(RowsBuilt, 1u);
    EXPECT_EQ(ChangedRow, 1);
    const QList<QObject*> Rows = quelm::test::documentRows(document()->property("buyOffersModel"));
    ASSERT_EQ(Rows.size(), 210);
    EXPECT_EQ(Rows[1]->property("amountText").toString(), QStringLiteral("2"));
    EXPECT_EQ(Rows[209]->property("terminationTimestampUniqueIdentifier").toInt(), 310);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

TEST_F(MarketDocumentTest, OwnOffersAreCancelledByRowAndTheHistoryOnlyShown)
{
    ASSERT_NO_FATAL_FAILURE(showWindowAndDialog());
    clickNamed("myOffersButton");
    EXPECT_EQ(named("sellOffersHeading")->property("text").toString(), QStringLiteral("Sell Offers: 0"));
    listOwnOffers(TMarketOfferList{{offer(quelm::market::MarketOfferTypeBuy, 700, 3, 1, 10),
                                    offer(quelm::market::MarketOfferTypeBuy, 701, 4, 2, 10)},
                                   {offer(quelm::market::MarketOfferTypeSell, 800, 5, 1, 10)}});
    QCoreApplication::processEvents();
    EXPECT_EQ(named("buyOffersHeading")->property("text").toString(), QStringLiteral("Buy Offers: 2"));
    EXPECT_FALSE(named("cancelBuyOffer")->isEnabled());
    EXPECT_FALSE(named("cancelSellOffer")->isEnabled());

    clickTableRow(loaded("buyOffersTable"), 1);
    EXPECT_TRUE(named("cancelBuyOffer")->isEnabled());
    EXPECT_FALSE(named("cancelSellOffer")->isEnabled());
    clickNamed("cancelBuyOffer");
    ASSERT_EQ(m_Cancelled.size(), 1u);
    EXPECT_EQ(m_Cancelled[0].offer_id().timestamp(), 701u);
    EXPECT_EQ(m_Cancelled[0].offer_id().counter(), 4u);

    clickNamed("offerHistoryButton");
    auto History = TMarketOfferList{{},
                                    {offer(quelm::market::MarketOfferTypeSell, 900, 6, 1, 10),
                                     offer(quelm::market::MarketOfferTypeSell, 901, 7, 1, 10)}};
    History.sellOffers[0].state = quelm::market::MarketOfferStateAccepted;
    History.sellOffers[1].state = quelm::market::MarketOfferStateCancelled;
    listHistory(History);
    QCoreApplication::processEvents();
    EXPECT_EQ(named("sellOffersHeading")->property("text").toString(), QStringLiteral("Sell Offers: 2"));
    QQuickItem* pHistoryTable = loaded("sellOffersTable");
    ASSERT_NE(pHistoryTable, nullptr);
    EXPECT_EQ(pHistoryTable->property("columnCount").toInt(), 6);
    // Every status reads in full, the longest too.
    QCoreApplication::processEvents();
    const quelm::test::TShownTexts Shown = quelm::test::shownTexts(pHistoryTable);
    EXPECT_TRUE(Shown.all.contains(qtTrId("market_status_canceled"))) << Shown.all.join(' ').toStdString();
    EXPECT_FALSE(Shown.truncated.contains(qtTrId("market_status_canceled")))
        << Shown.truncated.join(' ').toStdString();
    EXPECT_EQ(loaded("buyOffersTable")->property("rowCount").toInt(), 0);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << warnings();
}

} // namespace
