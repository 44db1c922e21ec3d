// The shop drawn in a real window: categories in their highlight colours, the offer header with a
// picture the image service delivered, the coin history, and the purchase and transfer dialogs;
// each step is grabbed as a picture and no QML warning may appear.
#include "config/clientoptions.h"
#include "enteredworldreplay.h"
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
#include "store/storeprotocolmessagehandler.h"
#include "store/storestorage.h"
#include "support/facemeasures.h"
#include "support/storemessages.h"
#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <gtest/gtest.h>

#include <functional>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <cstdlib>

namespace
{

using namespace quelm;
namespace store_gui_pp = protobuf::protocol;

const QColor PictureBlue(0x20, 0x40, 0xe0);
const QColor HighlightGold(0xf7, 0xaf, 0x48);
const QColor SelectedRowGrey(0x58, 0x58, 0x58);
// The coins a transaction gained and those it spent.
const QColor StoreGreen(0x5f, 0xd9, 0x4a);
const QColor StoreRed(0xff, 0x8c, 0x8c);

QString storeArtifactPath(const QString& Name)
{
    return test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR), Name);
}

QByteArray storePicture(const QColor& Colour)
{
    QImage Image(64, 64, QImage::Format_ARGB32);
    Image.fill(Colour);
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "PNG");
    return Bytes;
}

// The item below the root that shows the text.
const QQuickItem* shownText(const QQuickItem* pRoot, const QString& Text)
{
    for (const QQuickItem* pChild : pRoot->childItems())
    {
        if (pChild->isVisible() && pChild->property("text").toString() == Text)
        {
            return pChild;
        }
        if (const QQuickItem* pFound = shownText(pChild, Text))
        {
            return pFound;
        }
    }
    return nullptr;
}

// Pixels within the item's rectangle of the picture that the test counts.
int countItemPixels(const QImage& Picture, const QQuickItem* pItem, const std::function<bool(QRgb)>& Counts)
{
    const QRect Area = pItem->mapRectToScene(QRectF(0, 0, pItem->width(), pItem->height()))
                           .toAlignedRect()
                           .intersected(Picture.rect());
    int Count = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
    {
        for (int X = Area.left(); X <= Area.right(); ++X)
        {
            Count += Counts(Picture.pixel(X, Y)) ? 1 : 0;
        }
    }
    return Count;
}

// Pixels near the colour within the item's rectangle of the picture.
int countStoreColour(const QImage& Picture, const QQuickItem* pItem, const QColor& Colour)
{
    return countItemPixels(Picture, pItem,
                           [&Colour](QRgb Rgb)
                           {
                               const QColor Pixel(Rgb);
                               return std::abs(Pixel.red() - Colour.red()) < 24 &&
                                      std::abs(Pixel.green() - Colour.green()) < 24 &&
                                      std::abs(Pixel.blue() - Colour.blue()) < 24;
                           });
}

