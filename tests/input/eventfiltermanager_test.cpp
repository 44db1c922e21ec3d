/*
 * Drives the event filter manager with real key and mouse events in an offscreen Qt Quick window.
 * Each test checks which filters are installed and what reaches the keyboard status, the shortcut
 * handler and the focused item. The fixture builds options in a temporary directory, a keyboard
 * status storage tracking Up and W, a shortcut handler whose published actions are collected, a
 * key event handler and a recorder, and hands the last three to the manager. Tests set the
 * manager's flags and then call updateEventFilters. Dialog stack changes remove filters at once
 * but put them back only after the event loop runs.
 */
#include "input/eventfiltermanager.h"

#include "config/clientoptions.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamemodel/gameactiontype.h"
#include "input/keyboardshortcuthandler.h"
#include "input/keyboardstatusstorage.h"
#include "input/keyeventhandler.h"
#include "input/recordkeyboardshortcuthandler.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "support/fakeclockservice.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace quelm::input;

namespace
{

// Records what reaches the window's focused item after the application filters.
class TRecordingItem : public QQuickItem
{
public:
    // A focus scope can take active focus, and accepting all buttons lets the item receive every
    // mouse press.
    TRecordingItem()
    {
        setFlag(ItemIsFocusScope);
        setAcceptedMouseButtons(Qt::AllButtons);
    }
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        // QTest presses the modifier keys themselves first; only the other keys matter here.
        if (pEvent->key() != Qt::Key_Control && pEvent->key() != Qt::Key_Shift)
        {
            // Each key is stored as its key sequence text, such as "Up" or "A".
            keys.push_back(QKeySequence(pEvent->key()).toString());
        }
    }
};

// Sees the window's mouse presses after every application filter.
class TMousePressRecorder : public QObject
{
public:
    std::vector<std::pair<Qt::MouseButton, Qt::MouseButtons>> presses;

    // Returns false so the event goes on to the window, and records both the button that changed
    // and the buttons held.
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::MouseButtonPress)
        {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            presses.emplace_back(pMouse->button(), pMouse->buttons());
        }
        return false;
    }
};

// The offscreen platform has no OpenGL; the window must exist before the fixture's members.
struct TSoftwareSceneGraph
{
    TSoftwareSceneGraph() { QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software); }
};

// Base classes are constructed before members, so naming TSoftwareSceneGraph as a base sets the
// backend before Window is built.
class EventFilterManagerTest : public ::testing::Test, private TSoftwareSceneGraph
{
protected:
    EventFilterManagerTest()
    {
        // The window is sized and shown, and the item is parented and given active focus, so that
        // QTest key presses on the window reach Item.
        Window.resize(200, 200);
        Item->setParentItem(Window.contentItem());
        Item->setSize(QSizeF(200, 200));
        Window.show();
        Item->forceActiveFocus();
        Storage->setTrackedKeys({{Qt::Key_Up, false}, {Qt::Key_W, false}});
        // Collects every action the shortcut handler publishes, in order.
        QObject::connect(Shortcuts.get(), &TKeyboardShortcutHandler::publishGameAction,
                         [this](std::shared_ptr<IGameAction> pAction) { Published.push_back(pAction); });
    }

    // Enables game shortcuts, game keys and the game window, then calls updateEventFilters, as the
    // tests do after every batch of flag changes.
    void showGame()
    {
        Manager.setGameShortcutsEnabled(true);
        Manager.setGameKeysEnabled(true);
        Manager.setGameWindowPresent(true);
        Manager.updateEventFilters();
    }

    // Declared before Options so the temporary path exists when the options are constructed.
    QTemporaryDir Base;
    std::shared_ptr<quelm::config::TClientOptions> Options = std::make_shared<quelm::config::TClientOptions>(
        nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                     QDir(Base.path()), std::make_shared<shared::TFileSystemHelper>()));
    std::shared_ptr<TKeyboardStatusStorage> Storage = std::make_shared<TKeyboardStatusStorage>();
    std::shared_ptr<TKeyboardShortcutHandler> Shortcuts = std::make_shared<TKeyboardShortcutHandler>(
        Options, nullptr, std::make_shared<quelm::test::TFakeClockService>());
    std::shared_ptr<TKeyEventHandler> KeyEvents = std::make_shared<TKeyEventHandler>(Storage);
    std::shared_ptr<TRecordKeyboardShortcutHandler> Recorder =
        std::make_shared<TRecordKeyboardShortcutHandler>();
    TEventFilterManager Manager{Shortcuts, KeyEvents, Recorder};
    QQuickWindow Window;
    TRecordingItem* Item = new TRecordingItem;
    std::vector<std::shared_ptr<IGameAction>> Published;
};

