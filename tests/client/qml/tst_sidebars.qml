import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtTest 1.1
import "qrc:/qmlcomponents"
import "qrc:/qml"

TestCase {
    id: testCase
    name: "Sidebars"
    when: windowShown
    visible: true
    width: 400
    height: 600

    property var item: null

    Component {
        id: combatRecorder
        QtObject {
            property bool combatOffensive: false
            property bool combatBalanced: true
            property bool combatDefensive: false
            property bool chaseEnabled: false
            property bool secureModeEnabled: true
            property bool pvpModeDove: true
            property bool pvpModeWhiteHand: false
            property bool pvpModeYellowHand: false
            property bool pvpModeRedFist: false
            property bool exportModeButtonEnable: true
            property var calls: []
            function onCombatModeOffensiveRequested() { calls.push("offensive") }
            function onCombatModeBalancedRequested() { calls.push("balanced") }
            function onCombatModeDefensiveRequested() { calls.push("defensive") }
            function onChaseModeChangeRequested(chase) { calls.push("chase " + chase) }
            function onSecureModeEnabledRequested(enabled) { calls.push("secure " + enabled) }
            function onPvPModeDoveRequested() { calls.push("dove") }
            function onPvPModeWhiteHandRequested() { calls.push("white") }
            function onPvPModeYellowHandRequested() { calls.push("yellow") }
            function onPvPModeRedFistRequested() { calls.push("red") }
        }
    }

    Component {
        id: sessionHost
        QtObject {
            // What the widget frame reads of every controller.
            property var gameWindowQuickItem: testCase
            property int parentSidebarId: 255
            property int numberOfSessions: 3
            property bool combatSimulationActive: false
            property var chosen: []
            function setNewSessiondumpIndex(index) { chosen.push(index) }
        }
    }

    function cleanup() {
        if (item !== null) {
            item.destroy()
            item = null
        }
    }

    function create(body) {
        item = Qt.createQmlObject("import QtQuick 2.5\nimport QtQuick.Layouts 1.2\nimport \"qrc:/qmlcomponents\"\n"
                                  + "import \"qrc:/qml\"\n" + body, testCase, "qrc:/qml/TestSidebarItem.qml")
        verify(item !== null)
        waitForRendering(item)
        return item
    }

    // Searches the non-visual children too (timers).
    function findInData(root, name) {
        if (root.objectName === name) {
            return root
        }
        var kids = root.data !== undefined ? root.data : []
        for (var i = 0; i < kids.length; ++i) {
            var found = findInData(kids[i], name)
            if (found !== null) {
                return found
            }
        }
        return null
    }

    function findByName(root, name) {
        if (root.objectName === name) {
            return root
        }
        var kids = root.children !== undefined ? root.children : []
        for (var i = 0; i < kids.length; ++i) {
            var found = findByName(kids[i], name)
            if (found !== null) {
                return found
            }
        }
        return null
    }

    function test_aWidgetFrameWithOnlyACaptionHasTheStyleHeights() {
        var widget = create("QuelmSidebarWidget { caption: \"Plain\" }")
        compare(widget.minHeight, QuelmStyle.defaultInitialContentHeight + 19)
        compare(widget.widgetHeight, widget.minHeight)
        compare(widget.maxHeight, 1000019)
        compare(widget.maximizedContentHeight, widget.widgetHeight - 19)
        compare(widget.parentSidebarId, 255)
        compare(widget.sidbarInternalDragKey, "application/x-sidebarwidget-255")
        verify(!widget.validSidebarParent)
    }

    function spriteViewerIn(parentItem) {
        for (var i = 0; i < parentItem.children.length; ++i) {
            var child = parentItem.children[i]
            if (typeof child.filled === "boolean" && child.fixedScaleFactor !== undefined)
                return child
            var found = spriteViewerIn(child)
            if (found !== null)
                return found
        }
        return null
    }

    // A container's header shows its object's sprite in the sprite viewer; other widgets their picture.
    function test_theHeaderIconIsTheSpriteViewerOnceAnObjectIsSet() {
        var widget = create("QuelmSidebarWidget { caption: \"Bag\"; picSource: \"/images/skin/classic/icon-battlelist.png\" }")
        compare(spriteViewerIn(widget), null)
        widget.iconAppearanceInstanceSpriteInfo = null
        var viewer = spriteViewerIn(widget)
        verify(viewer !== null)
        verify(!viewer.filled)
        compare(viewer.width, 12)
        widget.iconAppearanceInstanceSpriteInfo = undefined
        compare(spriteViewerIn(widget), null)
    }

    function test_aDoubleClickOnTheHeaderLineMinimisesAndRestores() {
        var widget = create("QuelmSidebarWidget { minContentHeight: 60 }")
        widget.widgetHeight = 120
        mouseDoubleClickSequence(widget, 60, 16)
        verify(widget.maximized)
        mouseDoubleClickSequence(widget, 60, 15)
        verify(!widget.maximized)
        compare(widget.widgetHeight, 19)
        compare(widget.maximizedContentHeight, 101)
        verify(!widget.resizeable)
        verify(!findByName(widget, "sidebarWidgetContent").parent.visible)
        verify(!findByName(widget, "minButton").visible)
        verify(findByName(widget, "maxButton").visible)
        widget.maximized = true
        compare(widget.widgetHeight, 120)
    }

    function test_shrinkCloseAndExpandReportWhatIsLeft_data() {
        return [
            { tag: "shrink within room", height: 100, call: "tryShrink", amount: 30, left: 0, after: 70 },
            { tag: "shrink to the minimum", height: 100, call: "tryShrink", amount: 80, left: 37, after: 57 },
            { tag: "nothing to give", height: 57, call: "tryShrink", amount: 10, left: 10, after: 57 },
            { tag: "expand within the maximum", height: 100, call: "tryExpandUpwards", amount: 20, left: 0, after: 120 },
            { tag: "expand to the maximum", height: 200, call: "tryExpandUpwards", amount: 30, left: 11, after: 219 },
            { tag: "close without a controller", height: 100, call: "tryClose", amount: 30, left: 30, after: 100 },
        ]
    }

    function test_shrinkCloseAndExpandReportWhatIsLeft(data) {
        var widget = create("QuelmSidebarWidget { minContentHeight: 38; maxContentHeight: 200 }")
        widget.widgetHeight = data.height
        compare(widget[data.call](data.amount), data.left)
        compare(widget.widgetHeight, data.after)
    }

    // What the column takes for room is not the player's: the widget keeps the height he set, through
    // a minimising too, and grows back to it; his own resizing sets it anew.
    function test_aWidgetKeepsTheHeightThePlayerSetWhileTheColumnHasShrunkIt() {
        var widget = create("QuelmSidebarWidget { minContentHeight: 38 }")
        widget.widgetHeight = 150
        compare(widget.tryShrinkForRoom(60), 0)
        compare(widget.tryShrinkForRoom(20), 0)
        compare(widget.widgetHeight, 70)
        compare(widget.maximizedContentHeight, 51)
        compare(widget.keptContentHeight, 131)
        widget.maximized = false
        compare(widget.keptContentHeight, 131)
        widget.maximized = true
        compare(widget.widgetHeight, 70)
        compare(widget.tryGrowBackForRoom(50), 0)
        compare(widget.keptContentHeight, 131)
        compare(widget.tryGrowBackForRoom(50), 20)
        compare(widget.widgetHeight, 150)

        compare(widget.tryShrinkForRoom(50), 0)
        widget.remainingHeightLocalCalculation = 1000
        widget.tryChangeHeightTo(90)
        compare(widget.keptContentHeight, 71)
        compare(widget.tryGrowBackForRoom(50), 50, "the player's height is the one it has")
        compare(widget.widgetHeight, 90)
    }

    function test_resizingKeepsWithinTheLimitsAndALazyMaximumOnlyLetsItShrink() {
        var widget = create("QuelmSidebarWidget { minContentHeight: 38; maxContentHeight: 100 }")
        widget.remainingHeightLocalCalculation = 1000
        widget.tryChangeHeightTo(10)
        compare(widget.widgetHeight, 57)
        widget.tryChangeHeightTo(500)
        compare(widget.widgetHeight, 119)

        widget.maxHeightIsLazilyEnforced = true
        widget.maxContentHeight = 60
        compare(widget.widgetHeight, 119)
        widget.tryChangeHeightTo(130)
        compare(widget.widgetHeight, 119)
        widget.tryChangeHeightTo(100)
        compare(widget.widgetHeight, 100)
    }

    function test_aColumnShrinksItsWidgetsBottomUpWhenItLosesHeight() {
        var column = create("Item { width: 176; height: 400; Loader { id: loader; anchors.fill: parent; "
                            + "source: \"qrc:/qml/sidebar.qml\" } property alias sidebar: loader.item }")
        var sidebar = column.sidebar
        var pane = findByName(sidebar, "sidebarLowerPane")
        var widgets = []
        for (var i = 0; i < 2; ++i) {
            var widget = Qt.createQmlObject("import \"qrc:/qmlcomponents\"\nQuelmSidebarWidget { "
                                            + "minContentHeight: 38; identifier: " + (i + 1) + " }", pane)
            widget.widgetHeight = 150
            widgets.push(widget)
        }
        tryCompare(sidebar, "remainingHeight", 100)
        column.height = 350
        compare(widgets[1].widgetHeight, 150, "the filler gives its room first")
        column.height = 250
        tryCompare(widgets[1], "widgetHeight", 100)
        compare(widgets[0].widgetHeight, 150)
        widgets[0].destroy()
        widgets[1].destroy()
    }

    Component {
        id: closeRecorder
        QtObject {
            // What the widget frame reads of every controller.
            property var gameWindowQuickItem: null
            property int parentSidebarId: 0
            property bool closableToMakeRoom: true
            property var widget: null
            property bool closeRequested: false
            property bool noRoom: false
            // A closed widget goes at once, as its controller's close hides and deletes it: it
            // leaves the column, which then counts it as neither shown nor going to wait.
            function onRequestCloseToMakeRoom() { onRequestClose() }
            function onRequestClose() {
                closeRequested = true
                widget.visible = false
                widget.parent = null
            }
            // A widget the column cannot take is hidden until the sidebar manager places it elsewhere.
            function onNoRoomInSidebar() {
                noRoom = true
                widget.visible = false
            }
            function setCursorToResizeVertical(on) {}
        }
    }

    // Widgets arrive one by one, each once the one before is laid out; then either the column gets
    // its new height or a newcomer arrives, in the rows that say so before the last widget is laid out. A widget that may not close (a trade) is never closed,
    // for a newcomer every widget gives up height before any is closed, a lower column takes its room
    // from the bottom widget before it touches the next, and a newcomer that still finds no room
    // waits minimised with its height kept. A newcomer whose header does not fit even then goes back
    // to its controller untouched, with the column as it was; one that may not go (a trade) takes
    // its header's room from a widget that may close.
    function test_aColumnShrinksEveryWidgetBeforeItClosesOneAndNeverClosesATrade_data() {
        return [
            { tag: "a newcomer shrinks the tall widget above rather than close the one at its minimum",
              column: 400, widgets: [{ min: 57, initial: 300 }, { min: 57, initial: 57 }],
              newcomer: { min: 57, initial: 100 },
              heights: [286, 57, 57], closed: [false, false, false], minimised: false },
            { tag: "a newcomer beside a trade at its minimum waits minimised",
              column: 200, widgets: [{ min: 150, initial: 150, tradeOpen: true }],
              newcomer: { min: 57, initial: 100 },
              heights: [150, 19], closed: [false, false], minimised: true },
            { tag: "a newcomer closes a widget, never a trade, and takes back the room left over",
              column: 300, widgets: [{ min: 57, initial: 57 }, { min: 150, initial: 150, tradeOpen: true }],
              newcomer: { min: 120, initial: 150 },
              heights: [57, 150, 150], closed: [true, false, false], minimised: false },
            { tag: "a newcomer that would not fit even with the other widget closed closes nothing",
              column: 180, widgets: [{ min: 57, initial: 57 }, { min: 100, initial: 100, tradeOpen: true }],
              newcomer: { min: 100, initial: 100 },
              heights: [57, 100, 19], closed: [false, false, false], minimised: true },
            { tag: "a lower column closes the bottom widget at its minimum before it touches the one above",
              column: 400, widgets: [{ min: 57, initial: 300 }, { min: 57, initial: 57 }], thenColumn: 330,
              heights: [300, 57], closed: [false, true] },
            { tag: "a lower column shrinks the bottom widget and closes it before it touches the one above",
              column: 400, widgets: [{ min: 57, initial: 200 }, { min: 57, initial: 200 }], thenColumn: 250,
              heights: [200, 57], closed: [false, true] },
            { tag: "a panel growing above takes its room from the bottom widget, not the one above",
              column: 400, widgets: [{ min: 57, initial: 200 }, { min: 57, initial: 150 }], thenPanel: 150,
              heights: [200, 57], closed: [false, true] },
            { tag: "a lower column never closes a trade",
              column: 200, widgets: [{ min: 150, initial: 150, tradeOpen: true }], thenColumn: 100,
              heights: [150], closed: [false] },
            { tag: "a lower column minimises a container holding an offer so that the trade below shows",
              column: 300, widgets: [{ min: 100, initial: 100, holdsOffer: true },
                                     { min: 150, initial: 150, tradeOpen: true }], thenColumn: 200,
              heights: [19, 150], closed: [false, false], maximized: [false, true] },
            { tag: "a column that grows again gives the container back its height",
              column: 300, widgets: [{ min: 100, initial: 100, holdsOffer: true },
                                     { min: 150, initial: 150, tradeOpen: true }], thenColumn: 200,
              againColumn: 300, heights: [100, 150], closed: [false, false], maximized: [true, true] },
            { tag: "a container the player minimised stays minimised when the column grows",
              column: 300, widgets: [{ min: 100, initial: 100, holdsOffer: true },
                                     { min: 150, initial: 150, tradeOpen: true }], minimise: [true, false],
              thenColumn: 200, againColumn: 300, heights: [19, 150], closed: [false, false],
              maximized: [false, true] },
            { tag: "widgets that came before the column had a height are fitted in once it has one",
              column: 0, widgets: [{ min: 57, initial: 300 }, { min: 57, initial: 100 }], thenColumn: 300,
              heights: [243, 57], closed: [false, false] },
            { tag: "a newcomer whose header does not fit beside a trade goes back untouched",
              column: 160, widgets: [{ min: 150, initial: 150, tradeOpen: true }],
              newcomer: { min: 57, initial: 100 },
              heights: [150, 100], closed: [false, false], refused: [false, true], minimised: false },
            { tag: "a newcomer whose header does not fit beside nothing goes back untouched",
              column: 10, widgets: [],
              newcomer: { min: 57, initial: 100 },
              heights: [100], closed: [false], refused: [true], minimised: false },
            { tag: "a newcomer whose header does not fit beside a minimised widget closes nothing",
              column: 170, widgets: [{ min: 150, initial: 150, tradeOpen: true }, { min: 57, initial: 57 }],
              minimise: [false, true], newcomer: { min: 57, initial: 57 },
              heights: [150, 19, 57], closed: [false, false, false], refused: [false, false, true],
              minimised: false },
            { tag: "a trade whose header does not fit closes a widget for it",
              column: 170, widgets: [{ min: 57, initial: 57 }, { min: 100, initial: 100, tradeOpen: true }],
              newcomer: { min: 150, initial: 150, tradeOpen: true },
              heights: [57, 100, 19], closed: [true, false, false], minimised: true },
            { tag: "a check due before a lower column is laid out again closes nothing that fits",
              column: 600, widgets: [{ min: 57, initial: 219 }, { min: 60, initial: 166 }], thenColumn: 300,
              checkBeforeLayout: true, heights: [219, 81], closed: [false, false] },
            { tag: "a newcomer that came before the one above was laid out closes that one, not itself",
              column: 250, widgets: [{ min: 150, initial: 150 }], newcomerBeforeLayout: true,
              newcomer: { min: 150, initial: 150 },
              heights: [150, 150], closed: [true, false], minimised: false },
        ]
    }

    function createColumn(height) {
        return create("Item { width: 176; height: " + height + "; Loader { id: loader; "
                      + "anchors.fill: parent; source: \"qrc:/qml/sidebar.qml\" } "
                      + "property alias sidebar: loader.item }")
    }

    // A widget with a recording controller arrives at the bottom of the pane, as the column's
    // controller puts it in.
    function arriveIn(pane, widgets, wanted) {
        var widget = Qt.createQmlObject("import \"qrc:/qmlcomponents\"\nQuelmSidebarWidget {}", testCase)
        var controller = closeRecorder.createObject(widget, { widget: widget,
                                                              closableToMakeRoom: !wanted.tradeOpen
                                                                                  && !wanted.holdsOffer })
        widget.widgetController = controller
        widget.minimisableToMakeRoom = !wanted.tradeOpen
        widget.minContentHeight = wanted.min - 19
        widget.initialContentHeight = wanted.initial - 19
        widget.identifier = widgets.length + 1
        widgets.push(widget)
        widget.parent = pane
    }

    function laidOutIn(pane, widgets) {
        var sum = 0
        for (var i = 0; i < widgets.length; ++i) {
            sum += widgets[i].visible ? widgets[i].widgetHeight : 0
        }
        return pane.height === sum
    }

    function test_aColumnShrinksEveryWidgetBeforeItClosesOneAndNeverClosesATrade(data) {
        var column = createColumn(data.column)
        var pane = findByName(column.sidebar, "sidebarLowerPane")
        var widgets = []
        var arrive = function (wanted) { arriveIn(pane, widgets, wanted) }
        var laidOut = function () { return laidOutIn(pane, widgets) }
        for (var i = 0; i < data.widgets.length; ++i) {
            arrive(data.widgets[i])
            if (data.newcomerBeforeLayout && i === data.widgets.length - 1) {
                break
            }
            tryVerify(laidOut)
            if (data.minimise !== undefined && data.minimise[i]) {
                widgets[i].maximized = false
                tryVerify(laidOut)
            }
        }
        var boundsCheck = findInData(column.sidebar, "adjustOutofWindowBoundsTimer")
        verify(boundsCheck !== null)
        if (data.newcomer !== undefined) {
            arrive(data.newcomer)
        } else if (data.thenPanel !== undefined) {
            Qt.createQmlObject("import QtQuick 2.5\nimport QtQuick.Layouts 1.2\nItem { Layout.fillWidth: true; "
                               + "Layout.preferredHeight: " + data.thenPanel + " }",
                               findByName(column.sidebar, "sidebarUpperPane"))
        } else {
            column.height = data.thenColumn
            if (data.checkBeforeLayout) {
                // A check still due from before, running on a loaded machine before the column is
                // laid out again.
                boundsCheck.triggered()
            }
        }
        tryVerify(laidOut)
        // The bounds check that the arrival or the new height starts has run.
        tryVerify(function () { return !boundsCheck.running })
        if (data.againColumn !== undefined) {
            tryCompare(widgets[0], "widgetHeight", 19)
            column.height = data.againColumn
            tryVerify(laidOut)
            tryVerify(function () { return !boundsCheck.running })
        }
        for (i = 0; i < widgets.length; ++i) {
            tryCompare(widgets[i], "widgetHeight", data.heights[i], 1000, "widget " + (i + 1))
            compare(widgets[i].widgetController.closeRequested, data.closed[i], "widget " + (i + 1))
            var refused = data.refused !== undefined && data.refused[i]
            compare(widgets[i].widgetController.noRoom, refused, "widget " + (i + 1))
            compare(widgets[i].visible, !refused && !data.closed[i], "widget " + (i + 1))
            if (data.maximized !== undefined) {
                compare(widgets[i].maximized, data.maximized[i], "widget " + (i + 1))
            }
        }
        if (data.newcomer !== undefined) {
            var newcomer = widgets[widgets.length - 1]
            compare(!newcomer.maximized, data.minimised)
            compare(newcomer.maximizedContentHeight, data.minimised ? data.newcomer.initial - 19
                                                                    : newcomer.widgetHeight - 19)
        }
        for (i = 0; i < widgets.length; ++i) {
            widgets[i].destroy()
        }
    }

    // The window gets lower and taller again, twice. The column takes its room from the bottom widget
    // before it touches the next, so the widgets above keep the heights the player set and no room
    // it freed beyond the need is left empty; what it took from a widget it gives back once there is
    // room. Each step gives the column's height and what it then shows: the widgets' heights, which
    // it closed, and the free room below them.
    function test_aColumnThatLosesHeightAndGetsItBackEndsWhereItBegan_data() {
        return [
            { tag: "the bottom widget gets back the height it gave up",
              column: 400, widgets: [{ min: 57, initial: 200 }, { min: 57, initial: 150 }],
              steps: [{ column: 300, heights: [200, 100], closed: [false, false], free: 0 },
                      { column: 400, heights: [200, 150], closed: [false, false], free: 50 }] },
            { tag: "closing the two bottom widgets leaves the two above as they were, with no gap",
              column: 391, widgets: [{ min: 57, initial: 135 }, { min: 57, initial: 76 },
                                     { min: 57, initial: 100 }, { min: 57, initial: 80 }],
              steps: [{ column: 211, heights: [135, 76], closed: [false, false, true, true], free: 0 },
                      { column: 391, heights: [135, 76], closed: [false, false, true, true], free: 180 }] },
            { tag: "a trade that gave up height gets back what closing the widget above it freed",
              column: 207, widgets: [{ min: 57, initial: 57 }, { min: 100, initial: 150, tradeOpen: true }],
              steps: [{ column: 150, heights: [57, 150], closed: [true, false], free: 0 },
                      { column: 207, heights: [57, 150], closed: [true, false], free: 57 }] },
        ]
    }

    function test_aColumnThatLosesHeightAndGetsItBackEndsWhereItBegan(data) {
        var column = createColumn(data.column)
        var pane = findByName(column.sidebar, "sidebarLowerPane")
        var boundsCheck = findInData(column.sidebar, "adjustOutofWindowBoundsTimer")
        var widgets = []
        for (var i = 0; i < data.widgets.length; ++i) {
            arriveIn(pane, widgets, data.widgets[i])
            tryVerify(function () { return laidOutIn(pane, widgets) })
        }
        for (var cycle = 1; cycle <= 2; ++cycle) {
            for (var s = 0; s < data.steps.length; ++s) {
                var step = data.steps[s]
                var where = "cycle " + cycle + ", column " + step.column
                column.height = step.column
                tryVerify(function () { return laidOutIn(pane, widgets) })
                tryVerify(function () { return !boundsCheck.running })
                for (i = 0; i < widgets.length; ++i) {
                    compare(widgets[i].visible, !step.closed[i], where + ", widget " + (i + 1) + " shown")
                    if (!step.closed[i]) {
                        compare(widgets[i].widgetHeight, step.heights[i], where + ", widget " + (i + 1))
                    }
                }
                compare(column.sidebar.remainingHeight, step.free, where + ", free room")
            }
        }
        for (i = 0; i < widgets.length; ++i) {
            widgets[i].destroy()
        }
    }

    function test_combatControlsShowTheControllerAndSendRequests() {
        var controls = create("CombatControls {}")
        var recorder = combatRecorder.createObject(controls)
        verify(!findByName(controls, "combatButtonBalanced").checked)
        controls.panelController = recorder
        verify(findByName(controls, "combatButtonBalanced").checked)
        verify(findByName(controls, "buttonStand").checked)
        verify(!findByName(controls, "buttonSecureMode").checked, "checked would mean secure mode off")

        mouseClick(findByName(controls, "combatButtonOffensive"))
        mouseClick(findByName(controls, "buttonFollow"))
        mouseClick(findByName(controls, "buttonSecureMode"))
        compare(recorder.calls, ["offensive", "chase true", "secure false"])
        // The recorder keeps its values, as a controller does until the server answers: every button
        // still shows them, the chosen ones included.
        var shown = { combatButtonOffensive: false, combatButtonBalanced: true, combatButtonDefensive: false,
                      buttonStand: true, buttonFollow: false, buttonSecureMode: false }
        for (var name in shown) {
            compare(findByName(controls, name).checked, shown[name], name)
        }
        mouseClick(findByName(controls, "combatButtonBalanced"))
        verify(findByName(controls, "combatButtonBalanced").checked, "a click on the chosen mode keeps it")
        compare(recorder.calls[recorder.calls.length - 1], "balanced")
        recorder.combatBalanced = false
        recorder.combatDefensive = true
        verify(!findByName(controls, "combatButtonBalanced").checked)
        verify(findByName(controls, "combatButtonDefensive").checked)

        mouseClick(findByName(controls, "buttonExpert"))
        verify(controls.expertModeEnabled)
        verify(findByName(controls, "pvpControls").visible)
        recorder.exportModeButtonEnable = false
        verify(!controls.expertModeEnabled)
        verify(!findByName(controls, "pvpControls").visible)
        compare(recorder.calls[recorder.calls.length - 1], "dove", "leaving expert mode asks for the dove mode")
    }

    Component {
        id: gameWindowComponent
        Item { width: 300; height: 500 }
    }

    Component {
        id: widgetHostComponent
        QtObject {
            property var gameWindowQuickItem: null
            property int parentSidebarId: 1
        }
    }

    // Leaving the game tears the game window down before its widgets: a widget that outlives it
    // keeps its drag limits without touching the item that is gone.
    function test_aWidgetOutlivesTheGameWindowItDragsIn() {
        var gameWindow = gameWindowComponent.createObject(testCase)
        var widget = create("QuelmSidebarWidget { width: 176; height: 120 }")
        var host = widgetHostComponent.createObject(widget, { gameWindowQuickItem: gameWindow })
        widget.widgetController = host
        compare(widget.parentWhileDragging, gameWindow)
        compare(widget.drag.maximumX, 300 - widget.width)
        compare(widget.drag.maximumY, 500 - widget.height)

        gameWindow.destroy()
        wait(0)
        widget.width = 150
        compare(widget.parentWhileDragging, widget)
        compare(widget.drag.maximumX, 0)
        compare(widget.drag.maximumY, 0)
    }

    function test_theMassLoginWidgetCountsSessionsAndSwitchesTheSimulation() {
        var widget = create("Item { width: 176; height: 400; property alias inner: loader.item; Loader { id: loader; "
                            + "source: \"qrc:/qml/massloginwidget.qml\" } }").inner
        compare(widget.caption, "Mass Login (0)")
        var host = sessionHost.createObject(widget)
        widget.widgetController = host
        widget.sessiondumpListDataModel = ["first", "second"]
        compare(widget.caption, "Mass Login (3)")
        waitForRendering(widget)
        // Clicked as the player does, with rows in the list: nothing lies over the button.
        var toggle = findByName(widget, "combatSimulationActiveButton")
        verify(toggle.visible && toggle.width > 0 && toggle.height > 0)
        mouseClick(toggle)
        verify(toggle.checked)
        verify(host.combatSimulationActive)
        mouseClick(toggle)
        verify(!host.combatSimulationActive)
        // The first row lies wholly below the button.
        var list = findByName(widget, "sessiondumpList")
        verify(list.mapToItem(toggle, 0, 0).y >= toggle.height)
    }

    function test_theSessionListReportsTheChosenRow() {
        var widget = create("Item { width: 176; height: 450; property alias inner: loader.item; Loader { id: loader; "
                            + "source: \"qrc:/qml/sessiondumplist.qml\" } }").inner
        var host = sessionHost.createObject(widget)
        widget.widgetController = host
        widget.sessiondumpListDataModel = ["first", "second"]
        var list = findByName(widget, "sessiondumpList")
        waitForRendering(list)
        mouseClick(list, 20, 15 + 7)
        compare(host.chosen, [1])
        compare(list.currentIndex, 1)
        compare(list.currentItem.color, "#ff0000")
    }

    function test_thePremiumPanelOpensItselfWithoutAController() {
        var panel = create("PremiumPanel {}")
        verify(!findByName(panel, "premiumFeatureList").visible)
        mouseClick(findByName(panel, "premiumMaxButton"))
        verify(findByName(panel, "premiumFeatureList").visible)
        mouseClick(findByName(panel, "premiumMinButton"))
        verify(!findByName(panel, "premiumFeatureList").visible)
    }

    function test_aPanelWithoutContentIsOnlyItsMargins() {
        var panel = create("QuelmSidebarPanel {}")
        compare(panel.implicitWidth, 172)
        compare(panel.implicitHeight, 6)
        compare(panel.panelController, null)
    }
}
