// The shop dialog in its real compiled document over a replayed session's shop storage and
// handler: what the server's shop messages show, what the player's requests send, and the names
// the controller and the document share.
#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "enteredworldreplay.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/storedialogcontroller.h"
#include "gamewindow/storepurchaseconfirmationdialogcontroller.h"
#include "gamewindow/storepurchasesuccessdialogcontroller.h"
#include "gamewindow/transfercreditsdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "shared/downloadpool.h"
#include "shared/networkaccessmanagerwrapper.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "store/dynamicallyloadedimagemanager.h"
#include "store/qmlstorebalance.h"
#include "store/qmlstorecategory.h"
#include "store/qmlstoreoffer.h"
#include "store/qmlstoretransactionhistorypage.h"
#include "store/storeprotocolmessagehandler.h"
#include "store/storestorage.h"
#include "support/documentinput.h"
#include "support/storemessages.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

namespace shop_pp = protobuf::protocol;

// Size of the window that the tests needing real clicks, tooltips or key focus pass to showWindow.
// The click helpers map item positions into scene points of this window, so items must lie inside
// 800 by 600 to be hit.
constexpr int ShopWindowWidth = 800;
constexpr int ShopWindowHeight = 600;

// Category tree that openShop sends. Knights and Mages name Outfits in their third field, so the
// controller's main list holds only Home, Outfits and Extras, three rows, while Knights and Mages
// appear as Outfits' sub-categories once Outfits is chosen. Home and Extras carry 1 and 2 in the
// fourth field where the others carry 0, and Home alone lists an image name.
const std::vector<test::TTestStoreCategory> ShopCategories = {
    {"Home", "What is new", "", 1, {"home"}},     {"Outfits", "Clothes", "", 0, {}},
    {"Knights", "For knights", "Outfits", 0, {}}, {"Mages", "For mages", "Outfits", 0, {}},
    {"Extras", "Everything else", "", 2, {}},
};

// Offers for Home, which several tests send. Offer 12 costs 2000, above openShop's default balance
// of 1250, so choosing it shows the get-coins button instead of buy. Offer 13 has a non-empty
// reason in its sixth field. That makes it the disabled offer, whose details combine that reason
// with the description "Old boots.". Row order here is the row order that clickOffer counts by.
const std::vector<test::TTestStoreOffer> HomeOffers = {
    {11, "Cheap Cape", "A cape.\nWarm.", 100, 1, "", {"cape"}, {}},
    {12, "Golden Armour", "Shiny.", 2000, 0, "", {}, {}},
    {13, "Used Boots", "Old boots.", 50, 0, "You have them already.", {}, {}},
};

// The items of that name in the visual tree below pRoot, top to bottom: a table's row delegates
// are not QObject children of the document.
QList<QQuickItem*> visibleItemsNamed(QQuickItem* pRoot, const QString& Name)
{
    // Items are gathered in visit order and sorted afterwards, so an index into the result means
    // the n-th item from the top on screen.
    QList<QQuickItem*> Found;
    // The visitor must call itself, which a plain lambda cannot, so it is held in a std::function
    // that it captures by reference.
    const std::function<void(QQuickItem*)> Visit = [&](QQuickItem* pItem)
    {
        for (QQuickItem* pChild : pItem->childItems())
        {
            // Only visible items are recorded, but the walk still goes on below skipped items. A
            // row can match even if some ancestor's objectName differs.
            if (pChild->isVisible() && pChild->objectName() == Name)
            {
                Found.append(pChild);
            }
            Visit(pChild);
        }
    };
    Visit(pRoot);
    // Sorted by the scene y of each item's top-left corner, because the order of childItems need
    // not match the order rows are drawn. Items at the same height keep no defined order, since
    // std::sort is not stable.
    std::sort(Found.begin(), Found.end(),
              [](const QQuickItem* pA, const QQuickItem* pB)
              { return pA->mapToScene(QPointF()).y() < pB->mapToScene(QPointF()).y(); });
    return Found;
}

// Reads the "name" property of each object in order. An object without that property yields an
// empty string, so a comparison against expected names fails rather than skipping it.
QList<QString> namesOf(const QList<QObject*>& Objects)
{
    QList<QString> Names;
    for (const QObject* pObject : Objects)
    {
        Names.append(pObject->property("name").toString());
    }
    return Names;
}

