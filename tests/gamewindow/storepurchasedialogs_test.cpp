// The shop's three small dialogs in their real compiled documents: purchase confirmation, coin
// transfer and purchase success, each opened, answered by its controls and keys, and closed.
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/storepurchaseconfirmationdialogcontroller.h"
#include "gamewindow/storepurchasesuccessdialogcontroller.h"
#include "gamewindow/transfercreditsdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "shared/downloadpool.h"
#include "shared/networkaccessmanagerwrapper.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "store/dynamicallyloadedimagemanager.h"
#include "store/qmlstoreoffer.h"
#include "store/storerecords.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtNetwork/QNetworkAccessManager>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <string>

namespace quelm::gamewindow
{
namespace
{

// Builds a buyable offer that differs only in id and name; the fixed price, the highlight state 2
// (which the first test expects to show the sale label) and canBeBought are shared by every offer
// the tests show.
store::TStoreOffer purchaseOffer(store::TOfferID Id, const QString& Name)
{
    store::TStoreOffer Offer;
    Offer.offerID = Id;
    Offer.name = Name;
    Offer.price = 250;
    Offer.highlightState = 2;
    Offer.canBeBought = true;
    return Offer;
}

// Each test gets a fresh fixture, so every document, window and dialog stack below is built anew
// and nothing carries over between tests.
class StorePurchaseDialogsTest : public ::testing::Test
{
protected:
    StorePurchaseDialogsTest()
    {
        // The image providers are registered on the engine before any dialog document is created,
        // so the documents loaded later in each test can use them.
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        // The success dialog test relies on this 800 x 600 size when it checks that the header
        // picture fits above the centred dialog.
        EXPECT_TRUE(m_Environment.showWindow(800, 600));
    }

