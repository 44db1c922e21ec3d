// The application's cursor: which shape wins, how animated cursors step with the clock, which
// shape a click's action asks for, and the names the documents call.
#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "gamemodel/gameactionlook.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamewindow/mousecursorcontroller.h"
#include "qmldocumentenvironment.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>

#include <string>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

// The four flags of the state braces below go, by the case names, as target selection, lens help,
// resizing and pointing hand. The expected order is target selection, then lens help, then
// resizing, then the pointing hand, and only then the shape of the region entered last.
TEST(MouseCursorShape, TheModesWinOverTheRegionEnteredLast)
{
    // The minimap has no entry here, so the "region without a shape" case can show that a region
    // with no shape gives the default.
    const std::map<int, int> shapes{{MouseCursorRegionMapWindow, MouseCursorWalk},
                                    {MouseCursorRegionContainer, MouseCursorUse}};
    struct TCase
    {
        const char* name;
        TMouseCursorState state;
        std::vector<int> regions;
        int expected;
    };
    // Only the last region in the list counts. A minimap over the map window gives the default and
    // does not fall back to the map window's walk shape underneath.
    const TCase cases[] = {
        {"no region", {}, {}, MouseCursorDefault},
        {"the map window", {}, {MouseCursorRegionMapWindow}, MouseCursorWalk},
        {"a container over the map window",
         {},
         {MouseCursorRegionMapWindow, MouseCursorRegionContainer},
         MouseCursorUse},
        {"a region without a shape",
         {},
         {MouseCursorRegionMapWindow, MouseCursorRegionMinimap},
         MouseCursorDefault},
        {"target selection beats a pointing hand",
         {true, false, false, true},
         {MouseCursorRegionMapWindow},
         MouseCursorCrosshair},
        {"lens help beats resizing", {false, true, true, false}, {}, MouseCursorLensHelp},
        {"resizing beats a pointing hand", {false, false, true, true}, {}, MouseCursorResizeVertical},
        {"a pointing hand beats the region",
         {false, false, false, true},
         {MouseCursorRegionMapWindow},
         MouseCursorPointingHand},
    };
    for (const TCase& c : cases)
    {
        // Streaming the case name makes a failing row name itself, since the loop would otherwise
        // report every row alike.
        EXPECT_EQ(chooseMouseCursorShape(c.state, c.regions, shapes), c.expected) << c.name;
    }
}

// The first argument is frames per second, the second the wall clock in milliseconds and the third
// the frame count, as the still and single-frame cases at the end show.
TEST(MouseCursorShape, AnimatedCursorsStepWithTheWallClock)
{
    // Ten frames at ten frames per second: each frame lasts 100 ms and the strip repeats each second.
    EXPECT_EQ(mouseCursorFrameIndex(10, 0, 10), 0);
    // 99 ms is still inside the first 100 ms frame, and 100 ms is the first instant of frame 1.
    EXPECT_EQ(mouseCursorFrameIndex(10, 99, 10), 0);
    EXPECT_EQ(mouseCursorFrameIndex(10, 100, 10), 1);
    EXPECT_EQ(mouseCursorFrameIndex(10, 999, 10), 9);
    // At 1000 ms the index has reached 10 and wraps to 0.
    EXPECT_EQ(mouseCursorFrameIndex(10, 1000, 10), 0);
    // Today's time in milliseconds does not overflow the arithmetic.
    EXPECT_EQ(mouseCursorFrameIndex(10, 1'800'000'000'250, 10), 2);
    // Still cursors and single frames stay on their one frame.
    EXPECT_EQ(mouseCursorFrameIndex(0, 12345, 1), 0);
    // A strip of one frame stays on frame 0 even with a nonzero rate.
    EXPECT_EQ(mouseCursorFrameIndex(8, 12345, 1), 0);
}