// Runs the real shop document against a replayed session and records every request the store
// handler would send. Members are built in declaration order. The environment, replay, options and
// image manager therefore exist before m_Controller, which is built from them.
class StoreDialogControllerTest : public ::testing::Test
{
protected:
    // Image providers are registered on the engine before the controller creates any document that
    // could ask them for pictures.
    StoreDialogControllerTest()
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        // The controller is attached first. After that, each send signal of the session's store
        // handler is hooked to push the outgoing message, or the parts the tests compare, into one
        // of the vectors below.
        m_Controller.connectToGameSession(m_Replay.session());
        const auto pHandler = handler();
        QObject::connect(pHandler.get(), &store::TStoreProtocolMessageHandler::sendRequestShopOffers,
                         [this](const shop_pp::GameclientMessageRequestShopOffers& Message)
                         { m_RequestedOffers.push_back(Message.category_name()); });
        QObject::connect(pHandler.get(), &store::TStoreProtocolMessageHandler::sendBuyIngameShopOffer,
                         [this](const shop_pp::GameclientMessageBuyIngameShopOffer& Message)
                         { m_Purchases.push_back(Message); });
        QObject::connect(pHandler.get(), &store::TStoreProtocolMessageHandler::sendStoreEvent,
                         [this](const shop_pp::GameclientMessageStoreEvent& Message)
                         { m_ViewedOffers.push_back(Message.offer_id()); });
        QObject::connect(pHandler.get(), &store::TStoreProtocolMessageHandler::sendTransferCurrency,
                         [this](const shop_pp::GameclientMessageTransferCurrency& Message)
                         { m_Transfers.emplace_back(Message.recipient(), Message.amount()); });
        QObject::connect(pHandler.get(), &store::TStoreProtocolMessageHandler::sendOpenTransactionHistory,
                         [this](const shop_pp::GameclientMessageOpenTransactionHistory& Message)
                         { m_HistoryRequests.emplace_back(-1, Message.entries_per_page()); });
        QObject::connect(pHandler.get(), &store::TStoreProtocolMessageHandler::sendGetTransactionHistory,
                         [this](const shop_pp::GameclientMessageGetTransactionHistory& Message) {
                             // The page number is widened to qint64 so that it shares the pair's
                             // first member with the -1 marker.
                             m_HistoryRequests.emplace_back(static_cast<qint64>(Message.page()),
                                                            Message.entries_per_page());
                         });
    }
    // Detaches the controller from the session in the destructor body, while every member still
    // exists. The session-change test shows a null session closes the open dialogs.
    ~StoreDialogControllerTest() override { m_Controller.connectToGameSession(nullptr); }

    // Returns the shared pointer, so callers may connect to it or call through it directly.
    std::shared_ptr<store::TStoreProtocolMessageHandler> handler() const
    {
        return m_Replay.session()->getStoreProtocolMessageHandler();
    }
    store::TStoreStorage& storage() const { return *m_Replay.session()->getStoreStorage(); }

    // The defaults give a total of 1250, shown as "1,250 Coins", and 500 transferable, which
    // appears in the balance tooltip.
    void openShop(std::int32_t TotalCoins = 1250, std::int32_t TransferableCoins = 500)
    {
        handler()->handleIngameShopMessage(
            test::makeIngameShop(TotalCoins, TransferableCoins, ShopCategories)
                .GetExtension(shop_pp::GameserverMessageIngameShop::extension));
    }
    // Builds the server's offers message for the category and feeds it straight to the handler.
    // The dialog's list updates only when the event loop turns, as the thousand-lists test shows.
    void sendOffers(const std::string& Category, const std::vector<test::TTestStoreOffer>& Offers)
    {
        handler()->handleIngameShopOffersMessage(
            test::makeIngameShopOffers(Category, Offers)
                .GetExtension(shop_pp::GameserverMessageIngameShopOffers::extension));
    }
    // Hands the message to the handler that matches its extension, checked in this order. A
    // message carrying none of the four extensions reaches no handler, but pending events are
    // still processed.
    void sendServerMessage(const shop_pp::GameserverMessage& Message)
    {
        if (Message.HasExtension(shop_pp::GameserverMessageIngameShopSuccess::extension))
        {
            handler()->handleIngameShopSuccessMessage(
                Message.GetExtension(shop_pp::GameserverMessageIngameShopSuccess::extension));
        }
        else if (Message.HasExtension(shop_pp::GameserverMessageIngameShopError::extension))
        {
            handler()->handleIngameShopErrorMessage(
                Message.GetExtension(shop_pp::GameserverMessageIngameShopError::extension));
        }
        else if (Message.HasExtension(shop_pp::GameserverMessageTransactionHistory::extension))
        {
            handler()->handleTransactionHistoryMessage(
                Message.GetExtension(shop_pp::GameserverMessageTransactionHistory::extension));
        }
        else if (Message.HasExtension(shop_pp::GameserverMessageRequestPurchaseData::extension))
        {
            handler()->handleRequestPurchaseDataMessage(
                Message.GetExtension(shop_pp::GameserverMessageRequestPurchaseData::extension));
        }
        // The answers are shown once the messages of the turn are handled.
        QCoreApplication::processEvents();
    }

    QQuickItem* document() const { return m_Controller.dialogQuickItem(); }
    // findChild walks QObject children, so this finds items declared in the document by
    // objectName. It returns null while no document is open. Row delegates are found with
    // visibleItemsNamed instead.
    QQuickItem* item(const char* pName) const
    {
        return document() == nullptr ? nullptr
                                     : document()->findChild<QQuickItem*>(QString::fromLatin1(pName));
    }
    // Returns an empty string while no message dialog is open, so a test can compare the text
    // without a null check.
    QString messageText()
    {
        QQuickItem* pMessage = m_Controller.messageDialog().dialogQuickItem();
        return pMessage == nullptr ? QString() : pMessage->property("message").toString();
    }
    // The caption identifies which answer or refusal is shown, so tests compare it against qtTrId
    // of the expected id.
    QString messageCaption()
    {
        QQuickItem* pMessage = m_Controller.messageDialog().dialogQuickItem();
        return pMessage == nullptr ? QString() : pMessage->property("caption").toString();
    }
    // Copies all current general options and changes this one flag before setting them back, so
    // the other general options keep their values.
    void setAskBeforeBuying(bool Ask)
    {
        config::TGeneralOptions Options;
        Options.assign(*m_pOptions->generalOptions());
        Options.setAskBeforeBuyingStoreProducts(Ask);
        m_pOptions->setGeneralOptions(Options);
    }

    // A click on the text of the offer in that row.
    void clickOffer(int Row, bool Double = false)
    {
        // Rows are found by position on screen. Row 0 is the topmost visible offer text.
        const QList<QQuickItem*> Texts = visibleItemsNamed(document(), QStringLiteral("offerRowText"));
        // A failed ASSERT here returns from this helper only, as gtest does for void functions.
        // The calling test goes on and reports the failure.
        ASSERT_GT(Texts.size(), Row);
        // Clicks 10 pixels in from the text's left edge at half its height, so the point lies on
        // the row's text.
        const QPoint At = Texts[Row]->mapToScene(QPointF(10, Texts[Row]->height() / 2)).toPoint();
        if (Double)
        {
            // A double click opens the offer's details. The tests expect the PRODUCTDETAILS state
            // after it.
            QTest::mouseDClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, At);
        }
        else
        {
            QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, At);
        }
    }
    // Clicks the centre of the item in scene coordinates. It asserts first that the item exists
    // and is visible, since a hidden item's position would hit whatever lies beneath it.
    void click(QQuickItem* pItem)
    {
        ASSERT_NE(pItem, nullptr);
        ASSERT_TRUE(pItem->isVisible());
        const QPointF Centre = pItem->mapToScene(QPointF(pItem->width() / 2, pItem->height() / 2));
        QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, Centre.toPoint());
    }

    void expectNoWarnings() const
    {
        // Fails the current test if the QML engine reported any warning, and prints them all
        // joined by newlines.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    // The same options object is given to the controller, so the buying tests read and change
    // askBeforeBuyingStoreProducts through it.
    std::shared_ptr<config::TClientOptions> m_pOptions = m_Environment.makeClientOptions();
    // No image server is set up here, unlike the drawing tests; these tests check behaviour, not
    // delivered pictures.
    std::shared_ptr<store::TDynamicallyLoadedImageManager> m_pImages =
        std::make_shared<store::TDynamicallyLoadedImageManager>(
            std::make_shared<::shared::TDownloadPool>(
                1, std::make_shared<::shared::QNetworkAccessManagerWrapper>(
                       std::make_shared<QNetworkAccessManager>())),
            std::make_shared<sprites::TSpritesheetDecompressorSynchronous>());
    // Built from m_pImages, so the first test can check that the document's
    // dynamicallyLoadedImageManager property is this very object.
    TStoreDialogController m_Controller{m_pImages, m_pOptions, m_Environment.engine(),
                                        m_Environment.dialogParent()};
    std::vector<std::string> m_RequestedOffers;
    std::vector<shop_pp::GameclientMessageBuyIngameShopOffer> m_Purchases;
    // Holds the offer id of each store event the handler sends; the tests expect one for each new
    // offer selection.
    std::vector<std::uint32_t> m_ViewedOffers;
    // Recipient and amount of each currency transfer sent.
    std::vector<std::pair<std::string, std::uint32_t>> m_Transfers;
    // Page (-1 for the opening request) and entries per page.
    std::vector<std::pair<qint64, std::uint32_t>> m_HistoryRequests;
};