class StoreDialogDrawingTest : public ::testing::Test
{
protected:
    StoreDialogDrawingTest()
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        m_Images.setResponse("/shop/64/home",
                             test::TScriptedHttpResponse::bytes(storePicture(PictureBlue), "image/png"));
        m_Images.setResponse("/shop/64/cape",
                             test::TScriptedHttpResponse::bytes(storePicture(PictureBlue), "image/png"));
        m_pImageManager->setImageBaseUrl(m_Images.url(QStringLiteral("/shop")));
        m_Controller.connectToGameSession(m_Replay.session());
        m_Replay.session()->getStoreStorage()->setTradePacketSize(25);
        m_Exposed = m_Environment.showWindow(800, 600);
    }
    ~StoreDialogDrawingTest() override { m_Controller.connectToGameSession(nullptr); }

    void SetUp() override { ASSERT_TRUE(m_Exposed); }
    void TearDown() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    store::TStoreProtocolMessageHandler& handler() const
    {
        return *m_Replay.session()->getStoreProtocolMessageHandler();
    }
    QQuickItem* item(const char* pName) const
    {
        QQuickItem* pDocument = m_Controller.dialogQuickItem();
        return pDocument == nullptr ? nullptr : pDocument->findChild<QQuickItem*>(QString::fromLatin1(pName));
    }

    void openShopWithOffers()
    {
        handler().handleIngameShopMessage(
            test::makeIngameShop(1250, 500,
                                 {{"Home", "The newest offers.", "", 1, {"home"}},
                                  {"Outfits", "Clothes.", "", 0, {}},
                                  {"Extras", "Services.", "", 2, {}}})
                .GetExtension(store_gui_pp::GameserverMessageIngameShop::extension));
        handler().handleIngameShopOffersMessage(
            test::makeIngameShopOffers("Home", {{11, "Warm Cape", "A cape.", 100, 1, "", {"cape"}, {}},
                                                {12, "Golden Armour", "Shiny.", 2000, 0, "", {}, {}},
                                                {13, "Old Boots", "Worn.", 50, 0, "Owned already.", {}, {}}})
                .GetExtension(store_gui_pp::GameserverMessageIngameShopOffers::extension));
    }

    // Two drawn frames of the state just set, saved under the name.
    QImage grab(const QString& Name)
    {
        int Frames = 0;
        const auto Connection =
            QObject::connect(m_Environment.window(), &QQuickWindow::frameSwapped, [&Frames] { ++Frames; });
        for (const int Wanted : {1, 2})
        {
            m_Environment.window()->update();
            test::waitUntil([&Frames, Wanted] { return Frames >= Wanted; });
        }
        QObject::disconnect(Connection);
        const QImage Picture = m_Environment.window()->grabWindow();
        EXPECT_TRUE(Picture.save(storeArtifactPath(Name))) << Name.toStdString();
        return Picture;
    }

    void clickAt(const QQuickItem* pItem, const QPointF& At)
    {
        QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
                          pItem->mapToScene(At).toPoint());
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    test::TTestHttpServer m_Images;
    std::shared_ptr<store::TDynamicallyLoadedImageManager> m_pImageManager =
        std::make_shared<store::TDynamicallyLoadedImageManager>(
            std::make_shared<::shared::TDownloadPool>(
                2, std::make_shared<::shared::QNetworkAccessManagerWrapper>(
                       std::make_shared<QNetworkAccessManager>())),
            std::make_shared<sprites::TSpritesheetDecompressorSynchronous>());
    gamewindow::TStoreDialogController m_Controller{m_pImageManager, m_Environment.makeClientOptions(),
                                                    m_Environment.engine(), m_Environment.dialogParent()};
    bool m_Exposed = false;
};

TEST_F(StoreDialogDrawingTest, DrawsCategoriesOffersAndTheDeliveredPictures)
{
    openShopWithOffers();
    QQuickItem* pHeader = item("categoryHeader");
    ASSERT_NE(pHeader, nullptr);
    // The category picture arrives from the image service.
    QImage Picture;
    EXPECT_TRUE(test::waitUntil(
        [&]
        {
            Picture = grab(QStringLiteral("store-categories"));
            return countStoreColour(Picture, pHeader, PictureBlue) > 1000;
        }));
    QQuickItem* pCategories = item("mainCategories");
    ASSERT_NE(pCategories, nullptr);
    // "Home" (new) and "Extras" (sale) are drawn in the highlight colour, the selected row on grey.
    EXPECT_GT(countStoreColour(Picture, pCategories, HighlightGold), 10);
    EXPECT_GT(countStoreColour(Picture, pCategories, SelectedRowGrey), 500);
    // The dialog fits the window.
    const QRectF Dialog = m_Controller.dialogQuickItem()->mapRectToScene(
        QRectF(0, 0, m_Controller.dialogQuickItem()->width(), m_Controller.dialogQuickItem()->height()));
    EXPECT_TRUE(QRectF(0, 0, 800, 600).contains(Dialog));

    // The picture is shown again after a dialog covered the shop.
    m_Controller.buyOffer(11);
    m_Controller.purchaseConfirmation().closeRequested();
    EXPECT_TRUE(test::waitUntil(
        [&]
        {
            Picture = grab(QStringLiteral("store-categories-again"));
            return countStoreColour(Picture, pHeader, PictureBlue) > 1000;
        }));

    QQuickItem* pOffers = item("offersTable");
    ASSERT_NE(pOffers, nullptr);
    clickAt(pOffers, QPointF(pOffers->width() / 2, 10));
    QQuickItem* pOfferHeader = item("offerHeader");
    ASSERT_NE(pOfferHeader, nullptr);
    ASSERT_TRUE(pOfferHeader->isVisible());
    EXPECT_TRUE(test::waitUntil(
        [&]
        {
            Picture = grab(QStringLiteral("store-offer"));
            return countStoreColour(Picture, pOfferHeader, PictureBlue) > 1000;
        }));
    EXPECT_GT(countStoreColour(Picture, pOffers, SelectedRowGrey), 500);
    EXPECT_TRUE(item("buyButton")->isVisible());
    // Every text reads: "New" on the chosen offer's row, the offer the player already owns.
    EXPECT_EQ(test::textsReadingBelow(Picture, m_Controller.dialogQuickItem(), 4.5), "");

    clickAt(item("transactionHistoryButton"), QPointF(10, 10));
    handler().handleTransactionHistoryMessage(
        test::makeTransactionHistory(0, 2,
                                     {{1700000000, 0, 250, "Coins bought"},
                                      {1700000100, 0, -100, "Warm Cape"},
                                      {1700000200, 2, 100, "Refund"}})
            .GetExtension(store_gui_pp::GameserverMessageTransactionHistory::extension));
    QQuickItem* pHistory = item("historyTable");
    ASSERT_NE(pHistory, nullptr);
    ASSERT_TRUE(pHistory->isVisible());
    Picture = grab(QStringLiteral("store-history"));
    EXPECT_GT(countStoreColour(Picture, pHistory, StoreGreen), 5);
    EXPECT_GT(countStoreColour(Picture, pHistory, StoreRed), 5);
    EXPECT_GT(countStoreColour(Picture, pHistory, HighlightGold), 5);
    // The coins gained in green and spent in red read on the table's rows.
    EXPECT_EQ(test::textsReadingBelow(Picture, m_Controller.dialogQuickItem(), 4.5), "");
}

