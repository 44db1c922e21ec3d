/*
 * Tests the lens help popup: where placeLenshelp puts it beside a target, and how TLenshelpManager
 * switches the mode through game actions. The fixture loads two Lenshelp items into the overlay of
 * the compiled client documents, then builds a manager on the same engine and overlay and records
 * every cursor-mode switch. Game actions turn the mode on and off, show kinds of objects, and hide
 * the popup; hover events on the items show their texts through the manager's controller.
 * TLenshelpManager::isLenshelpActive is a static query, so each test switches the mode off before
 * it ends. A last test drives a controller with no manager.
 */
#include "qmlcomponents/lenshelpcontroller.h"
#include "qmlcomponents/lenshelpmanager.h"
#include "qmlcomponents/lenshelpquickitem.h"

#include "gamemodel/gameactionshowlenshelp.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include "compileddocuments.h"
#include "support/logcollector.h"

#include <QCoreApplication>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quelm::qmlcomponents
{
namespace
{

using gamewindow::placeLenshelp;

// Field names are lower case. name also becomes the generated test name.
struct TPlacementCase
{
    const char* name;
    QRectF bounds;
    QSizeF popup;
    QRectF target;
    QPoint expected;
};

class LenshelpPlacement : public ::testing::TestWithParam<TPlacementCase>
{
};

TEST_P(LenshelpPlacement, PutsThePopupBesideTheTargetInsideTheBounds)
{
    const TPlacementCase& Case = GetParam();
    EXPECT_EQ(placeLenshelp(Case.popup, Case.bounds, Case.target), Case.expected);
}

// The 800×600 window less 5 pixels on each side: x from 5 to 795 and y from 5 to 595.
const QRectF Window(5, 5, 790, 590);

// Worked examples with the 340×100 popup. A target ending at x = 340 gets the popup at x = 340,
// with tops aligned. A target at y 520 to 560 would push the popup to 620, past 595, so the
// bottoms align at 560 − 100 = 460. At x = 700, 740 + 340 passes 795, so the popup goes left, to
// 700 − 340 = 360. In the last two cases 100 pixels of room equals the popup's width and loses,
// giving 250 − 100 = 150; 101 pixels wins, giving 299.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenshelpPlacement,
    ::testing::Values(
        TPlacementCase{"RightOfATargetInTheMiddle", Window, {340, 100}, {300, 200, 40, 40}, {340, 200}},
        TPlacementCase{"RightWithBottomEdgesAligned", Window, {340, 100}, {300, 520, 40, 40}, {340, 460}},
        TPlacementCase{"LeftOfATargetAtTheRightEdge", Window, {340, 100}, {700, 200, 40, 40}, {360, 200}},
        TPlacementCase{
            "BesideTheVisiblePartOfAClippedTarget", Window, {340, 100}, {-20, 100, 60, 30}, {40, 100}},
        TPlacementCase{"BelowATargetAsWideAsTheWindow", Window, {340, 100}, {5, 5, 790, 100}, {5, 105}},
        TPlacementCase{
            "TopLeftOfBoundsSmallerThanThePopup", {5, 5, 200, 100}, {340, 100}, {50, 50, 10, 10}, {5, 5}},
        // Nothing beside, above or below fits; exactly the popup's width of room right of the
        // target does not count, so it goes left along the top of the bounds.
        TPlacementCase{
            "ExactRoomOnTheRightIsNotEnough", {0, 0, 400, 250}, {100, 200}, {250, 60, 50, 130}, {150, 0}},
        TPlacementCase{"MoreRoomOnTheRightTakesTheTopOfTheBounds",
                       {0, 0, 400, 250},
                       {100, 200},
                       {250, 60, 49, 130},
                       {299, 0}}),
    [](const ::testing::TestParamInfo<TPlacementCase>& Info) { return std::string(Info.param.name); });

// The manager on the client's compiled popup document, with Lenshelp items in a shown window.
class LenshelpMode : public ::testing::Test
{
protected:
    // The items are found by object name after being parented to the overlay. The cursor setter
    // records each value it is given, so tests can check the exact sequence of switches.
    void SetUp() override
    {
        m_pArea.reset(
            m_Documents.createFromText("import QtQuick 2.5\n"
                                       "import com.velmora.qmlcomponents 1.0\n"
                                       "Item { width: 480; height: 352\n"
                                       "  Lenshelp { objectName: \"whole\"; x: 10; y: 20; width: 40;"
                                       " height: 30; caption: \"Bag\"; content: \"Holds things\" }\n"
                                       "  Lenshelp { objectName: \"part\"; x: 100; y: 20; width: 40;"
                                       " height: 30; triggerRect: Qt.rect(5, 6, 10, 12) } }\n"));
        ASSERT_NE(m_pArea, nullptr);
        m_pArea->setParentItem(m_Documents.overlay());
        m_pWhole = m_pArea->findChild<TLenshelpQuickItem*>(QStringLiteral("whole"));
        m_pPart = m_pArea->findChild<TLenshelpQuickItem*>(QStringLiteral("part"));
        ASSERT_NE(m_pWhole, nullptr);
        ASSERT_NE(m_pPart, nullptr);
        m_pManager = std::make_unique<TLenshelpManager>(&m_Documents.engine(), m_Documents.overlay());
        m_pManager->setCursorModeSetter([this](bool On) { m_CursorModes.push_back(On); });
    }

    // The manager goes first, and posted deferred deletions are then run. Objects it scheduled for
    // deletion are gone before the warnings are checked.
    void TearDown() override
    {
        m_pManager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
    }

    // Wraps a bare action type in a simple game action.
    void act(int Type) { m_pManager->handleGameAction(std::make_shared<input::TGameActionSimple>(Type)); }

    // The world coordinate is fixed at (100, 100, 7); only the kind and the scene rectangle of the
    // target vary.
    void showKind(int Kind, const QRectF& Target)
    {
        m_pManager->handleGameAction(std::make_shared<input::TGameActionShowLenshelp>(
            Kind, worldmap::TWorldMapCoordinate(100, 100, 7), Target));
    }

    gamewindow::TLenshelpController& popupController() { return m_pManager->lenshelpController(); }

    // Members are destroyed in reverse order. The manager and the items are gone before
    // m_Documents and its engine.
    test::TCompiledDocuments m_Documents;
    std::unique_ptr<QQuickItem> m_pArea;
    TLenshelpQuickItem* m_pWhole = nullptr;
    TLenshelpQuickItem* m_pPart = nullptr;
    std::unique_ptr<TLenshelpManager> m_pManager;
    std::vector<bool> m_CursorModes;
};

TEST_F(LenshelpMode, SwitchingOnShowsTheItemsOnceAndAKeyPressSwitchesOff)
{
    EXPECT_FALSE(m_pWhole->isVisible());
    EXPECT_FALSE(TLenshelpManager::isLenshelpActive());
    act(input::GameActionTurnLenshelpOn);
    ASSERT_TRUE(TLenshelpManager::isLenshelpActive());
    EXPECT_TRUE(m_pWhole->isVisible());
    EXPECT_TRUE(m_pWhole->isEnabled());
    QPointer<QQuickItem> pPopup = popupController().lenshelpItem();
    ASSERT_NE(pPopup, nullptr);
    // The popup is created, 340 pixels wide, when the mode turns on. It stays hidden until
    // something is shown.
    EXPECT_EQ(pPopup->width(), 340);
    EXPECT_FALSE(pPopup->isVisible());
    act(input::GameActionTurnLenshelpOn);
    // Turning on a second time keeps the same popup and does not set the cursor mode again.
    EXPECT_EQ(popupController().lenshelpItem(), pPopup.data());
    EXPECT_EQ(m_CursorModes, std::vector<bool>{true});

    // An item made while the mode is on takes part at once.
    std::unique_ptr<QQuickItem> pLate(m_Documents.createFromText(
        "import QtQuick 2.5\nimport com.velmora.qmlcomponents 1.0\nLenshelp { width: 5; height: 5 }\n"));
    ASSERT_NE(pLate, nullptr);
    // The late item is visible at once, without a second switch-on.
    EXPECT_TRUE(pLate->isVisible());

    // A mouse move keeps the mode; a key press ends it and still goes on to its receiver.
    QMouseEvent Move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pArea.get(), &Move);
    EXPECT_TRUE(TLenshelpManager::isLenshelpActive());
    QKeyEvent Key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(m_pArea.get(), &Key);
    EXPECT_FALSE(TLenshelpManager::isLenshelpActive());
    EXPECT_FALSE(m_pWhole->isVisible());
    EXPECT_FALSE(pLate->isVisible());
    // Switching off records exactly one more cursor-mode change, false.
    EXPECT_EQ(m_CursorModes, (std::vector<bool>{true, false}));
    // The popup is removed by deferred deletion, so the QPointer becomes null only once posted
    // deletions have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pPopup.isNull());

    // Switching on again makes a new popup.
    act(input::GameActionTurnLenshelpOn);
    EXPECT_NE(popupController().lenshelpItem(), nullptr);
    // The mode is switched off, so the static active state does not carry into the next test.
    m_pManager->disableLenshelp();
}