// No document exists before the server's shop message; the message alone creates and shows it.
TEST_F(StoreDialogControllerTest, TheServersCategoryTreeOpensTheDocumentWithBalanceAndMainCategories)
{
    EXPECT_EQ(document(), nullptr);
    openShop();
    ASSERT_NE(document(), nullptr);
    EXPECT_TRUE(document()->isVisible());
    EXPECT_EQ(document()->property("controller").value<QObject*>(), &m_Controller);
    EXPECT_EQ(document()->property("dynamicallyLoadedImageManager").value<QObject*>(), m_pImages.get());
    // Only categories without a parent are main categories; Knights and Mages stay out until
    // Outfits is chosen.
    EXPECT_EQ(namesOf(m_Controller.categoryList()),
              (QList<QString>{QStringLiteral("Home"), QStringLiteral("Outfits"), QStringLiteral("Extras")}));
    EXPECT_TRUE(m_Controller.subcategoryList().isEmpty());
    const auto* pBalance = qobject_cast<store::TQmlStoreBalance*>(m_Controller.balance());
    ASSERT_NE(pBalance, nullptr);
    EXPECT_TRUE(pBalance->isValid());
    EXPECT_EQ(pBalance->totalBalance(), 1250);
    // The total is shown with a group separator: 1250 becomes "1,250 Coins".
    EXPECT_EQ(item("balanceText")->property("text").toString(), QStringLiteral("1,250 Coins"));
    EXPECT_EQ(item("balanceTooltip")->property("text").toString(),
              qtTrId("store_transferable_balance").arg(QStringLiteral("500 Coins")));
    // The table shows its first row chosen without asking the server for anything.
    QQuickItem* pMain = item("mainCategories");
    ASSERT_NE(pMain, nullptr);
    // Three main rows; the first shows chosen without a request, so m_RequestedOffers stays empty.
    EXPECT_EQ(pMain->property("rowCount").toInt(), 3);
    EXPECT_TRUE(m_RequestedOffers.empty());

    // The server's offers for its first category select it in the document, still without a request.
    sendOffers("Home", HomeOffers);
    // Offers for Home, the first main category, make index 0 the selection. Nothing is asked of
    // the server.
    EXPECT_EQ(m_Controller.selectedMainCategoryIndex(), 0);
    EXPECT_EQ(namesOf(m_Controller.availableOffers()),
              (QList<QString>{QStringLiteral("Cheap Cape"), QStringLiteral("Golden Armour"),
                              QStringLiteral("Used Boots")}));
    EXPECT_EQ(item("categoryNameText")->property("text").toString(), QStringLiteral("Home"));
    EXPECT_TRUE(m_RequestedOffers.empty());

    // A balance being updated shows its amount and the updating text.
    storage().setBalanceUpdating(true);
    // Storage changes reach the document only after the loop turns. The updating text follows the
    // amount after one space.
    QCoreApplication::processEvents();
    EXPECT_EQ(item("balanceText")->property("text").toString(),
              QStringLiteral("1,250 Coins ") + qtTrId("store_balance_updating"));
    expectNoWarnings();
}

