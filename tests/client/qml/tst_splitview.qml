import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtTest 1.1
import "qrc:/qml"

TestCase {
    id: testCase
    name: "SplitView"
    when: windowShown
    visible: true
    width: 400
    height: 400

    property var view: null
    // Found by name from inside the view, as the engine's context property would be.
    property var quelmMouseCursorController: null

    // Two panes over each other as the game window has them: 5-pixel handles, a timer inside.
    Component {
        id: twoPanes
        QuelmSplitView {
            property alias timer: timer
            property alias upper: upper
            property alias lower: lower
            width: 100
            height: 200
            orientation: Qt.Vertical
            handleDelegate: Rectangle { height: 5; color: "grey" }
            Timer { id: timer }
            Rectangle { id: upper; height: 50; color: "red" }
            Rectangle { id: lower; height: 50; color: "blue" }
        }
    }

    Component {
        id: threePanes
        QuelmSplitView {
            property alias first: first
            property alias second: second
            property alias third: third
            width: 100
            height: 300
            orientation: Qt.Vertical
            handleDelegate: Rectangle { height: 5; color: "grey" }
            Rectangle { id: first; height: 50 }
            Rectangle { id: second; height: 60 }
            Rectangle { id: third; height: 70 }
        }
    }

    Component {
        id: threePanesFillingTheMiddle
        QuelmSplitView {
            property alias first: first
            property alias second: second
            property alias third: third
            width: 100
            height: 300
            orientation: Qt.Vertical
            handleDelegate: Rectangle { height: 5; color: "grey" }
            Rectangle { id: first; height: 50 }
            Rectangle { id: second; height: 60; Layout.fillHeight: true }
            Rectangle { id: third; height: 70; Layout.fillHeight: true }
        }
    }

    Component {
        id: pane
        Rectangle { height: 40; Layout.topMargin: 3; Layout.bottomMargin: 2 }
    }

    Component {
        id: cursorControllerComponent
        QtObject {
            property var calls: []
            function setResizeVertical(on) { calls.push(on) }
        }
    }

    function cleanup() {
        if (view !== null) {
            view.destroy()
            view = null
        }
    }

    function create(component, properties) {
        view = component.createObject(testCase, properties === undefined ? {} : properties)
        verify(view !== null)
        return view
    }

    function moveHandle(index, offset) {
        var handle = view.__handles[index]
        handle.y = offset
        handle.yChanged()
    }

    function mouseAreaOf(handle) {
        for (var i = 0; i < handle.children.length; ++i) {
            if (handle.children[i].drag !== undefined) {
                return handle.children[i]
            }
        }
        return null
    }

    function test_timerStaysOutAndTheLastPaneFills() {
        create(twoPanes)
        compare(view.__items.length, 2)
        compare(view.__handles.length, 1)
        verify(view.timer.parent !== view.upper.parent)
        // The upper pane keeps its height, the handle follows it, the lower pane takes the rest.
        compare(view.upper.y, 0)
        compare(view.upper.height, 50)
        compare(view.__handles[0].y, 50)
        compare(view.lower.y, 55)
        compare(view.lower.height, 145)
        compare(view.upper.width, 100)
        compare(view.__handles[0].width, 100)
        verify(view.__handles[0].resizeLeftItem)
        compare(view.implicitHeight, 50 + 5 + 50)
    }

    function test_oneItemHasNoHandleAndFillsWithinItsMargins() {
        create(twoPanes)
        view.removeItem(view.lower)
        compare(view.__handles.length, 0)
        compare(view.upper.height, 200)
        var single = pane.createObject(null)
        view.removeItem(view.upper)
        view.addItem(single)
        compare(view.__handles.length, 0)
        compare(single.y, 3)
        compare(single.height, 200 - 3 - 2)
        single.destroy()
    }

    function test_draggingTheHandleResizesTheItemBeforeIt() {
        create(twoPanes)
        moveHandle(0, 80)
        compare(view.upper.height, 80)
        compare(view.lower.y, 85)
        compare(view.lower.height, 115)
    }

    function test_theFillItemStopsTheHandleAtItsMinimum() {
        create(twoPanes)
        view.lower.Layout.minimumHeight = 100
        moveHandle(0, 150)
        compare(view.__handles[0].y, 200 - 100 - 5)
        compare(view.upper.height, 95)
        compare(view.lower.height, 100)
    }

    function test_anItemOutsideItsLimitsIsClampedAndTheHandleFollows() {
        create(twoPanes)
        view.upper.Layout.maximumHeight = 70
        moveHandle(0, 90)
        compare(view.upper.height, 70)
        compare(view.__handles[0].y, 70)
        compare(view.lower.y, 75)
        compare(view.lower.height, 125)
    }

    function test_theFirstFillFlagWinsAndTheHandleThenResizesTheItemAfterIt() {
        create(threePanesFillingTheMiddle)
        verify(view.__handles[0].resizeLeftItem)
        verify(!view.__handles[1].resizeLeftItem)
        compare(view.first.height, 50)
        compare(view.third.height, 70)
        compare(view.second.height, 300 - 50 - 70 - 10)
        // Handle 1 lies after the fill item: moving it up grows the third pane ...
        moveHandle(1, 150)
        compare(view.third.y, 155)
        compare(view.third.height, 145)
        compare(view.second.height, 95)
        // ... but never past the previous handle.
        moveHandle(1, 10)
        compare(view.__handles[1].y, 55)
        compare(view.second.height, 0)
    }

    function test_aHiddenItemTakesNoRoomAndItsHandleHides() {
        create(threePanes)
        view.first.visible = false
        verify(!view.__handles[0].visible)
        compare(view.second.y, 0)
        compare(view.__handles[1].y, 60)
        compare(view.third.y, 65)
        compare(view.third.height, 235)
        // A hidden fill item still takes its room.
        view.first.visible = true
        view.third.visible = false
        compare(view.third.height, 300 - 50 - 60 - 10)
    }

    function test_theFillItemKeepsItsSizeWhileTheViewHasNone() {
        create(twoPanes)
        view.height = 0
        compare(view.lower.height, 145)
        compare(view.upper.height, 50)
        compare(view.lower.y, 55)
    }

    function test_removingItemsTakesTheirHandlesAndRenumbersTheRest() {
        create(threePanes)
        var stranger = pane.createObject(null)
        view.removeItem(stranger)
        compare(view.__items.length, 3)
        compare(view.__handles.length, 2)
        // The layout still runs: the guard was let go.
        view.height = 250
        compare(view.third.height, 250 - 50 - 60 - 10)
        stranger.destroy()

        var second = view.second
        view.removeItem(second)
        compare(second.parent, null)
        compare(view.__items.length, 2)
        compare(view.__handles.length, 1)
        compare(view.__handles[0].__handleIndex, 0)
        compare(view.third.y, 55)

        var first = view.first
        view.removeItem(first)
        compare(view.__handles.length, 0)
        compare(view.third.y, 0)
        compare(view.third.height, 250)
        first.destroy()
        second.destroy()
    }

    function test_changingTheOrientationLaysTheItemsOutSideBySide() {
        create(twoPanes)
        view.orientation = Qt.Horizontal
        compare(view.upper.x, 0)
        compare(view.upper.height, 200)
        compare(view.__handles[0].x, view.upper.width)
        compare(view.lower.x, view.upper.width + view.__handles[0].width)
        compare(view.lower.x + view.lower.width, 100)
        compare(view.lower.height, 200)
    }

    function test_onlyAThinHandleGetsAWiderGrip_data() {
        return [ { tag: "5 pixels", thickness: 5, gripTop: 0, grip: 5 },
                 { tag: "1 pixel", thickness: 1, gripTop: -2, grip: 5 } ]
    }

    function test_onlyAThinHandleGetsAWiderGrip(data) {
        create(twoPanes)
        view.__handles[0].item.height = data.thickness
        var area = mouseAreaOf(view.__handles[0])
        verify(area !== null)
        compare(area.y, data.gripTop)
        compare(area.height, data.grip)
        // The cursor controller alone sets the cursor; a shape of the handle's own would fight it.
        compare(area.cursorShape, Qt.ArrowCursor)
    }

    function test_dragAndCursorRequests() {
        create(twoPanes)
        var cursorController = cursorControllerComponent.createObject(testCase)
        quelmMouseCursorController = cursorController
        var handle = view.__handles[0]
        mouseMove(testCase, 50, 300)
        mouseMove(handle, 50, 2)
        compare(cursorController.calls, [true])
        mousePress(handle, 50, 2)
        // The first move only marks where the drag starts.
        mouseMove(handle, 50, 12, -1, Qt.LeftButton)
        mouseMove(handle, 50, 32, -1, Qt.LeftButton)
        verify(view.resizing)
        compare(handle.styleData.index, 0)
        mouseMove(testCase, 50, 120, -1, Qt.LeftButton)
        // Leaving the handle during a drag keeps the cursor.
        compare(cursorController.calls, [true])
        mouseRelease(testCase, 50, 120)
        verify(!view.resizing)
        compare(cursorController.calls, [true, false])
        verify(view.upper.height > 50)
        compare(view.lower.y, view.upper.height + 5)
        quelmMouseCursorController = null
        cursorController.destroy()
    }
}