TEST_F(EventFilterManagerTest, MovementKeysReachTheKeyboardStatusOnlyWhileNoDialogIsOpen)
{
    // Before showGame no filter is installed, so the press never reaches the keyboard status.
    QTest::keyPress(&Window, Qt::Key_Up);
    EXPECT_FALSE(Storage->isKeyPressed({Qt::Key_Up, false}));

    showGame();
    QTest::keyPress(&Window, Qt::Key_Up);
    EXPECT_TRUE(Storage->isKeyPressed({Qt::Key_Up, false}));
    // The key-event filter lets the key pass on.
    EXPECT_EQ(Item->keys, (QStringList{"Up", "Up"}));

    QSignalSpy Focus(&Manager, &TEventFilterManager::requestDialogFocus);
    // Opening a dialog asks for dialog focus once, removes both filters and clears the Up press
    // the storage had recorded.
    Manager.onDialogStackChanged(1);
    EXPECT_EQ(Focus.count(), 1);
    EXPECT_FALSE(Manager.isKeyEventFilterInstalled());
    EXPECT_FALSE(Manager.isShortcutFilterInstalled());
    EXPECT_FALSE(Storage->isKeyPressed({Qt::Key_Up, false}));
    QTest::keyPress(&Window, Qt::Key_Up);
    EXPECT_FALSE(Storage->isKeyPressed({Qt::Key_Up, false}));

    QSignalSpy Release(&Manager, &TEventFilterManager::releaseDialogFocus);
    // Closing the dialog releases focus once, but the filters return only on a later turn of the
    // event loop.
    Manager.onDialogStackChanged(0);
    EXPECT_EQ(Release.count(), 1);
    // The key whose shortcut closed the dialog is still being delivered: it goes no further.
    QTest::keyPress(&Window, Qt::Key_Up);
    EXPECT_FALSE(Storage->isKeyPressed({Qt::Key_Up, false}));
    // Running the event loop performs the deferred reinstall.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Manager.isKeyEventFilterInstalled());
    EXPECT_TRUE(Manager.isShortcutFilterInstalled());
    QTest::keyPress(&Window, Qt::Key_Up);
    EXPECT_TRUE(Storage->isKeyPressed({Qt::Key_Up, false}));

    // A dialog that opens again before that turn keeps the filters away.
    Manager.onDialogStackChanged(1);
    Manager.onDialogStackChanged(0);
    Manager.onDialogStackChanged(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Manager.isKeyEventFilterInstalled());
}