// A chosen category shown in a highlight colour (sale, new) reads on its row as a chosen offer
// does; the sub-categories draw their rows alike.
TEST_F(StoreDialogDrawingTest, AChosenHighlightedCategoryReadsOnItsRow)
{
    openShopWithOffers();
    QQuickItem* pCategories = item("mainCategories");
    ASSERT_NE(pCategories, nullptr);
    for (const QString Category : {QStringLiteral("Extras"), QStringLiteral("Home")})
    {
        const auto row = [&] { return shownText(pCategories, Category); };
        ASSERT_NE(row(), nullptr) << Category.toStdString();
        // The shop takes the choice once the server sends the category's offers; the list is made
        // anew then, so the row is looked up again and clicked until it shows chosen.
        QImage Picture;
        EXPECT_TRUE(test::waitUntil(
            [&]
            {
                clickAt(row(), QPointF(row()->width() / 2, row()->height() / 2));
                handler().handleIngameShopOffersMessage(
                    test::makeIngameShopOffers(Category.toStdString(),
                                               {{21, "Cape", "A cape.", 100, 0, "", {}, {}}})
                        .GetExtension(store_gui_pp::GameserverMessageIngameShopOffers::extension));
                Picture = grab(QStringLiteral("store-chosen-category-") + Category);
                return countStoreColour(Picture, row(), SelectedRowGrey) > 100;
            }))
            << Category.toStdString();
        EXPECT_EQ(test::textsReadingBelow(Picture, pCategories, 4.5), "") << Category.toStdString();
    }
}

// The history's page buttons, where the page's layout puts them (the next one a pixel short of the
// right edge and half as wide again as a default button, so its edges fall within a pixel): their
// faces show one even colour between the skin's one-pixel rims, without the seams of tiles meeting
// within a pixel, under either renderer.
TEST_F(StoreDialogDrawingTest, DrawsTheHistoryPageButtonsWithoutSeams)
{
    openShopWithOffers();
    clickAt(item("transactionHistoryButton"), QPointF(10, 10));
    handler().handleTransactionHistoryMessage(
        test::makeTransactionHistory(1, 3, {{1700000000, 0, 250, "Coins bought"}})
            .GetExtension(store_gui_pp::GameserverMessageTransactionHistory::extension));
    const QImage Picture = grab(QStringLiteral("store-history-page-buttons"));
    for (const char* pName : {"prevPageButton", "nextPageButton"})
    {
        SCOPED_TRACE(pName);
        QQuickItem* pButton = item(pName);
        ASSERT_NE(pButton, nullptr);
        ASSERT_TRUE(pButton->isVisible());
        // Wider than the skin's picture, so its middle is drawn more than once across.
        ASSERT_GT(pButton->width(), 40);
        EXPECT_EQ(test::faceSeamPixels(
                      Picture, pButton->mapRectToScene(QRectF(0, 0, pButton->width(), pButton->height()))),
                  0);
    }
}