TEST_F(LenshelpMode, ObjectKindsShowTheirTextsAndARestingMouseKeepsThePopupStill)
{
    act(input::GameActionTurnLenshelpOn);
    QSignalSpy Content(&popupController(), &gamewindow::TLenshelpController::contentChanged);
    const QRectF Field(98, 98, 36, 36);
    // Kind 1104 takes its caption and content from the catalogue ids lenshelp_door_title and
    // lenshelp_door_text.
    showKind(1104, Field);
    EXPECT_TRUE(popupController().lenshelpVisible());
    EXPECT_EQ(popupController().caption(), qtTrId("lenshelp_door_title"));
    EXPECT_EQ(popupController().content(), qtTrId("lenshelp_door_text"));
    EXPECT_TRUE(popupController().lenshelpItem()->isVisible());
    // The popup sits at the target's right edge with the tops aligned: 98 + 36 = 134 and y = 98.
    EXPECT_EQ(popupController().lenshelpItem()->position(), QPointF(134, 98));
    // Showing the same kind at the same field again emits no contentChanged. Moving the target by
    // 32 pixels emits it a second time.
    showKind(1104, Field);
    EXPECT_EQ(Content.count(), 1);
    showKind(1104, Field.translated(32, 0));
    EXPECT_EQ(Content.count(), 2);

    // Kind 0 and kinds without texts change nothing; an unknown kind is logged.
    {
        // The collector takes only the messages logged inside this block. Kind 0 must log nothing,
        // and kind 999 exactly one message naming it.
        test::TLogCollector Log;
        showKind(0, Field);
        showKind(999, Field);
        EXPECT_TRUE(Log.hasMessageWith({QStringLiteral("999")}));
        EXPECT_EQ(Log.messages().size(), 1);
    }
    EXPECT_EQ(Content.count(), 2);

    // Every kind of the table has texts in the catalogue.
    for (const int Kind :
         {1000, 1001, 1002, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112})
    {
        showKind(Kind, Field);
        // qtTrId returns the id itself when the catalogue has no text, so a text starting with
        // "lenshelp_" means the kind is missing one.
        EXPECT_FALSE(popupController().caption().startsWith(QStringLiteral("lenshelp_"))) << Kind;
        EXPECT_FALSE(popupController().content().startsWith(QStringLiteral("lenshelp_"))) << Kind;
    }

    // Hiding clears the texts and hides the popup, but keeps the popup item, as the check on it
    // below shows.
    act(input::GameActionHideLenshelp);
    EXPECT_FALSE(popupController().lenshelpVisible());
    EXPECT_TRUE(popupController().caption().isEmpty());
    EXPECT_FALSE(popupController().lenshelpItem()->isVisible());
    m_pManager->disableLenshelp();
}