TEST_F(EventFilterManagerTest, BoundHotkeysAreSwallowedAfterTheKeyEventFilterHasSeenThem)
{
    showGame();
    // Ctrl+B is bound in the default set and publishes a toggle-widget action with widget kind 1.
    QTest::keyPress(&Window, Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(Published.size(), 1u);
    EXPECT_EQ(Published[0]->getType(), GameActionToggleWidget);
    EXPECT_EQ(std::static_pointer_cast<TGameActionToggleWidget>(Published[0])->getWidgetKind(), 1);

    // W walks north in the default set: no game action, but the keyboard status saw it.
    QTest::keyPress(&Window, Qt::Key_W);
    EXPECT_EQ(Published.size(), 1u);
    EXPECT_TRUE(Storage->isKeyPressed({Qt::Key_W, false}));
    // Ctrl+A is bound only while chatting, so it passes on.
    QTest::keyPress(&Window, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+B and W were consumed after the filters handled them, so only A reached the item.
    EXPECT_EQ(Item->keys, QStringList{"A"});
}

TEST_F(EventFilterManagerTest, EscapeWhileDiscardingKeyboardInputIsAnnouncedOnceAndGoesNoFurther)
{
    showGame();
    QObject Menu;
    int Escapes = 0;
    // The callback counts how often Escape is announced while input is being discarded.
    Manager.beginDiscardingKeyboardInput(&Menu, [&Escapes] { ++Escapes; });
    QTest::keyPress(&Window, Qt::Key_Escape);
    QTest::keyPress(&Window, Qt::Key_Up);
    // One Escape is counted, and the following Up reaches neither the item nor the keyboard
    // status.
    EXPECT_EQ(Escapes, 1);
    EXPECT_TRUE(Item->keys.isEmpty());
    EXPECT_FALSE(Storage->isKeyPressed({Qt::Key_Up, false}));

    // Once discarding ends, Escape no longer calls the callback.
    Manager.endDiscardingKeyboardInput();
    QTest::keyPress(&Window, Qt::Key_Escape);
    EXPECT_EQ(Escapes, 1);
}

// Even with a dialog open, the tutorial overlay blocks the record filter, and the discard filter
// stays out as well.
TEST_F(EventFilterManagerTest, RecordingAHotkeyWorksInsideADialogAndBeatsTheTutorialOverlay)
{
    showGame();
    Manager.onDialogStackChanged(1);
    Manager.setRecordingShortcut(true);
    Manager.setTutorialOverlayShown(true);
    Manager.updateEventFilters();
    EXPECT_FALSE(Manager.isRecordFilterInstalled());
    EXPECT_FALSE(Manager.isDiscardKeyboardFilterInstalled());

    // Hiding the overlay lets the record filter install although the dialog is still open.
    Manager.setTutorialOverlayShown(false);
    Manager.updateEventFilters();
    EXPECT_TRUE(Manager.isRecordFilterInstalled());
    QSignalSpy Recorded(&Manager, &TEventFilterManager::keyboardShortcutRecorded);
    QKeyEvent ControlK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    // Shift pressed while Control is held: the sequence of the held modifiers alone.
    QKeyEvent Shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
    QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, QString(), true);
    QKeyEvent Unknown(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    // sendEvent delivers each event synchronously through the installed filters, in this order.
    for (QKeyEvent* pEvent : {&ControlK, &Shift, &Repeat, &Unknown})
    {
        QCoreApplication::sendEvent(&Window, pEvent);
    }
    // Only Ctrl+K and the Shift press are recorded: the auto-repeat press and the key without a
    // code are not.
    ASSERT_EQ(Recorded.count(), 2);
    EXPECT_EQ(Recorded.at(0).at(0).value<QKeySequence>(), QKeySequence("Ctrl+K"));
    // Shift, the key being pressed, is left out, so the entry holds Control alone.
    EXPECT_EQ(Recorded.at(1).at(0).value<QKeySequence>()[0], int(Qt::ControlModifier));
    // Only the key without a code passes on.
    EXPECT_EQ(Item->keys.size(), 1);
}

// A middle button that no filter handles is removed from mouse events, while left and right
// presses pass untouched.
TEST_F(EventFilterManagerTest, UnhandledMouseButtonsAreTakenOutOfMouseEvents)
{
    showGame();
    TMousePressRecorder Recorder;
    Window.installEventFilter(&Recorder);
    // The event loop runs after each step so every queued event is delivered before the next one.
    QTest::mousePress(&Window, Qt::MiddleButton, Qt::NoModifier, QPoint(50, 50));
    QCoreApplication::processEvents();
    QTest::mouseRelease(&Window, Qt::MiddleButton, Qt::NoModifier, QPoint(50, 50));
    QCoreApplication::processEvents();
    const QPointF Point(60, 60);
    QMouseEvent LeftWithMiddleHeld(QEvent::MouseButtonPress, Point, Point,
                                   Window.mapToGlobal(Point.toPoint()), Qt::LeftButton,
                                   Qt::LeftButton | Qt::MiddleButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window, &LeftWithMiddleHeld);
    QCoreApplication::processEvents();
    QMouseEvent RightOnly(QEvent::MouseButtonPress, Point, Point, Window.mapToGlobal(Point.toPoint()),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window, &RightOnly);
    using TPress = std::pair<Qt::MouseButton, Qt::MouseButtons>;
    // The middle-only press arrives with no button at all, the left press loses the held middle
    // button, and the release records nothing because it is not a press.
    EXPECT_EQ(Recorder.presses, (std::vector<TPress>{{Qt::NoButton, Qt::NoButton},
                                                     {Qt::LeftButton, Qt::LeftButton},
                                                     {Qt::RightButton, Qt::RightButton}}));

    // Without a game window, the mouse button filter is removed.
    Manager.setGameWindowPresent(false);
    Manager.updateEventFilters();
    EXPECT_FALSE(Manager.isMouseButtonFilterInstalled());
}

} // namespace
