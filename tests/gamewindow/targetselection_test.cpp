// The crosshair mode: a left click on a target item reports the point, anything else cancels, and
// the mode always ends a turn later with the end-of-selection action.
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/messagedialogbutton.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/mousecursorcontroller.h"
#include "gamewindow/targetselectioncontroller.h"
#include "input/eventfiltermanager.h"
#include "qmlcomponents/targetselectionquickitem.h"
#include "qmldocumentenvironment.h"
#include "support/fakeclockservice.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlContext>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

// The target item covers window points 100 to 300 across and 50 to 150 down, in a 400 by 300
// window. The controller is published as a QML context property, so the document and
// fromQmlContext can find it.
class TargetSelectionTest : public ::testing::Test
{
protected:
    TargetSelectionTest()
        : m_pCursor(std::make_shared<TMouseCursorController>(m_Environment.engine(),
                                                             m_Environment.makeClientOptions(),
                                                             std::make_shared<test::TFakeClockService>()))
    {
        // Made the current cursor controller, so the crosshair shape can be read back through
        // shownShape; the destructor clears it again.
        TMouseCursorController::setCurrent(m_pCursor);
        m_Environment.window()->resize(400, 300);
        m_pTarget = new qmlcomponents::TTargetSelectionQuickItem(m_Environment.dialogParent());
        m_pTarget->setPosition(QPointF(100, 50));
        m_pTarget->setSize(QSizeF(200, 100));
        m_pController =
            new TTargetSelectionController(m_Environment.dialogParent(), m_Environment.dialogParent());
        m_Environment.engine()->rootContext()->setContextProperty(
            QStringLiteral("quelmTargetSelectionController"), m_pController);
        m_Environment.window()->show();
        // Clicks sent before the window is exposed may not reach its items.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_Environment.window()));
    }
    ~TargetSelectionTest() override
    {
        TMouseCursorController::setCurrent(nullptr);
        // Every override cursor still pushed is popped, so a crosshair left by a failed test does
        // not carry over into the next one.
        while (QGuiApplication::overrideCursor() != nullptr)
        {
            QGuiApplication::restoreOverrideCursor();
        }
    }

    // Starts the mode the same way a game action from the input layer would.
    void begin()
    {
        m_pController->handleGameAction(
            std::make_shared<input::TGameActionSimple>(input::GameActionStartTargetSelection));
    }

    // The end of the selection was published once, and the crosshair is gone.
    void expectFinished(QSignalSpy& Published)
    {
        // The end arrives later, so the test waits for it. The extra event pass then lets a
        // second, duplicate end show up before the exact count of one is checked.
        ASSERT_TRUE(test::waitUntil([&] { return Published.count() > 0; }));
        QCoreApplication::processEvents();
        ASSERT_EQ(Published.count(), 1);
        EXPECT_EQ(Published.at(0).at(0).value<std::shared_ptr<input::IGameAction>>()->getType(),
                  input::GameActionTargetSelectionFinished);
        EXPECT_FALSE(m_pController->isSelecting());
        EXPECT_NE(m_pCursor->shownShape(), MouseCursorCrosshair);
    }

    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<TMouseCursorController> m_pCursor;
    qmlcomponents::TTargetSelectionQuickItem* m_pTarget = nullptr;
    TTargetSelectionController* m_pController = nullptr;
};

TEST_F(TargetSelectionTest, ALeftClickOnATargetReportsThePointInTheTargetsCoordinates)
{
    QSignalSpy published(m_pController, &TTargetSelectionController::publishGameAction);
    QSignalSpy selected(m_pTarget, &qmlcomponents::TTargetSelectionQuickItem::targetSelected);
    // Both handlers append to one list, which records whether the target heard of the pick before
    // the end was published.
    QStringList order;
    QObject::connect(m_pTarget, &qmlcomponents::TTargetSelectionQuickItem::targetSelected, m_pTarget,
                     [&order] { order.append(QStringLiteral("picked")); });
    QObject::connect(m_pController, &TTargetSelectionController::publishGameAction, m_pTarget,
                     [&order] { order.append(QStringLiteral("finished")); });
    // Finds the controller that the fixture registered in the root context.
    EXPECT_EQ(TTargetSelectionController::fromQmlContext(m_Environment.engine()->rootContext()),
              m_pController);
    begin();
    EXPECT_TRUE(m_pController->isSelecting());
    EXPECT_EQ(m_pCursor->shownShape(), MouseCursorCrosshair);
    // A second start leaves one filter: one click still finishes once.
    begin();
    // Window point (130, 75) minus the target's position (100, 50) gives (30, 25) in the target's
    // own coordinates.
    QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, QPoint(130, 75));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 30);
    EXPECT_EQ(selected.at(0).at(1).toInt(), 25);
    expectFinished(published);
    // The mode ends after the target has been told.
    EXPECT_EQ(order, (QStringList{QStringLiteral("picked"), QStringLiteral("finished")}));
}