TEST(MouseCursorShape, AClickShowsTheShapeOfTheActionItWouldStart)
{
    using quelm::input::TGameActionSimple;
    struct TCase
    {
        int type;
        int expected;
    };
    // Type numbers are used as given. Any type not mapped, 0 included, must give the default
    // shape.
    const TCase cases[] = {{3, MouseCursorUse},        {8, MouseCursorUse},        {20, MouseCursorUse},
                           {9, MouseCursorLook},       {10, MouseCursorLook},      {23, MouseCursorOpen},
                           {24, MouseCursorOpen},      {26, MouseCursorAttack},    {27, MouseCursorAttack},
                           {32, MouseCursorCrosshair}, {62, MouseCursorCrosshair}, {64, MouseCursorCrosshair},
                           {33, MouseCursorWalk},      {139, MouseCursorWalk},     {58, MouseCursorTalk},
                           {2, MouseCursorDefault},    {25, MouseCursorDefault},   {0, MouseCursorDefault}};
    for (const TCase& c : cases)
    {
        EXPECT_EQ(cursorShapeForGameActionType(std::make_shared<TGameActionSimple>(c.type)), c.expected)
            << c.type;
    }
    const auto look = std::make_shared<TGameActionSimple>(9);
    // A smart click is judged by the action it wraps, so wrapping the look action gives the look
    // shape.
    EXPECT_EQ(cursorShapeForGameActionType(std::make_shared<quelm::input::TGameActionSmartClick>(look)),
              MouseCursorLook);
    // A smart click wrapping nothing gives the default, and so does a null action.
    EXPECT_EQ(cursorShapeForGameActionType(std::make_shared<quelm::input::TGameActionSmartClick>(nullptr)),
              MouseCursorDefault);
    EXPECT_EQ(cursorShapeForGameActionType(nullptr), MouseCursorDefault);
}

class MouseCursorControllerTest : public ::testing::Test
{
protected:
    // The fake clock moves only when a test advances it, so animated frames are predictable.
    MouseCursorControllerTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_pClock(std::make_shared<quelm::test::TFakeClockService>())
    {
    }
    // QGuiApplication keeps a stack of override cursors. Popping until none is left stops one
    // test's cursor from leaking into the next.
    ~MouseCursorControllerTest() override
    {
        while (QGuiApplication::overrideCursor() != nullptr)
        {
            QGuiApplication::restoreOverrideCursor();
        }
    }

