// The drag gesture for game objects: which drop areas hear of the drag as the mouse goes, the one
// drop with the modifiers held then, and what ends a drag without a drop.
#include "gamewindow/draganddropcontroller.h"

#include "gamemodel/gameactionmoveobject.h"
#include "gamewindow/draganddropcontrollereventfilter.h"
#include "qmldocumentenvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

// Two drop areas for game objects side by side, each writing what it heard into its "log".
const char* const TwoDropAreasDocument = R"(import QtQuick 2.5
import "qrc:/qmlcomponents"
Item {
    width: 400; height: 200
    property string log: ""
    QuelmObjectDropArea {
        objectName: "left"; x: 0; y: 0; width: 200; height: 200
        onEntered: parent.log += "enter left;"
        onExited: parent.log += "leave left;"
        onDropped: parent.log += "drop left;"
    }
    QuelmObjectDropArea {
        objectName: "right"; x: 200; y: 0; width: 200; height: 200
        onEntered: parent.log += "enter right;"
        onExited: parent.log += "leave right;"
        onDropped: parent.log += "drop right;"
    }
}
)";

// Shows a window the size of the two-area document, puts the document into the window's scene and
// hands its root to a controller, so each test drives drags through the window's real mouse and
// keys and reads the areas' log.
class DragAndDropTest : public ::testing::Test
{
protected:
    DragAndDropTest()
    {
        EXPECT_TRUE(m_Environment.showWindow(400, 200));
        QQmlComponent component(m_Environment.engine());
        component.setData(TwoDropAreasDocument, QUrl());
        // A failed create leaves the root null, and the EXPECT only reports the QML error; the
        // lines after it still run.
        m_pRoot = qobject_cast<QQuickItem*>(component.create());
        EXPECT_NE(m_pRoot, nullptr) << component.errorString().toStdString();
        // Without a parent in the window's scene, the drop areas would never be under the window's
        // mouse.
        m_pRoot->setParentItem(m_Environment.window()->contentItem());
        m_pController = std::make_unique<TDragAndDropController>(m_pRoot, nullptr);
    }
    ~DragAndDropTest() override
    {
        // The controller goes first so that it is never left holding a root item that has already
        // been deleted.
        m_pController.reset();
        delete m_pRoot;
    }

    void beginDrag()
    {
        // Each call starts a new drag with a new move action.
        m_pController->beginDrag(std::make_shared<input::TGameActionMoveObject>(nullptr, nullptr, 1));
    }
    // With y fixed at 100, the middle of both areas, an x below 200 lands on "left" and from 200
    // up on "right". The processEvents lets the areas' handlers write the log before the next
    // step.
    void moveTo(int X)
    {
        QTest::mouseMove(m_Environment.window(), QPoint(X, 100));
        QCoreApplication::processEvents();
    }
    QString log() const { return m_pRoot->property("log").toString(); }

    test::TQmlDocumentEnvironment m_Environment;
    QQuickItem* m_pRoot = nullptr;
    std::unique_ptr<TDragAndDropController> m_pController;
};

TEST_F(DragAndDropTest, MovingBetweenAreasLeavesTheFirstAndDropsOnceOnTheSecond)
{
    beginDrag();
    // Two moves inside "left" must give a single "enter left;".
    moveTo(50);
    moveTo(60);
    moveTo(300);
    // The spy is made after the moves, so it counts only what the release emits.
    QSignalSpy Dropped(m_pController.get(), &TDragAndDropController::dragDropped);
    // Shift is held only at the release, so the controller must take its modifiers from the drop
    // event itself.
    QTest::mouseRelease(m_Environment.window(), Qt::LeftButton, Qt::ShiftModifier, QPoint(310, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(log(), QStringLiteral("enter left;leave left;enter right;drop right;"));
    EXPECT_EQ(Dropped.count(), 1);
    EXPECT_EQ(m_pController->keyboardModifiers(), Qt::ShiftModifier);
    EXPECT_FALSE(m_pController->isDragging());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(DragAndDropTest, EscapeAPressOrAnotherButtonEndsTheDragWithoutADrop)
{
    // Each of the three endings must give a "leave right;" for the area under the mouse and no
    // drop.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"escape", [this] { QTest::keyClick(m_Environment.window(), Qt::Key_Escape); }},
        {"press", [this]
         { QTest::mousePress(m_Environment.window(), Qt::RightButton, Qt::NoModifier, QPoint(300, 100)); }},
        {"right release", [this]
         { QTest::mouseRelease(m_Environment.window(), Qt::RightButton, Qt::NoModifier, QPoint(300, 100)); }},
    };
    for (const auto& [Name, End] : cases)
    {
        // The log is cleared so that each case is checked on its own entries.
        m_pRoot->setProperty("log", QString());
        beginDrag();
        moveTo(300);
        End();
        QCoreApplication::processEvents();
        EXPECT_EQ(log(), QStringLiteral("enter right;leave right;")) << Name;
        EXPECT_FALSE(m_pController->isDragging()) << Name;
        // Events after the end go nowhere.
        moveTo(50);
        EXPECT_EQ(log(), QStringLiteral("enter right;leave right;")) << Name;
        QTest::mouseRelease(m_Environment.window(), Qt::LeftButton);
    }
}

TEST_F(DragAndDropTest, ADropAreaDestroyedDuringTheDragIsForgotten)
{
    beginDrag();
    moveTo(300);
    // The area is deleted while the mouse is over it. The log then gets no "leave right;", and the
    // next move still enters "left".
    delete m_pRoot->findChild<QQuickItem*>(QStringLiteral("right"));
    moveTo(50);
    QTest::mouseRelease(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(log(), QStringLiteral("enter right;enter left;drop left;"));
}

TEST_F(DragAndDropTest, TheDragCarriesOnlyItsKindAndThePendingMoveIsTakenOnce)
{
    // Nothing has been dragged yet, so this checks only the data the filter carries: one format
    // with an empty payload.
    const QMimeData& Data = m_pController->eventFilter()->dragData();
    EXPECT_EQ(Data.formats(), QStringList{QStringLiteral("application/x-move-quelm-object")});
    EXPECT_TRUE(Data.data(QStringLiteral("application/x-move-quelm-object")).isEmpty());
    // Without a session nothing that was dragged can still be where it was.
    beginDrag();
    EXPECT_EQ(m_pController->takePendingAction(), nullptr);
    // A second take must also give null.
    EXPECT_EQ(m_pController->takePendingAction(), nullptr);
}

} // namespace
} // namespace quelm::gamewindow