TEST_F(StoreDialogControllerTest, CategoryChoicesAskForOffersOnlyWhenTheSelectionChanges)
{
    openShop();
    QSignalSpy subcategoriesChanged(&m_Controller, &TStoreDialogController::subcategoryListChanged);
    QSignalSpy selectionChanged(&m_Controller, &TStoreDialogController::selectedCategoryChanged);
    // With three main categories, -1 and 3 fall outside the valid indices 0 to 2. With no
    // sub-categories listed, every sub index is outside too, including 0. None of these calls
    // signals or requests anything.
    for (const int Outside : {-1, 3})
    {
        m_Controller.selectMainCategory(Outside);
        m_Controller.selectSubCategory(Outside);
    }
    m_Controller.selectSubCategory(0);
    EXPECT_EQ(subcategoriesChanged.count(), 0);
    EXPECT_EQ(selectionChanged.count(), 0);
    EXPECT_TRUE(m_RequestedOffers.empty());

    // Outfits is index 1. Choosing it asks for its offers once, and the sub-category list signals
    // twice, going from empty to Knights and Mages.
    m_Controller.selectMainCategory(1);
    EXPECT_EQ(m_RequestedOffers, std::vector<std::string>{"Outfits"});
    EXPECT_EQ(subcategoriesChanged.count(), 2);
    EXPECT_EQ(namesOf(m_Controller.subcategoryList()),
              (QList<QString>{QStringLiteral("Knights"), QStringLiteral("Mages")}));
    EXPECT_EQ(m_Controller.selectedMainCategoryIndex(), 1);
    // The same main category again lists its sub-categories anew, without asking for offers.
    m_Controller.selectMainCategory(1);
    EXPECT_EQ(subcategoriesChanged.count(), 4);
    EXPECT_EQ(m_RequestedOffers.size(), 1u);

    // One sub-category after another, although a sub-category is then the storage's selection.
    m_Controller.selectSubCategory(0);
    m_Controller.selectSubCategory(1);
    m_Controller.selectSubCategory(2);
    EXPECT_EQ(m_RequestedOffers, (std::vector<std::string>{"Outfits", "Knights", "Mages"}));
    EXPECT_EQ(m_Controller.selectedMainCategoryIndex(), -1);
    EXPECT_EQ(m_Controller.selectedCategory()->property("name").toString(), QStringLiteral("Mages"));
    EXPECT_EQ(namesOf(m_Controller.subcategoryList()).size(), 2);

    // A new category tree from the server replaces the rows of the open dialog.
    QSignalSpy categoriesChanged(&m_Controller, &TStoreDialogController::categoryListChanged);
    // A category added straight to the storage reaches the controller's list asynchronously, so
    // the test waits for the change signal before comparing names.
    store::TStoreCategory sale;
    sale.name = QStringLiteral("Sale");
    storage().addCategory(sale, QString());
    EXPECT_TRUE(test::waitUntil([&] { return categoriesChanged.count() > 0; }));
    EXPECT_EQ(namesOf(m_Controller.categoryList()),
              (QList<QString>{QStringLiteral("Home"), QStringLiteral("Outfits"), QStringLiteral("Extras"),
                              QStringLiteral("Sale")}));

    // Offers of a category that is not selected replace the list all the same, when the loop turns.
    storage().setCategoryOffers(QStringLiteral("Extras"), {store::TStoreOffer{}});
    QCoreApplication::processEvents();
    EXPECT_EQ(m_Controller.availableOffers().size(), 1);
    expectNoWarnings();
}

// A server that sends the open dialog's offers a thousand times in one read: the dialog lists the
// last once, when the loop turns, not once per message.
TEST_F(StoreDialogControllerTest, AThousandOfferListsInOneReadListTheLastOnce)
{
    // Offers are listed and the loop turned first, so the spy below counts only the changes caused
    // by the thousand messages.
    openShop();
    sendOffers("Home", HomeOffers);
    QCoreApplication::processEvents();
    QSignalSpy Listed(&m_Controller, &TStoreDialogController::availableOffersChanged);
    // Each message replaces Home's offers with a single offer, numbered 101 to 1100 and named by
    // its number.
    for (std::uint32_t Number = 1; Number <= 1000; ++Number)
    {
        sendOffers("Home", {{100 + Number, "Offer " + std::to_string(Number), "", 10, 0, "", {}, {}}});
    }
    // No change is signalled while the messages are handled. Listing waits for the loop.
    EXPECT_EQ(Listed.count(), 0);
    QCoreApplication::processEvents();
    // Emptied, so that the document lets go of the old rows, then filled.
    EXPECT_EQ(Listed.count(), 2);
    // Exactly two signals, clearing and then filling, and only the thousandth message's offer is
    // listed.
    EXPECT_EQ(namesOf(m_Controller.availableOffers()), QList<QString>{QStringLiteral("Offer 1000")});
    expectNoWarnings();
}

// The server's reason and description each keep their place in our explanation, whatever
// placeholders they hold themselves.
TEST_F(StoreDialogControllerTest, ADisabledOfferExplainsItselfWithTheServersTextsInTheirPlaces)
{
    // A shown window is needed because the tooltips and the double click go through real rendered
    // rows.
    ASSERT_TRUE(m_Environment.showWindow(ShopWindowWidth, ShopWindowHeight));
    openShop();
    // Each server text holds its own placeholders. QString::arg with two arguments substitutes in
    // one pass, so "%1" and "%2" inside Reason and Description stay literal instead of being
    // filled by each other.
    const QString Name = QStringLiteral("Odd %1 Cape");
    const QString Description = QStringLiteral("Its %1 story.");
    const QString Reason = QStringLiteral("Sold %1 out %2");
    sendOffers("Home",
               {{14, Name.toStdString(), Description.toStdString(), 50, 0, Reason.toStdString(), {}, {}}});
    QCoreApplication::processEvents();
    // The tooltip of the first visible row, whose text is the disabled-offer explanation with the
    // reason first and the description second.
    const QList<QQuickItem*> Tooltips = visibleItemsNamed(document(), QStringLiteral("offerRowTooltip"));
    ASSERT_FALSE(Tooltips.isEmpty());
    EXPECT_EQ(Tooltips.first()->property("text").toString().toStdString(),
              qtTrId("store_offer_disabled_tooltip").arg(Reason, Description).toStdString());
    clickOffer(0, true);
    EXPECT_EQ(item("detailsView")->property("text").toString().toStdString(),
              qtTrId("store_offer_disabled_description").arg(Reason, Description).toStdString());
    expectNoWarnings();
}