TEST_F(TargetSelectionTest, EverythingElseCancelsWithoutPickingAnything)
{
    // Each case runs against the same fixture. The mode has to be fully ended by expectFinished
    // before the next case starts it again.
    struct TCase
    {
        const char* name;
        std::function<void(QQuickWindow*)> act;
    };
    const TCase cases[] = {
        {"a right click on the target", [](QQuickWindow* pWindow)
         { QTest::mouseClick(pWindow, Qt::RightButton, Qt::NoModifier, QPoint(130, 75)); }},
        {"a left click beside the target", [](QQuickWindow* pWindow)
         { QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20)); }},
        {"Escape held and let go",
         [](QQuickWindow* pWindow)
         {
             // A real press, then an auto-repeated release and press, the last argument marking
             // them as repeats, then the real release. A held key sends this sequence, and the
             // selection must still end exactly once.
             QTest::keyPress(pWindow, Qt::Key_Escape);
             QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
             QGuiApplication::sendEvent(pWindow, &repeatedRelease);
             QKeyEvent repeatedPress(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
             QGuiApplication::sendEvent(pWindow, &repeatedPress);
             QTest::keyRelease(pWindow, Qt::Key_Escape);
         }},
    };
    for (const TCase& c : cases)
    {
        // New spies for each case, so that earlier cases' counts do not add up.
        QSignalSpy published(m_pController, &TTargetSelectionController::publishGameAction);
        QSignalSpy selected(m_pTarget, &qmlcomponents::TTargetSelectionQuickItem::targetSelected);
        begin();
        c.act(m_Environment.window());
        EXPECT_EQ(selected.count(), 0) << c.name;
        expectFinished(published);
    }
}

TEST_F(TargetSelectionTest, AnAutoRepeatedEscapeAndMouseMovesDoNotEndTheSelection)
{
    QSignalSpy published(m_pController, &TTargetSelectionController::publishGameAction);
    begin();
    QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    // A release flagged as auto-repeat is not the key being let go, and a mouse move is not a
    // click: neither ends the mode.
    QGuiApplication::sendEvent(m_Environment.window(), &repeatedRelease);
    QTest::mouseMove(m_Environment.window(), QPoint(150, 80));
    QCoreApplication::processEvents();
    EXPECT_EQ(published.count(), 0);
    EXPECT_TRUE(m_pController->isSelecting());
    // A keyClick sends a plain press and release, which does cancel.
    QTest::keyClick(m_Environment.window(), Qt::Key_Escape);
    expectFinished(published);
}

TEST_F(TargetSelectionTest, AStartWhileADialogIsShownEndsAtOnce)
{
    // The event filter manager is built without its collaborators; setDialogStack makes this stack
    // the one isAnyDialogOpen consults.
    auto pStack = std::make_shared<TDialogStackController>(
        std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr));
    TDialogControllerBase::setDialogStack(pStack);
    {
        TMessageDialogController dialog(m_Environment.engine(), m_Environment.dialogParent());
        dialog.showMessage(QStringLiteral("caption"), QStringLiteral("text"), okButton());
        ASSERT_TRUE(TDialogControllerBase::isAnyDialogOpen());
        QSignalSpy published(m_pController, &TTargetSelectionController::publishGameAction);
        begin();
        // Counted at once with no waiting: with a dialog open, the end is published during begin
        // itself.
        EXPECT_EQ(published.count(), 1);
        EXPECT_FALSE(m_pController->isSelecting());
        EXPECT_NE(m_pCursor->shownShape(), MouseCursorCrosshair);
    }
    // The stack is global, so it is cleared for the tests that follow.
    TDialogControllerBase::setDialogStack(nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::gamewindow