    // findChild searches all descendants by objectName, not only direct children; a null document
    // gives null, so a test whose dialog is closed fails on its ASSERT_NE instead of dereferencing
    // nothing.
    static QQuickItem* child(QQuickItem* pDocument, const char* pName)
    {
        return pDocument == nullptr ? nullptr : pDocument->findChild<QQuickItem*>(QString::fromLatin1(pName));
    }
    // The click goes to the window, so it reaches whichever item holds active focus; the focus
    // tests depend on this to show where keys really land.
    void pressKey(Qt::Key Key) { QTest::keyClick(m_Environment.window(), Key); }
    void click(QQuickItem* pItem)
    {
        // In a void helper, a failed ASSERT leaves only this helper, not the calling test, so the
        // test goes on and reports its own later failures.
        ASSERT_NE(pItem, nullptr);
        // QTest clicks take window coordinates, so the item's own centre is mapped to the scene; a
        // 100 x 40 button clicks at its local point (50, 20) wherever it is placed.
        const QPointF Centre = pItem->mapToScene(QPointF(pItem->width() / 2, pItem->height() / 2));
        QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, Centre.toPoint());
    }
    // The manager the confirmation draws its offer's picture with.
    static std::shared_ptr<store::TDynamicallyLoadedImageManager> makeImageManager()
    {
        // Every test gets its own download pool, network manager and decompressor, so image loads
        // from one test cannot reach another.
        return std::make_shared<store::TDynamicallyLoadedImageManager>(
            std::make_shared<::shared::TDownloadPool>(
                1, std::make_shared<::shared::QNetworkAccessManagerWrapper>(
                       std::make_shared<QNetworkAccessManager>())),
            std::make_shared<sprites::TSpritesheetDecompressorSynchronous>());
    }
    void expectNoWarnings() const
    {
        // The warnings are gathered over the whole test and joined one per line into the failure
        // message; each test calls this last, so it covers every step before it.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TInstalledDialogStack m_DialogStack;
};

TEST_F(StorePurchaseDialogsTest, TheConfirmationShowsTheLastOfferAndReportsTheAskAgainChoice)
{
    auto pImages = makeImageManager();
    TStorePurchaseConfirmationDialogController Dialog(pImages, m_Environment.engine(),
                                                      m_Environment.dialogParent());
    QSignalSpy confirmed(&Dialog, &TStorePurchaseConfirmationDialogController::confirmPurchase);

    // Two offers are shown back to back to check that the second replaces the first rather than
    // stacking a second dialog.
    Dialog.showDialog(purchaseOffer(7, QStringLiteral("First")));
    // The name carries markup so the check below can confirm that it is shown as plain text.
    Dialog.showDialog(purchaseOffer(8, QStringLiteral("<i>Second</i>")));
    QQuickItem* pDocument = Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->property("dynamicallyLoadedImageManager").value<QObject*>(), pImages.get());
    // Queued events are processed before the dialog stack is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_DialogStack.stack()->dialogs().size(), 1u);
    QQuickItem* pName = child(pDocument, "offerName");
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->property("text").toString(), QStringLiteral("<i>Second</i>"));
    EXPECT_EQ(pName->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    EXPECT_EQ(child(pDocument, "offerHighlight")->property("text").toString(),
              qtTrId("store_offer_state_sale"));
    EXPECT_EQ(child(pDocument, "offerDisplay")->height(), 80);
    EXPECT_EQ(child(pDocument, "offerImage")->parentItem()->width(), 80);

    // Return buys and keeps asking.
    pressKey(Qt::Key_Return);
    ASSERT_EQ(confirmed.count(), 1);
    // confirmPurchase carries the offer id first and the ask-again choice second.
    EXPECT_EQ(confirmed.at(0).at(0).value<store::TOfferID>(), 8);
    // The box was left unchecked, so the purchase reports that it should keep asking.
    EXPECT_TRUE(confirmed.at(0).at(1).toBool());
    EXPECT_EQ(Dialog.dialogQuickItem(), nullptr);

    // Escape neither buys nor changes anything; a checked box asks no more.
    Dialog.showDialog(purchaseOffer(9, QStringLiteral("Third")));
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(Dialog.dialogQuickItem(), nullptr);
    Dialog.showDialog(purchaseOffer(9, QStringLiteral("Third")));
    // The box is checked through its property, not by a click, so only the reported choice is
    // tested here; the next test clicks it.
    child(Dialog.dialogQuickItem(), "dontAskAgainCheckbox")->setProperty("checked", true);
    click(child(Dialog.dialogQuickItem(), "buyButton"));
    ASSERT_EQ(confirmed.count(), 2);
    EXPECT_EQ(confirmed.at(1).at(0).value<store::TOfferID>(), 9);
    EXPECT_FALSE(confirmed.at(1).at(1).toBool());
    expectNoWarnings();
}

// Where the keys are in the two questions of the shop: the confirmation holds them itself, also
// after Tab and a click on its box, and keypad Enter buys; the transfer's name field holds them,
// keeps them on Tab, and keypad Enter sends the typed name.
TEST_F(StorePurchaseDialogsTest, TheConfirmationAndTheTransferHaveTheKeysAsTheyShow)
{
    QQuickWindow* pWindow = m_Environment.window();
    auto pImages = makeImageManager();
    TStorePurchaseConfirmationDialogController Confirmation(pImages, m_Environment.engine(),
                                                            m_Environment.dialogParent());
    QSignalSpy confirmed(&Confirmation, &TStorePurchaseConfirmationDialogController::confirmPurchase);
    Confirmation.showDialog(purchaseOffer(7, QStringLiteral("First")));
    QCoreApplication::processEvents();
    QQuickItem* pDocument = Confirmation.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_TRUE(test::holdsKeys(pDocument)) << test::keyHolder(pWindow);
    // Tab and a click on the box must not take the keys away from the document; otherwise keypad
    // Enter below would not reach it.
    test::pressKey(pWindow, Qt::Key_Tab);
    click(child(pDocument, "dontAskAgainCheckbox"));
    EXPECT_TRUE(test::holdsKeys(pDocument)) << test::keyHolder(pWindow);
    test::pressKey(pWindow, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(confirmed.count(), 1);
    // Clicking the box checked it, so this purchase reports that it should ask no more.
    EXPECT_FALSE(confirmed.at(0).at(1).toBool());
    EXPECT_EQ(Confirmation.dialogQuickItem(), nullptr);

    TTransferCreditsDialogController Transfer(m_Environment.engine(), m_Environment.dialogParent());
    QSignalSpy requested(&Transfer, &TTransferCreditsDialogController::transferRequested);
    Transfer.showDialog(100, 25);
    QQuickItem* pName = child(Transfer.dialogQuickItem(), "nameField");
    ASSERT_NE(pName, nullptr);
    EXPECT_TRUE(test::holdsKeys(pName)) << test::keyHolder(pWindow);
    // The tab between the letters neither moves focus nor enters the name, which is why the name
    // sent below is exactly "Bob".
    test::typeText(pWindow, QStringLiteral("Bo\tb"));
    EXPECT_TRUE(test::holdsKeys(pName)) << test::keyHolder(pWindow);
    test::pressKey(pWindow, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toString(), QStringLiteral("Bob"));
    EXPECT_EQ(Transfer.dialogQuickItem(), nullptr);
    expectNoWarnings();
}

TEST_F(StorePurchaseDialogsTest, TheTransferSliderRunsInWholePacketsUpToTheTransferableCoins)
{
    TTransferCreditsDialogController Dialog(m_Environment.engine(), m_Environment.dialogParent());
    struct TCase
    {
        // Each case gives the two arguments of showDialog and the slider's expected enabled state,
        // range and starting value.
        qint32 transferable;
        qint32 packetSize;
        bool enabled;
        double minimum;
        double maximum;
    };
    // With 260 coins in packets of 25, the maximum is 250: 260 / 25 = 10.4, so only 10 whole
    // packets fit.
    const TCase Cases[] = {
        {250, 25, true, 25, 250},
        {260, 25, true, 25, 250},
        // No packet size: nothing to choose, and no division by it.
        {260, 0, false, 0, 0},
    };
    for (const TCase& Case : Cases)
    {
        Dialog.showDialog(Case.transferable, Case.packetSize);
        QQuickItem* pSlider = child(Dialog.dialogQuickItem(), "amountSlider");
        ASSERT_NE(pSlider, nullptr);
        EXPECT_EQ(pSlider->isEnabled(), Case.enabled) << Case.transferable << "/" << Case.packetSize;
        EXPECT_EQ(pSlider->property("minimumValue").toDouble(), Case.minimum);
        EXPECT_EQ(pSlider->property("maximumValue").toDouble(), Case.maximum);
        // The slider starts at its minimum, one packet, or at 0 when there is no packet size.
        EXPECT_EQ(pSlider->property("value").toDouble(), Case.minimum);
        // Amounts below a thousand show no group separator, so the raw number is the expected
        // text.
        EXPECT_EQ(child(Dialog.dialogQuickItem(), "giftableAmountText")->property("text").toString(),
                  qtTrId("store_giftable_amount").arg(QString::number(Case.transferable)));
    }
    // With the last case still shown and no name typed, OK stays disabled.
    EXPECT_FALSE(child(Dialog.dialogQuickItem(), "okButton")->isEnabled());
    expectNoWarnings();
}

TEST_F(StorePurchaseDialogsTest, TheTransferGoesOutWithANameAndTheChosenAmount)
{
    TTransferCreditsDialogController Dialog(m_Environment.engine(), m_Environment.dialogParent());
    QSignalSpy requested(&Dialog, &TTransferCreditsDialogController::transferRequested);
    Dialog.showDialog(12500, 25);
    QQuickItem* pDocument = Dialog.dialogQuickItem();
    QQuickItem* pOk = child(pDocument, "okButton");
    ASSERT_NE(pOk, nullptr);
    // A fresh dialog has no name yet, so OK starts disabled.
    EXPECT_FALSE(pOk->isEnabled());
    // Return without a name does nothing.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(requested.count(), 0);
    EXPECT_NE(Dialog.dialogQuickItem(), nullptr);

    // Each character of this 41-character string is typed one key at a time into the focused name
    // field.
    for (const char Key : std::string("Helper of the test world with a long name"))
    {
        QTest::keyClick(m_Environment.window(), Key);
    }
    // The field keeps 29 characters, so the typing stops inside "Helper of the test world with",
    // the name expected in the request below.
    EXPECT_EQ(child(pDocument, "nameField")->property("text").toString().size(), 29);
    EXPECT_TRUE(pOk->isEnabled());
    // 75 is three packets of 25, within the 25 to 12500 range this dialog was opened with.
    child(pDocument, "amountSlider")->setProperty("value", 75);
    EXPECT_EQ(child(pDocument, "giftAmountText")->property("text").toString(),
              qtTrId("store_gift_amount").arg(QStringLiteral("75")));
    EXPECT_EQ(child(pDocument, "giftableAmountText")->property("text").toString(),
              qtTrId("store_giftable_amount").arg(QStringLiteral("12,500")));
    pressKey(Qt::Key_Return);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toString(), QStringLiteral("Helper of the test world with"));
    // transferRequested carries the name first and the chosen amount second.
    EXPECT_EQ(requested.at(0).at(1).toInt(), 75);
    EXPECT_EQ(Dialog.dialogQuickItem(), nullptr);

    Dialog.showDialog(100, 25);
    // Escape closes the dialog without a request, so the count stays at one.
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(requested.count(), 1);

    EXPECT_EQ(Dialog.formatCreditNumber(12500), QStringLiteral("12,500"));
    EXPECT_EQ(Dialog.formatCreditNumber(0), QStringLiteral("0"));
    // A negative amount keeps its sign in front of the grouped digits.
    EXPECT_EQ(Dialog.formatCreditNumber(-1500), QStringLiteral("-1,500"));
    expectNoWarnings();
}

TEST_F(StorePurchaseDialogsTest, TheSuccessDialogShowsTheTextAndPlaysItsConfirmation)
{
    TStorePurchaseSuccessDialogController Dialog(m_Environment.engine(), m_Environment.dialogParent());
    Dialog.showDialog(QStringLiteral("<b>Thank you</b>"));
    QQuickItem* pDocument = Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(child(pDocument, "messageArea")->property("text").toString(),
              QStringLiteral("<b>Thank you</b>"));
    // The header picture sits on the dialog's top edge, its lowest 2 pixels over the frame, centred.
    QQuickItem* pHeader = child(pDocument, "dragonHeader");
    ASSERT_NE(pHeader, nullptr);
    // The header picture has no height until its image has loaded, so its position is measured
    // only after that.
    ASSERT_TRUE(test::waitUntil([pHeader] { return pHeader->height() > 0; }));
    const QRectF HeaderArea = pHeader->mapRectToItem(pDocument, QRectF(QPointF(0, 0), pHeader->size()));
    // The header's rectangle is taken in the document's coordinates, so a bottom of 2 means its
    // lowest 2 pixels lie over the document's top edge.
    EXPECT_EQ(HeaderArea.bottom(), 2);
    EXPECT_EQ(HeaderArea.center().x(), pDocument->width() / 2);
    // Above an 800 x 600 window's centred dialog there is room for all of it.
    EXPECT_GE(pHeader->mapRectToScene(QRectF(QPointF(0, 0), pHeader->size())).top(), 0);
    // The animated face is the whole of the confirm button.
    QQuickItem* pButton = child(pDocument, "confirmButton");
    ASSERT_NE(pButton, nullptr);
    // The button shows no text of its own, and none of its descendants show any either; the
    // animation is its whole face.
    EXPECT_EQ(pButton->property("text").toString(), QString());
    EXPECT_EQ(test::shownTexts(pButton).all.join(QString()), QString());

    // Return starts the pressed animation instead of closing at once.
    pressKey(Qt::Key_Return);
    // Once the press animation is running, the button is no longer idle, and the dialog stays open
    // until the animation is done.
    EXPECT_FALSE(child(pDocument, "confirmButton")->property("idleState").toBool());
    EXPECT_TRUE(child(pDocument, "pressedAnimation")->isVisible());
    EXPECT_NE(Dialog.dialogQuickItem(), nullptr);
    // Escape closes at once, also while it plays.
    pressKey(Qt::Key_Escape);
    // Escape closes the dialog even while the press animation is playing.
    EXPECT_EQ(Dialog.dialogQuickItem(), nullptr);
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