TEST_F(StoreDialogControllerTest, ThePlayersFirstClickOnAnOfferSelectsItAndReportsItOnce)
{
    // A real window is needed so that clickOffer's mouse events reach the table rows.
    ASSERT_TRUE(m_Environment.showWindow(ShopWindowWidth, ShopWindowHeight));
    openShop();
    sendOffers("Home", HomeOffers);
    QCoreApplication::processEvents();
    QQuickItem* pOffers = item("offersTable");
    ASSERT_NE(pOffers, nullptr);
    // No offer is chosen after offers arrive, so the offer buttons stay hidden.
    EXPECT_EQ(document()->property("selectedOffer").value<QObject*>(), nullptr);
    EXPECT_FALSE(item("offerButtons")->isVisible());

    // The first click chooses offer 11. The header switches to PRODUCT, and a price of 100 within
    // 1250 shows buy rather than get coins.
    clickOffer(0);
    auto* pSelected = document()->property("selectedOffer").value<QObject*>();
    ASSERT_NE(pSelected, nullptr);
    EXPECT_EQ(pSelected->property("offerID").toInt(), 11);
    EXPECT_EQ(item("mainHeader")->property("state").toString(), QStringLiteral("PRODUCT"));
    EXPECT_TRUE(item("buyButton")->isVisible());
    EXPECT_FALSE(item("offerGetCoinsButton")->isVisible());
    // Clicking the already chosen offer reports nothing new. Store events follow changes of
    // choice: 11, then 12, then back to 11.
    clickOffer(0);
    EXPECT_EQ(m_ViewedOffers, std::vector<std::uint32_t>{11});
    clickOffer(1);
    // More than the balance: coins to get instead of a buy button.
    EXPECT_FALSE(item("buyButton")->isVisible());
    EXPECT_TRUE(item("offerGetCoinsButton")->isVisible());
    clickOffer(0);
    EXPECT_EQ(m_ViewedOffers, (std::vector<std::uint32_t>{11, 12, 11}));

    // A disabled offer explains itself in the details and has neither button.
    clickOffer(2, true);
    EXPECT_EQ(item("mainContent")->property("state").toString(), QStringLiteral("PRODUCTDETAILS"));
    EXPECT_EQ(item("detailsView")->property("text").toString(),
              qtTrId("store_offer_disabled_description")
                  .arg(QStringLiteral("You have them already."), QStringLiteral("Old boots.")));
    EXPECT_FALSE(item("buyButton")->isVisible());
    EXPECT_FALSE(item("offerGetCoinsButton")->isVisible());
    // The details button switches the content back to the offer list.
    click(item("detailsButton"));
    EXPECT_EQ(item("mainContent")->property("state").toString(), QStringLiteral("PRODUCTS"));

    // New offers clear the choice, and the next click counts again.
    sendOffers("Home", HomeOffers);
    QCoreApplication::processEvents();
    EXPECT_EQ(document()->property("selectedOffer").value<QObject*>(), nullptr);
    clickOffer(0);
    EXPECT_NE(document()->property("selectedOffer").value<QObject*>(), nullptr);
    EXPECT_EQ(m_ViewedOffers, (std::vector<std::uint32_t>{11, 12, 11, 13, 11}));
    expectNoWarnings();
}

// The shop's keys: the dialog has them at opening and keeps them on Tab; Return does nothing there,
// opens the details of an offer once a click put the keys in the offer list, and Escape closes. The
// purchase question shown over the shop has the keys while it is open.
TEST_F(StoreDialogControllerTest, ReturnOpensAClickedOffersDetailsAndEscapeCloses)
{
    ASSERT_TRUE(m_Environment.showWindow(ShopWindowWidth, ShopWindowHeight));
    QQuickWindow* pWindow = m_Environment.window();
    openShop();
    sendOffers("Home", HomeOffers);
    QCoreApplication::processEvents();
    ASSERT_NE(document(), nullptr);
    // At opening the shop document holds the key focus, as reported by the keyHolder helper when
    // it does not.
    EXPECT_TRUE(test::holdsKeys(document())) << test::keyHolder(pWindow);
    // Return and Enter do not open details before a click, and Tab does not move focus out of the
    // document. The content stays on PRODUCTS each time.
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Enter})
    {
        test::pressKey(pWindow, Key);
        ASSERT_NE(document(), nullptr) << Key;
        EXPECT_EQ(item("mainContent")->property("state").toString(), QStringLiteral("PRODUCTS")) << Key;
        EXPECT_TRUE(test::holdsKeys(document())) << Key << ": " << test::keyHolder(pWindow);
    }
    // The purchase question over the shop takes the keys from the offer list and gives them back.
    clickOffer(0);
    click(item("buyButton"));
    QQuickItem* pConfirmation = m_Controller.purchaseConfirmation().dialogQuickItem();
    ASSERT_NE(pConfirmation, nullptr);
    EXPECT_TRUE(test::holdsKeys(pConfirmation)) << test::keyHolder(pWindow);
    test::pressKey(pWindow, Qt::Key_Escape);
    EXPECT_EQ(m_Controller.purchaseConfirmation().dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Purchases.empty());
    ASSERT_NE(document(), nullptr);
    // Focus goes back to the offer table, where the click had put it, not to the document root.
    EXPECT_TRUE(test::holdsKeys(item("offersTable"))) << test::keyHolder(pWindow);

    clickOffer(0);
    // With the table holding the keys, Return opens the clicked offer's details and focus moves to
    // the document. Escape then closes the whole shop.
    test::pressKey(pWindow, Qt::Key_Return);
    EXPECT_EQ(item("mainContent")->property("state").toString(), QStringLiteral("PRODUCTDETAILS"));
    EXPECT_TRUE(test::holdsKeys(document())) << test::keyHolder(pWindow);
    test::pressKey(pWindow, Qt::Key_Escape);
    EXPECT_EQ(document(), nullptr);
    expectNoWarnings();
}