TEST_F(LenshelpMode, HoveringAnItemShowsItsTextsBesideItOrItsTriggerRectangle)
{
    act(input::GameActionTurnLenshelpOn);
    QHoverEvent Enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(m_pWhole, &Enter);
    EXPECT_TRUE(popupController().lenshelpVisible());
    EXPECT_EQ(popupController().caption(), QStringLiteral("Bag"));
    // With no triggerRect the whole item, 40×30, is the target, mapped into scene coordinates.
    EXPECT_EQ(popupController().targetRect(), m_pWhole->mapRectToScene(QRectF(0, 0, 40, 30)));

    // Straight into the next item: leave hides, enter shows the new texts over its trigger part.
    QHoverEvent Leave(QEvent::HoverLeave, QPointF(50, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(m_pWhole, &Leave);
    // The leave event alone hides the popup, before the next item is entered.
    EXPECT_FALSE(popupController().lenshelpVisible());
    QCoreApplication::sendEvent(m_pPart, &Enter);
    EXPECT_TRUE(popupController().lenshelpVisible());
    // The second item sets no caption, so its caption is empty. The target is its trigger
    // rectangle mapped into the scene.
    EXPECT_TRUE(popupController().caption().isEmpty());
    EXPECT_EQ(popupController().targetRect(), m_pPart->mapRectToScene(QRectF(5, 6, 10, 12)));
    m_pManager->disableLenshelp();
}

TEST_F(LenshelpMode, ALongerTextIsPlacedAgainOnceThePopupHasGrown)
{
    act(input::GameActionTurnLenshelpOn);
    QQuickItem* pPopup = popupController().lenshelpItem();
    ASSERT_NE(pPopup, nullptr);
    // Near the bottom right: the popup goes to the target's left with the bottom edges aligned.
    const QRectF Target(400, 300, 70, 40);
    // The placement bounds are the overlay's scene rectangle inset by 5 pixels, the same margin as
    // the Window of the placement cases.
    const QRectF Bounds =
        m_Documents.overlay()->mapRectToScene(m_Documents.overlay()->boundingRect()).adjusted(5, 5, -5, -5);
    // Reads the popup's rectangle in scene coordinates on every call, so it reflects its current
    // size.
    const auto popupInScene = [&] { return pPopup->mapRectToScene(pPopup->boundingRect()); };
    // The popup's layout takes the new texts' size when the window polishes, before a frame.
    const auto drawFrame = [&]
    {
        // The spy exists before update is requested, so the frame swap cannot be missed. The wait
        // gives up after 5000 ms and returns false.
        QSignalSpy Swapped(pPopup->window(), &QQuickWindow::frameSwapped);
        pPopup->window()->update();
        return Swapped.wait(5000);
    };

    popupController().showLenshelp(QStringLiteral("Short"), QStringLiteral("One line."), Target);
    ASSERT_TRUE(drawFrame());
    const qreal ShortHeight = pPopup->height();
    // Target (400, 300, 70, 40) ends at y = 340. The popup's bottom must be there.
    EXPECT_EQ(popupInScene().bottom(), Target.bottom());

    const QString Long = QStringLiteral("A text of many words that wraps over several lines. ").repeated(6);
    popupController().showLenshelp(QStringLiteral("Long"), Long, Target);
    ASSERT_TRUE(drawFrame());
    // The long text must grow the popup by over 40 pixels, so the second placement really has a
    // taller popup to handle.
    ASSERT_GT(pPopup->height(), ShortHeight + 40);
    EXPECT_TRUE(gamewindow::lenshelpFits(Bounds, popupInScene()))
        << popupInScene().y() << " + " << popupInScene().height();
    // After growing, the popup must still fit the bounds with its bottom kept at the target's
    // bottom, 340.
    EXPECT_EQ(popupInScene().bottom(), Target.bottom());
    m_pManager->disableLenshelp();
}

TEST(LenshelpWithoutManager, HoveringShowsNothingAndThePopupDocumentReadsItsDefaults)
{
    test::TCompiledDocuments Documents;
    std::unique_ptr<QQuickItem> pItem(Documents.createFromText(
        "import QtQuick 2.5\nimport com.velmora.qmlcomponents 1.0\nLenshelp { width: 5; height: 5 }\n"));
    ASSERT_NE(pItem, nullptr);
    QHoverEvent Enter(QEvent::HoverEnter, QPointF(1, 1), QPointF(1, 1));
    // With no manager, hovering an item must show nothing and raise no warning.
    QCoreApplication::sendEvent(pItem.get(), &Enter);

    gamewindow::TLenshelpController Controller(&Documents.engine(), Documents.overlay());
    Controller.showLenshelp(QStringLiteral("Caption text"), QStringLiteral("Content"), QRectF(10, 10, 5, 5));
    // The controller records visible texts even before it has an item. The item is created only by
    // ensureLenshelpItem.
    EXPECT_TRUE(Controller.lenshelpVisible());
    EXPECT_EQ(Controller.lenshelpItem(), nullptr);
    Controller.ensureLenshelpItem();
    QQuickItem* pPopup = Controller.lenshelpItem();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->isVisible());
    auto* pCaption = pPopup->findChild<QQuickItem*>(QStringLiteral("lenshelpCaption"));
    ASSERT_NE(pCaption, nullptr);
    EXPECT_EQ(pCaption->property("text").toString(), QStringLiteral("Caption text"));
    // A one-line caption and text: the two lines, 5 pixels between them and 7 around.
    auto* pContent = pPopup->findChild<QQuickItem*>(QStringLiteral("lenshelpContent"));
    // Expected height: the caption, 5 pixels, the content, and 7 pixels each above and below,
    // which is the 14.
    EXPECT_EQ(pPopup->height(), pCaption->height() + 5 + pContent->height() + 14);
    Controller.reset();
    EXPECT_FALSE(pPopup->isVisible());
    // With the controller property cleared, the caption falls back to the document's own default,
    // "Caption".
    pPopup->setProperty("controller", QVariant::fromValue<QObject*>(nullptr));
    EXPECT_EQ(pCaption->property("text").toString(), QStringLiteral("Caption"));
    EXPECT_TRUE(Documents.warnings().isEmpty()) << Documents.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::qmlcomponents