    // Both options are set before the one change signal, so the controller reloads once with both
    // values.
    void setCursorOptions(bool SystemCursor, bool Animated)
    {
        m_pOptions->generalOptions()->setSystemCursor(SystemCursor);
        m_pOptions->generalOptions()->setAnimatedMouseCursor(Animated);
        emit m_pOptions->generalOptionsChanged();
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::shared_ptr<quelm::test::TFakeClockService> m_pClock;
};

TEST_F(MouseCursorControllerTest, LoadsThePicturesAndFollowsTheCursorOptions)
{
    setCursorOptions(false, true);
    // The options are set before construction, so the first load already uses the animated
    // pictures.
    TMouseCursorController controller(m_Environment.engine(), m_pOptions, m_pClock);
    // The attack strip holds ten frames, the look strip six; pictures keep their hot spots.
    EXPECT_EQ(controller.cursorEntry(MouseCursorAttack).frames.size(), 10);
    EXPECT_EQ(controller.cursorEntry(MouseCursorAttack).framesPerSecond, 10);
    EXPECT_EQ(controller.cursorEntry(MouseCursorLook).frames.size(), 6);
    ASSERT_EQ(controller.cursorEntry(MouseCursorCrosshair).frames.size(), 1);
    // The hot spot must survive loading, or clicks would land off the crosshair's centre.
    EXPECT_EQ(controller.cursorEntry(MouseCursorCrosshair).frames.front().hotSpot(), QPoint(9, 9));
    EXPECT_FALSE(controller.cursorEntry(MouseCursorCrosshair).frames.front().pixmap().isNull());

    // Without animation the animated shapes show the default picture.
    setCursorOptions(false, false);
    // With animation off, an animated shape becomes a single frame at zero frames per second. Its
    // picture equals the default picture.
    EXPECT_EQ(controller.cursorEntry(MouseCursorAttack).frames.size(), 1);
    EXPECT_EQ(controller.cursorEntry(MouseCursorAttack).framesPerSecond, 0);
    EXPECT_EQ(controller.cursorEntry(MouseCursorAttack).frames.front().pixmap().toImage(),
              controller.cursorEntry(MouseCursorDefault).frames.front().pixmap().toImage());

    // System cursors replace every picture at once.
    setCursorOptions(true, true);
    // Attack expects the plain arrow, unlike the others that get a matching Qt shape.
    const std::pair<int, Qt::CursorShape> systemShapes[] = {
        {MouseCursorCrosshair, Qt::CrossCursor},
        {MouseCursorRefused, Qt::ForbiddenCursor},
        {MouseCursorLook, Qt::WhatsThisCursor},
        {MouseCursorUse, Qt::OpenHandCursor},
        {MouseCursorAttack, Qt::ArrowCursor},
        {MouseCursorResizeVertical, Qt::SizeVerCursor},
        {MouseCursorPointingHand, Qt::PointingHandCursor}};
    for (const auto& [shape, expected] : systemShapes)
    {
        ASSERT_EQ(controller.cursorEntry(shape).frames.size(), 1) << shape;
        EXPECT_EQ(controller.cursorEntry(shape).frames.front().shape(), expected) << shape;
    }
}

TEST_F(MouseCursorControllerTest, EachFrameSetsTheOverrideCursorOfTheRegionsAndModes)
{
    setCursorOptions(false, true);
    TMouseCursorController controller(m_Environment.engine(), m_pOptions, m_pClock);
    // Each enter places its region last, and the later setCursorShapeForRegion calls give the two
    // regions their shapes.
    controller.onMapWindowEntered();
    controller.setCursorShapeForRegion(MouseCursorRegionMapWindow, MouseCursorAttack);
    controller.onContainerEntered();
    controller.setCursorShapeForRegion(MouseCursorRegionContainer, MouseCursorUse);
    // Entering twice keeps the region once, at the end.
    controller.onMapWindowEntered();
    EXPECT_EQ(controller.currentRegion(), MouseCursorRegionMapWindow);
    controller.onContainerEntered();

    // Shapes reach the screen only through updateCursor, which sets the application's override
    // cursor.
    controller.updateCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(controller.shownShape(), MouseCursorUse);
    // Leaving the container uncovers the map window beneath it, so the next update shows attack.
    controller.onContainerExited();
    controller.updateCursor();
    EXPECT_EQ(controller.shownShape(), MouseCursorAttack);
    const int frameBefore = controller.shownFrameIndex();
    m_pClock->advanceMilliseconds(100);
    controller.updateCursor();
    // 100 ms at ten frames per second is exactly one frame, and the modulo covers the case where
    // the strip wraps.
    EXPECT_EQ(controller.shownFrameIndex(), (frameBefore + 1) % 10);
    // The override cursor must carry the very frame the controller reports, not just the right
    // shape.
    EXPECT_EQ(
        QGuiApplication::overrideCursor()->pixmap().toImage(),
        controller.cursorEntry(MouseCursorAttack).frames.at(controller.shownFrameIndex()).pixmap().toImage());

    // The modes take over at once and give the region back.
    controller.setTargetSelectionActive(true);
    // No updateCursor call comes between these lines, so setting or clearing a mode must change
    // the shown shape at once.
    EXPECT_EQ(controller.shownShape(), MouseCursorCrosshair);
    controller.setTargetSelectionActive(false);
    EXPECT_EQ(controller.shownShape(), MouseCursorAttack);
    controller.onMapWindowExited();
    controller.updateCursor();
    EXPECT_EQ(controller.shownShape(), MouseCursorDefault);
    // One override cursor, changed in place.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MouseCursorControllerTest, TheDocumentsReachItUnderItsContextName)
{
    TMouseCursorController controller(m_Environment.engine(), m_pOptions, m_pClock);
    // Only the root context is given, so the controller must have made itself reachable there
    // under the name the calls use.
    QQmlContext* pContext = m_Environment.engine()->rootContext();
    // The calls the split view, the game window and the map window pane make.
    const char* const calls[] = {
        "quelmMouseCursorController.setResizeVertical(true)",
        "quelmMouseCursorController.setPointingHand(true)",
        "quelmMouseCursorController.onEnterRegion(4)",
        "quelmMouseCursorController.onMapWindowEntered()",
        "quelmMouseCursorController.onBattleListEntered()",
        "quelmMouseCursorController.onTutorialOverlayEntered()",
        "quelmMouseCursorController.onTutorialOverlayExited()",
        "quelmMouseCursorController.onBattleListExited()",
        "quelmMouseCursorController.onContainerEntered()",
        "quelmMouseCursorController.onContainerExited()",
        "quelmMouseCursorController.onMinimapExited()",
        "quelmMouseCursorController.onMinimapEntered()",
        "quelmMouseCursorController.onExitRegion(1)",
    };
    for (const char* pCall : calls)
    {
        // An expression that cannot find the name or the method fails here with an error, not
        // silently.
        QQmlExpression expression(pContext, nullptr, QString::fromLatin1(pCall));
        expression.evaluate();
        EXPECT_FALSE(expression.hasError()) << pCall << expression.error().toString().toStdString();
    }
    // Resizing was switched on and never off, so it beats both the pointing hand and any region.
    EXPECT_EQ(controller.shownShape(), MouseCursorResizeVertical);
    // The minimap was the last region entered. Exiting it before entering, and exiting region 1
    // that was never entered, must not disturb that.
    EXPECT_EQ(controller.currentRegion(), MouseCursorRegionMinimap);
    // Any warning from the engine during these calls fails the test, even when every call
    // evaluated without error.
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::gamewindow