TEST_F(StoreDialogControllerTest, BuyingAsksFirstUntilThePlayerSaysNotTo)
{
    openShop();
    sendOffers("Home", HomeOffers);
    // Options start out asking before each purchase, which the rest of this test relies on.
    ASSERT_TRUE(m_pOptions->generalOptions()->askBeforeBuyingStoreProducts());

    // An offer the storage does not hold cannot be confirmed: the player is told, nothing is bought.
    m_Controller.buyOffer(99);
    EXPECT_EQ(m_Controller.purchaseConfirmation().dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Purchases.empty());
    EXPECT_EQ(messageCaption(), qtTrId("store_purchase_failed"));
    m_Controller.messageDialog().closeDialog();

    m_Controller.buyOffer(11);
    ASSERT_NE(m_Controller.purchaseConfirmation().dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Controller.purchaseConfirmation().offerToPurchase()->property("name").toString(),
              QStringLiteral("Cheap Cape"));
    EXPECT_TRUE(m_Purchases.empty());
    // Cancelling buys nothing and keeps asking.
    m_Controller.purchaseConfirmation().closeRequested();
    EXPECT_TRUE(m_Purchases.empty());

    m_Controller.buyOffer(11);
    // Confirming with true sends the purchase and keeps asking. A processing message is shown
    // until the server answers.
    m_Controller.purchaseConfirmation().purchaseRequested(true);
    ASSERT_EQ(m_Purchases.size(), 1u);
    EXPECT_EQ(m_Purchases[0].offer_id(), 11u);
    EXPECT_EQ(messageCaption(), qtTrId("store_processing_order_caption"));
    EXPECT_TRUE(m_pOptions->generalOptions()->askBeforeBuyingStoreProducts());

    m_Controller.buyOffer(12);
    // Confirming with false sends offer 12 and turns the option off. The next buyOffer, for offer
    // 13, is sent at once without a question. That makes three purchases, the third with the
    // standard service type.
    m_Controller.purchaseConfirmation().purchaseRequested(false);
    EXPECT_FALSE(m_pOptions->generalOptions()->askBeforeBuyingStoreProducts());
    m_Controller.buyOffer(13);
    EXPECT_EQ(m_Controller.purchaseConfirmation().dialogQuickItem(), nullptr);
    ASSERT_EQ(m_Purchases.size(), 3u);
    EXPECT_EQ(m_Purchases[2].offer_id(), 13u);
    EXPECT_EQ(m_Purchases[2].service_type(), shop_pp::STORE_SERVICE_TYPE_STANDARD);

    // The server's success replaces the processing message with the success dialog.
    sendServerMessage(test::makeIngameShopSuccess(true, "  You bought the boots.\n", 1200, 500));
    EXPECT_EQ(m_Controller.messageDialog().dialogQuickItem(), nullptr);
    ASSERT_NE(m_Controller.purchaseSuccessDialog().dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Controller.purchaseSuccessDialog().message(), QStringLiteral("You bought the boots."));
    EXPECT_EQ(item("balanceText")->property("text").toString(), QStringLiteral("1,200 Coins"));
    expectNoWarnings();
}

TEST_F(StoreDialogControllerTest, EachServerAnswerShowsItsCaptionAndText)
{
    openShop();
    struct TCase
    {
        shop_pp::GameserverMessage message;
        const char* pCaptionId;
        QString text;
    };
    // The first success has false as its first argument, so it shows as a plain message with the
    // success caption rather than in the purchase success dialog. Each error type maps to its own
    // caption, and the text stays as the server sent it.
    const TCase Cases[] = {
        {test::makeIngameShopSuccess(false, "Sent.", 1000, 250), "store_success_caption",
         QStringLiteral("Sent.")},
        {test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_PURCHASE_0, "No coins."), "store_purchase_failed",
         QStringLiteral("No coins.")},
        {test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_TRANSFER, "<b>Nobody</b>"),
         "store_transfer_failed", QStringLiteral("<b>Nobody</b>")},
        {test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_TRANSACTION_HISTORY, "Later."),
         "store_history_error", QStringLiteral("Later.")},
        {test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_INFORMATION, "Note."), "store_information",
         QStringLiteral("Note.")},
    };
    for (const TCase& Case : Cases)
    {
        sendServerMessage(Case.message);
        QQuickItem* pMessage = m_Controller.messageDialog().dialogQuickItem();
        ASSERT_NE(pMessage, nullptr) << Case.pCaptionId;
        EXPECT_EQ(pMessage->property("caption").toString(), qtTrId(Case.pCaptionId));
        EXPECT_EQ(pMessage->property("message").toString(), Case.text);
        // Server text is never read as markup.
        EXPECT_FALSE(pMessage->property("useStyledText").toBool());
    }
    expectNoWarnings();
}

// A thousand purchases reported in what the client reads at once, and as many errors after them:
// each success would make a dialog of its own, yet none is made while they are handled, and once the
// loop turns one success dialog shows the last text, beneath one message with the last error, as
// one success and one error make them.
TEST_F(StoreDialogControllerTest, AThousandAnswersInOneReadShowTheLastSuccessAndTheLastError)
{
    openShop();
    const auto answers = [this](int Count)
    {
        for (int answer = 1; answer <= Count; ++answer)
        {
            handler()->handleIngameShopSuccessMessage(
                test::makeIngameShopSuccess(true, "Bought " + std::to_string(answer) + ".", 1000, 250)
                    .GetExtension(shop_pp::GameserverMessageIngameShopSuccess::extension));
        }
        for (int answer = 1; answer <= Count; ++answer)
        {
            handler()->handleIngameShopErrorMessage(
                test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_PURCHASE_0,
                                          "Failed " + std::to_string(answer) + ".")
                    .GetExtension(shop_pp::GameserverMessageIngameShopError::extension));
        }
    };
    // Counts child changes of the dialog parent, which is where dialogs are created and removed.
    QSignalSpy Changed(m_Environment.dialogParent(), &QQuickItem::childrenChanged);
    // One success and one error set the baseline: the number of child changes a single success
    // dialog and one message cause once the loop turns.
    answers(1);
    QCoreApplication::processEvents();
    const int OneOfEach = Changed.count();
    ASSERT_GT(OneOfEach, 0);
    m_Controller.messageDialog().closeDialog();
    m_Controller.purchaseSuccessDialog().closeDialog();
    // Closed dialogs are deleted later. Flushing the deferred deletes here keeps their removal out
    // of the counts that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Changed.clear();

    answers(1000);
    // A thousand of each create no dialog while they are handled.
    EXPECT_EQ(Changed.count(), 0);
    EXPECT_EQ(m_Controller.purchaseSuccessDialog().dialogQuickItem(), nullptr);
    QCoreApplication::processEvents();
    // After the loop turns, the number of changes matches one success and one error. The texts are
    // those of the last success and the last error, and the message dialog sits on top of the
    // dialog stack.
    EXPECT_EQ(Changed.count(), OneOfEach);
    ASSERT_NE(m_Controller.purchaseSuccessDialog().dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Controller.purchaseSuccessDialog().message(), QStringLiteral("Bought 1000."));
    EXPECT_EQ(messageText(), QStringLiteral("Failed 1000."));
    ASSERT_FALSE(m_DialogStack.stack()->dialogs().empty());
    EXPECT_EQ(m_DialogStack.stack()->dialogs().back(), &m_Controller.messageDialog());
    expectNoWarnings();
}