TEST_F(StoreDialogDrawingTest, DrawsThePurchaseAndTransferDialogsOverTheShop)
{
    openShopWithOffers();
    m_Controller.buyOffer(11);
    QQuickItem* pConfirmation = m_Controller.purchaseConfirmation().dialogQuickItem();
    ASSERT_NE(pConfirmation, nullptr);
    QImage Picture;
    EXPECT_TRUE(test::waitUntil(
        [&]
        {
            Picture = grab(QStringLiteral("store-confirmation"));
            return countStoreColour(Picture, pConfirmation, PictureBlue) > 1000;
        }));
    m_Controller.purchaseConfirmation().closeRequested();

    m_Controller.requestTransferCredits();
    QQuickItem* pTransfer = m_Controller.transferDialog().dialogQuickItem();
    ASSERT_NE(pTransfer, nullptr);
    grab(QStringLiteral("store-transfer"));
    EXPECT_TRUE(
        QRectF(0, 0, 800, 600)
            .contains(pTransfer->mapRectToScene(QRectF(0, 0, pTransfer->width(), pTransfer->height()))));
    m_Controller.transferDialog().requestCancel();

    handler().handleIngameShopSuccessMessage(
        test::makeIngameShopSuccess(true, "You bought the cape.", 1150, 500)
            .GetExtension(store_gui_pp::GameserverMessageIngameShopSuccess::extension));
    // Shown once the messages of the turn are handled.
    QCoreApplication::processEvents();
    QQuickItem* pSuccess = m_Controller.purchaseSuccessDialog().dialogQuickItem();
    ASSERT_NE(pSuccess, nullptr);
    QQuickItem* pHeader = pSuccess->findChild<QQuickItem*>(QStringLiteral("dragonHeader"));
    ASSERT_NE(pHeader, nullptr);
    // Drawn once its first frame has come: its pixels differ from the window around the dialog.
    const auto drawnHeaderPixels = [&]
    {
        const QRgb Background = Picture.pixel(5, 5);
        return countItemPixels(Picture, pHeader, [Background](QRgb Pixel) { return Pixel != Background; });
    };
    EXPECT_TRUE(test::waitUntil(
        [&]
        {
            Picture = grab(QStringLiteral("store-success"));
            return drawnHeaderPixels() > 500;
        }));
    // The header picture stands on the dialog's top edge with its lowest 2 pixels over the frame, all
    // of it inside the 800 x 600 window, and the dialog's caption and message still read beneath it.
    const QRectF Dialog = pSuccess->mapRectToScene(QRectF(0, 0, pSuccess->width(), pSuccess->height()));
    const QRectF Header = pHeader->mapRectToScene(QRectF(0, 0, pHeader->width(), pHeader->height()));
    EXPECT_EQ(Header.bottom(), Dialog.top() + 2);
    EXPECT_EQ(Header.center().x(), Dialog.center().x());
    EXPECT_TRUE(QRectF(0, 0, 800, 600).contains(Header));
    EXPECT_EQ(test::textsReadingBelow(Picture, pSuccess, 4.5), "");
}

// The server's error over the shop, however long: the message box keeps the text in its bounded
// view and its Ok inside the window, where a click closes it.
TEST_F(StoreDialogDrawingTest, AServerErrorOfAnyLengthKeepsItsOkInsideTheWindow)
{
    openShopWithOffers();
    std::string Error;
    while (Error.size() < 60000)
    {
        Error += "The purchase failed. ";
    }
    handler().handleIngameShopErrorMessage(
        test::makeIngameShopError(store_gui_pp::SHOP_ERROR_TYPE_PURCHASE_0, Error)
            .GetExtension(store_gui_pp::GameserverMessageIngameShopError::extension));
    QCoreApplication::processEvents();
    QQuickItem* pError = m_Controller.messageDialog().dialogQuickItem();
    ASSERT_NE(pError, nullptr);
    grab(QStringLiteral("store-error"));
    const QRectF Dialog = pError->mapRectToScene(QRectF(0, 0, pError->width(), pError->height()));
    EXPECT_TRUE(QRectF(0, 0, 800, 600).contains(Dialog));
    QQuickItem* pOk = test::textItemBelow(pError, qtTrId("ok"));
    ASSERT_NE(pOk, nullptr);
    EXPECT_TRUE(Dialog.contains(pOk->mapRectToScene(QRectF(0, 0, pOk->width(), pOk->height()))));
    clickAt(pOk, QPointF(pOk->width() / 2, pOk->height() / 2));
    EXPECT_EQ(m_Controller.messageDialog().dialogQuickItem(), nullptr);
}

} // namespace