TEST_F(StoreDialogControllerTest, TheHistoryPagesThroughTheServersAnswersAndComesBackAfterAnError)
{
    // The history button and the page buttons are pressed with real clicks, so the window has to
    // be shown.
    ASSERT_TRUE(m_Environment.showWindow(ShopWindowWidth, ShopWindowHeight));
    openShop();
    QCoreApplication::processEvents();
    QQuickItem* pButton = item("transactionHistoryButton");
    click(pButton);
    // Opening the history sends the opening request, recorded as -1, with 14 entries per page. The
    // button stays disabled until the server answers.
    EXPECT_EQ(m_HistoryRequests, (std::vector<std::pair<qint64, std::uint32_t>>{{-1, 14}}));
    EXPECT_FALSE(pButton->isEnabled());
    EXPECT_EQ(item("mainHeader")->property("state").toString(), QStringLiteral("TRANSACTIONHISTORY"));

    // An error instead of a page gives the player the button back.
    sendServerMessage(test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_TRANSACTION_HISTORY, "Later."));
    // An error instead of a page enables the button again.
    EXPECT_TRUE(pButton->isEnabled());
    m_Controller.messageDialog().closeDialog();

    // Page 0 of 3 with three entries. The page text shows it one-based, as page 1 of 3, and the
    // previous button is hidden on the first page.
    sendServerMessage(test::makeTransactionHistory(0, 3,
                                                   {{1700000000, 0, 250, "Bought coins"},
                                                    {1700000100, 0, -100, "Cheap Cape"},
                                                    {1700000200, 1, 25, "Gift"}}));
    const auto* pPage = qobject_cast<store::TQmlStoreTransactionHistoryPage*>(m_Controller.transactionPage());
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->transactionEntries().size(), 3);
    QQuickItem* pNext = item("nextPageButton");
    EXPECT_FALSE(item("prevPageButton")->isVisible());
    EXPECT_EQ(item("pageNumberText")->property("text").toString(),
              qtTrId("store_tansaction_page").arg(1).arg(3));
    QCoreApplication::processEvents();
    const QList<QQuickItem*> Changes = visibleItemsNamed(document(), QStringLiteral("transactionChange"));
    QStringList States;
    for (const QQuickItem* pChange : Changes)
    {
        States.append(pChange->property("state").toString());
    }
    // Sorted because the test checks which states appear, not their row order: +250 and -100 of
    // type 0 and +25 of type 1 give these three.
    States.sort();
    EXPECT_EQ(States, (QStringList{QStringLiteral("GIFT_REFUND"), QStringLiteral("NEGATIVE"),
                                   QStringLiteral("POSITIVE")}));

    // A second click before the answer asks for one page only.
    click(pNext);
    // While a page request is pending the next button is disabled, so the second click sends
    // nothing. The only new request is for page 1.
    EXPECT_FALSE(pNext->isEnabled());
    QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
                      pNext->mapToScene(QPointF(pNext->width() / 2, pNext->height() / 2)).toPoint());
    EXPECT_EQ(m_HistoryRequests.size(), 2u);
    EXPECT_EQ(m_HistoryRequests.back(), (std::pair<qint64, std::uint32_t>{1, 14}));
    // Page 2 of 3 is the last page, so next is hidden and previous is shown.
    sendServerMessage(test::makeTransactionHistory(2, 3, {}));
    EXPECT_TRUE(item("prevPageButton")->isVisible());
    EXPECT_FALSE(pNext->isVisible());
    // The controller asks past the last page when told to; it never asks for a page before the first.
    m_Controller.nextTransactionPage();
    EXPECT_EQ(m_HistoryRequests.back(), (std::pair<qint64, std::uint32_t>{3, 14}));
    sendServerMessage(test::makeTransactionHistory(0, 1, {}));
    // On page 0 of 1, previous sends nothing, so the count stays at 3.
    m_Controller.previousTransactionPage();
    EXPECT_EQ(m_HistoryRequests.size(), 3u);
    expectNoWarnings();
}

TEST_F(StoreDialogControllerTest, ATransferNeedsOnePacketAndGoesOutOnlyInWholePacketsTheBalanceCovers)
{
    // The test session's login gave no packet size; the storage's is one coin until set.
    storage().setTradePacketSize(25);
    // 24 transferable coins are less than one packet of 25. A refusal message appears and no
    // transfer dialog opens.
    openShop(1000, 24);
    m_Controller.requestTransferCredits();
    EXPECT_EQ(messageCaption(), qtTrId("store_not_enough_coins_for_transfer_caption"));
    EXPECT_EQ(m_Controller.transferDialog().dialogQuickItem(), nullptr);
    m_Controller.messageDialog().closeDialog();

    // A success with 25 transferable allows exactly one packet. The dialog opens with 25 available
    // and a packet size of 25.
    sendServerMessage(test::makeIngameShopSuccess(false, "Got some.", 1000, 25));
    m_Controller.messageDialog().closeDialog();
    m_Controller.requestTransferCredits();
    ASSERT_NE(m_Controller.transferDialog().dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Controller.transferDialog().transferableCredits(), 25);
    EXPECT_EQ(m_Controller.transferDialog().creditPacketSize(), 25);

    sendServerMessage(test::makeIngameShopSuccess(false, "More.", 1000, 260));
    m_Controller.messageDialog().closeDialog();
    // Each refusal is shown to the player rather than dropped.
    for (const auto& [pName, Amount] : {std::pair("Helper", 0), std::pair("  ", 25), std::pair("Helper", 30),
                                        std::pair("Helper", 275), std::pair("Helper", -25)})
    {
        m_Controller.transferDialog().showDialog(260, 25);
        m_Controller.transferDialog().requestTransfer(QString::fromLatin1(pName), Amount);
        EXPECT_EQ(messageCaption(), qtTrId("store_transfer_failed")) << pName << " " << Amount;
        m_Controller.messageDialog().closeDialog();
    }
    EXPECT_TRUE(m_Transfers.empty());

    // A blank name keeps the document's give button off.
    m_Controller.transferDialog().showDialog(260, 25);
    QQuickItem* pTransfer = m_Controller.transferDialog().dialogQuickItem();
    ASSERT_NE(pTransfer, nullptr);
    QQuickItem* pName = pTransfer->findChild<QQuickItem*>(QStringLiteral("nameField"));
    QQuickItem* pOk = pTransfer->findChild<QQuickItem*>(QStringLiteral("okButton"));
    ASSERT_NE(pName, nullptr);
    ASSERT_NE(pOk, nullptr);
    // The give button is enabled only when the name holds something besides spaces; " Helper "
    // counts.
    for (const auto& [pText, Enabled] :
         {std::pair("", false), std::pair("   ", false), std::pair(" Helper ", true)})
    {
        pName->setProperty("text", QString::fromLatin1(pText));
        EXPECT_EQ(pOk->property("enabled").toBool(), Enabled) << '"' << pText << '"';
    }
    m_Controller.transferDialog().showDialog(260, 25);
    // 250 is ten whole packets of 25, within the 260 available, so it is sent and the dialog
    // closes.
    m_Controller.transferDialog().requestTransfer(QStringLiteral("Helper"), 250);
    EXPECT_EQ(m_Transfers, (std::vector<std::pair<std::string, std::uint32_t>>{{"Helper", 250}}));
    EXPECT_EQ(m_Controller.transferDialog().dialogQuickItem(), nullptr);
    expectNoWarnings();
}

// The name field takes whatever was typed or pasted; a character's name has no spaces around it.
TEST_F(StoreDialogControllerTest, ATransfersRecipientGoesOutWithoutTheSpacesAroundIt)
{
    storage().setTradePacketSize(25);
    openShop(1000, 260);
    // Tabs, newlines and spaces at either end are removed before sending. The space inside "Sir
    // Helper" is kept.
    for (const auto& [pTyped, pSent] :
         {std::pair(" Helper ", "Helper"), std::pair("\tSir Helper\n", "Sir Helper"),
          std::pair("Helper  ", "Helper")})
    {
        m_Transfers.clear();
        m_Controller.transferDialog().showDialog(260, 25);
        m_Controller.transferDialog().requestTransfer(QString::fromLatin1(pTyped), 25);
        EXPECT_EQ(m_Transfers, (std::vector<std::pair<std::string, std::uint32_t>>{{pSent, 25}}))
            << '"' << pTyped << '"';
    }
    expectNoWarnings();
}

TEST_F(StoreDialogControllerTest, AnOfferThatNeedsANameIsBoughtWithTheNameTheServerAskedFor)
{
    openShop();
    // The server asks for data for offer 44 with service type 1, which opens the
    // new-character-name dialog.
    sendServerMessage(test::makeRequestPurchaseData(44, 1));
    TGenericEnterTextDialogController& NameDialog = m_Controller.newCharacterNameDialog();
    ASSERT_NE(NameDialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(NameDialog.dialogQuickItem()->property("caption").toString(),
              qtTrId("enter_text_new_character_caption"));
    // The entered name goes out with offer 44 and service type 1, and the processing message is
    // shown.
    NameDialog.onOkClicked(QStringLiteral("Sir Newname"));
    ASSERT_EQ(m_Purchases.size(), 1u);
    EXPECT_EQ(m_Purchases[0].offer_id(), 44u);
    EXPECT_EQ(m_Purchases[0].service_type(), 1);
    EXPECT_EQ(m_Purchases[0].character_name(), "Sir Newname");
    EXPECT_EQ(messageCaption(), qtTrId("store_processing_order_caption"));
    expectNoWarnings();
}

TEST_F(StoreDialogControllerTest, ASessionChangeClosesEverythingAndWithoutOneOnlyGetCoinsActs)
{
    openShop();
    sendOffers("Home", HomeOffers);
    m_Controller.buyOffer(11);
    ASSERT_NE(m_Controller.purchaseConfirmation().dialogQuickItem(), nullptr);

    // Dropping the session closes the shop and the purchase question and clears the balance,
    // offers and main selection.
    m_Controller.connectToGameSession(nullptr);
    EXPECT_EQ(document(), nullptr);
    EXPECT_EQ(m_Controller.purchaseConfirmation().dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Controller.balance(), nullptr);
    EXPECT_TRUE(m_Controller.availableOffers().isEmpty());
    EXPECT_EQ(m_Controller.selectedMainCategoryIndex(), -1);

    // Without a session, choosing, buying, history, transfer and viewing send nothing and show no
    // message. Only get coins acts: it publishes the open-get-coins action.
    QSignalSpy published(&m_Controller, &TStoreDialogController::publishGameAction);
    m_Controller.selectMainCategory(0);
    m_Controller.buyOffer(11);
    m_Controller.openTransactionHistory();
    m_Controller.requestTransferCredits();
    m_Controller.viewOffer(11);
    EXPECT_TRUE(m_RequestedOffers.empty());
    EXPECT_TRUE(m_Purchases.empty());
    EXPECT_TRUE(m_HistoryRequests.empty());
    EXPECT_TRUE(m_ViewedOffers.empty());
    EXPECT_EQ(m_Controller.messageDialog().dialogQuickItem(), nullptr);
    m_Controller.openGetCoinsUrl();
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(published.at(0).at(0).value<std::shared_ptr<input::IGameAction>>()->getType(),
              input::GameActionOpenStoreGetCoinsUrl);

    // The next session's shop opens in a fresh document that knows nothing of the last one.
    m_Controller.connectToGameSession(m_Replay.session());
    openShop();
    EXPECT_EQ(m_Controller.selectedCategory(), nullptr);
    EXPECT_TRUE(m_Controller.availableOffers().isEmpty());
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
