import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import "qrc:/qmlcomponents"

// Progress bars, scroll-bar handles, tables, tabs, the colour grid, the context menu and the
// mouse shield as their users set them.
TestCase {
    id: testCase
    name: "Bars"
    when: windowShown
    visible: true
    width: 500
    height: 400

    property var item: null

    function cleanup() {
        if (item !== null) {
            item.destroy()
            item = null
        }
    }

    function create(body) {
        item = Qt.createQmlObject("import QtQuick 2.5\nimport QtQuick.Controls 1.4\nimport \"qrc:/qmlcomponents\"\n"
                                  + body, testCase, "qrc:/qml/TestBar.qml")
        verify(item !== null)
        waitForRendering(item)
        return item
    }

    function test_imageBarClampsItsFill_data() {
        return [
            { tag: "below empty", fraction: -0.05, width: 0 },
            { tag: "empty", fraction: 0, width: 0 },
            { tag: "half", fraction: 0.5, width: 50 },
            { tag: "full", fraction: 1, width: 100 },
            { tag: "beyond full", fraction: 1.5, width: 100 },
            { tag: "not a number", fraction: NaN, width: 0 },
            { tag: "text", fraction: "abc", width: 0 }
        ]
    }

    function test_imageBarClampsItsFill(data) {
        create("QuelmProgressBarClassicRed { width: 108 }")
        item.fillOffset.left = 4
        item.fillOffset.right = 4
        item.fillPercentage = data.fraction
        var fill = findChild(item, "progressBarFill")
        compare(fill.maxFillWidth, 100)
        compare(fill.width, data.width)
        compare(fill.x, 4)
        // The fill picture keeps the full inner width: its end is cut, never squeezed.
        compare(fill.children[0].width, 100)
    }

    function test_classicRedBarKeepsItsCapsAtAnyWidth() {
        create("QuelmProgressBarClassicRed { width: 300; fillPercentage: 0.25 }")
        compare(item.border.left, 4)
        compare(item.border.right, 4)
        compare(item.border.top, 0)
        compare(item.fillBorder.left, 4)
        compare(item.status, Image.Ready)
        var fill = findChild(item, "progressBarFill")
        compare(fill.width, 75)
        item.width = 100
        compare(fill.width, 25)
        compare(item.height, 12)
    }

    function test_slimBarFillsWholePixels_data() {
        return [
            { tag: "default", fraction: undefined, filled: 98 },
            { tag: "empty", fraction: 0, filled: 0 },
            { tag: "half", fraction: 0.5, filled: 49 },
            { tag: "0.505", fraction: 0.505, filled: 49 },
            { tag: "0.51", fraction: 0.51, filled: 50 },
            { tag: "beyond full", fraction: 2.55, filled: 98 },
            { tag: "not a number", fraction: NaN, filled: 0 }
        ]
    }

    function test_slimBarFillsWholePixels(data) {
        create("SlimProgressbar { progressbarColor: \"red\" }")
        if (data.fraction !== undefined) {
            item.progressbarPercent = data.fraction
        }
        var fill = item.children[0].children[0]
        compare(fill.width, data.filled)
    }

    function test_scrollBarHandleTakesItsOrientationsShape() {
        create("QuelmScrollBarHandle { width: 40; height: 60 }")
        var loader = item.children[item.children.length - 1]
        compare(loader.width, 12)
        compare(loader.height, 60)
        verify(String(loader.item.source).indexOf("scrollbar-handle-vertical.png") >= 0)
        compare(loader.item.border.top, 6)
        item.horizontal = true
        compare(loader.width, 40)
        compare(loader.height, 12)
        verify(String(loader.item.source).indexOf("scrollbar-handle-horizontal.png") >= 0)
        compare(loader.item.border.left, 6)
        compare(loader.item.width, 40)
    }

    function test_scrollViewKeepsItsBarWhenTheContentFits() {
        create("QuelmScrollView { width: 100; height: 100\n"
               + "Rectangle { width: 300; height: 20; color: \"red\" } }")
        compare(item.verticalScrollBarPolicy, Qt.ScrollBarAlwaysOn)
        compare(item.horizontalScrollBarPolicy, Qt.ScrollBarAlwaysOff)
        // The bar takes its 12 pixels even though nothing needs scrolling; no bar lies below.
        compare(item.viewport.width, 100 - 12)
        compare(item.viewport.height, 100)
        verify(item.__verticalScrollBar.visible)
        verify(!item.__horizontalScrollBar.visible)
    }

    Component {
        id: rowsModel
        ListModel {
            ListElement { name: "Alpha"; world: "One" }
            ListElement { name: "Beta"; world: "Two" }
            ListElement { name: "Gamma"; world: "Three" }
        }
    }

    function test_tableKeepsOneSelectedRowAndItsSettings() {
        create("QuelmTableView { width: 200; height: 120\n"
               + "TableViewColumn { role: \"name\"; width: 100 }\n"
               + "TableViewColumn { role: \"world\"; width: 80 } }")
        item.model = rowsModel.createObject(item)
        compare(item.headerVisible, false)
        compare(item.selectionMode, SelectionMode.SingleSelection)
        compare(item.flickableItem.boundsBehavior, Flickable.StopAtBounds)
        verify(!item.__listView.interactive)
        var rows = []
        function walk(node) {
            for (var i = 0; i < node.children.length; ++i) {
                var child = node.children[i]
                if (child.rowIndex !== undefined && child.itemSelected !== undefined && child.rowIndex >= 0) {
                    rows[child.rowIndex] = child
                } else {
                    walk(child)
                }
            }
        }
        walk(item.__listView.contentItem)
        compare(rows.length, 3)
        mouseClick(rows[0], 20, rows[0].height / 2)
        mouseClick(rows[2], 20, rows[2].height / 2)
        compare(item.selection.count, 1)
        item.selection.forEach(function(row) { compare(row, 2) })
        // Dragging the list does not scroll it.
        var before = item.flickableItem.contentY
        mouseDrag(rows[2], 20, 5, 0, -30)
        compare(item.flickableItem.contentY, before)
    }

    function test_tabsAreSixtyPixelsWideAndShowTheActivePicture() {
        create("QuelmTabView { width: 300; height: 100\n"
               + "Tab { title: \"First\" } Tab { title: \"Second tab with a long title\" } Tab { title: \"Third\" } }")
        compare(item.count, 3)
        item.currentIndex = 1
        waitForRendering(item)
        var tabs = []
        function walk(node) {
            for (var i = 0; i < node.children.length; ++i) {
                var child = node.children[i]
                if (child.border !== undefined && String(child.source).indexOf("console-tab-") >= 0) {
                    tabs.push(child)
                }
                walk(child)
            }
        }
        walk(item)
        compare(tabs.length, 3)
        var active = tabs.filter(function(tab) { return String(tab.source).indexOf("console-tab-active") >= 0 })
        compare(active.length, 1)
        for (var i = 0; i < tabs.length; ++i) {
            compare(tabs[i].width, 60)
        }
    }

    function test_tabCaptionColourFollowsItsMode_data() {
        return [
            { tag: "idle", mode: 0, enabled: true, styleType: "TabCaptionIdle" },
            { tag: "current", mode: 1, enabled: true, styleType: "TabCaptionCurrent" },
            { tag: "flash", mode: 2, enabled: true, styleType: "TabCaptionFlash" },
            { tag: "new message", mode: 3, enabled: true, styleType: "TabCaptionNewMessage" },
            { tag: "unknown mode", mode: 5, enabled: true, styleType: "TabCaptionIdle" },
            { tag: "disabled", mode: 1, enabled: false, styleType: "Disabled" }
        ]
    }

    function test_tabCaptionColourFollowsItsMode(data) {
        create("QuelmTabCaption { text: \"Local\" }")
        item.highlightMode = data.mode
        item.enabled = data.enabled
        compare(item.styleType, data.styleType)
        verify(Qt.colorEqual(item.color, QuelmStyle.textColors[data.styleType]))
    }

    function test_colourGridKeepsExactlyTheSelectedCellChecked() {
        create("QuelmColorSelectionGrid { colors: [\"red\", \"green\", \"blue\", \"white\", \"black\"] }")
        var cells = function() {
            var found = []
            var grid = item.children[0]
            for (var i = 0; i < grid.children.length; ++i) {
                if (grid.children[i].buttonColor !== undefined) {
                    found.push(grid.children[i])
                }
            }
            return found
        }
        var checked = function() {
            return cells().map(function(cell, index) { return cell.checked ? index : -1 })
                          .filter(function(index) { return index >= 0 })
        }
        compare(cells().length, 5)
        compare(checked(), [0])
        mouseClick(cells()[3])
        compare(item.selectedColor, 3)
        compare(checked(), [3])
        mouseClick(cells()[3])
        compare(checked(), [3])
        item.selectedColor = 1
        compare(checked(), [1])
        item.selectedColor = 7
        compare(checked(), [])
        item.selectedColor = -1
        compare(checked(), [])
        verify(item.implicitWidth > 0)
        compare(item.implicitWidth, item.children[0].width)
    }

    Component {
        id: menuControllerComponent
        QtObject {
            property var entries: []
        }
    }

    Component {
        id: menuEntryComponent
        QtObject {
            property string text: ""
            property string shortcutString: ""
            property bool isSeparator: false
            property bool checkable: false
            property bool checked: false
            property var events: []
            signal triggered()
            signal toggled(bool checked)
            onTriggered: events.push("triggered")
            onToggled: events.push("toggled " + checked)
        }
    }

    function menuEntries(rows) {
        return rows.map(function(row) { return menuEntryComponent.createObject(item, row) })
    }

    function test_contextMenuWithoutControllerIsTheFrameOnly() {
        create("ContextMenuTemplate {}")
        compare(item.contentStartMargin, 4)
        compare(item.width, 8)
        compare(item.height, 8)
    }

    function test_contextMenuLinesStretchToTheWidestEntry() {
        create("ContextMenuTemplate {}")
        var controller = menuControllerComponent.createObject(item)
        var entries = menuEntries([
            { isSeparator: true },
            { text: "Look" },
            { text: "Use with a very long description", shortcutString: "Ctrl+U" },
            { isSeparator: true },
            { isSeparator: true },
            { text: "Follow", checkable: true, checked: true }
        ])
        controller.entries = entries
        item.controller = controller
        waitForRendering(item)
        var lines = []
        function walk(node) {
            for (var i = 0; i < node.children.length; ++i) {
                if (node.children[i].objectName === "contextMenuEntry") {
                    lines.push(node.children[i])
                }
                walk(node.children[i])
            }
        }
        walk(item)
        compare(lines.length, 6)
        var shown = lines.filter(function(line) { return line.visible })
        compare(shown.length, 3)
        var content = findChild(item, "contextContent")
        for (var i = 0; i < shown.length; ++i) {
            compare(shown[i].width, content.width)
        }
        compare(item.width, content.width + 8)
        var wide = content.width

        // A click beside the box of a checkable entry toggles the other way, then triggers.
        mouseClick(shown[2], shown[2].width - 5, 8)
        compare(entries[5].events, ["toggled false", "triggered"])
        mouseClick(shown[0], shown[0].width - 5, 8)
        compare(entries[1].events, ["toggled true", "triggered"])

        // Fewer, shorter entries give a narrower menu.
        controller.entries = []
        controller.entries = menuEntries([{ text: "Look" }])
        waitForRendering(item)
        verify(content.width < wide, content.width + " < " + wide)
    }

    function test_mouseShieldTakesEveryClickAndDarkensOnRequest() {
        create("Item { width: 200; height: 200; property int below: 0; property alias shield: shield\n"
               + "MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onPressed: ++parent.below; onWheel: ++parent.below }\n"
               + "QuelmMouseShield { id: shield; property int clicks: 0; onAnyButtonClicked: ++clicks } }")
        mouseClick(item, 50, 50, Qt.LeftButton)
        mouseClick(item, 50, 50, Qt.RightButton)
        mouseWheel(item, 50, 50, 0, 120)
        compare(item.below, 0)
        compare(item.shield.clicks, 2)
        compare(item.shield.mouseShieldVisible, false)
        item.shield.mouseShieldVisible = true
        var blocker = item.shield.children[0]
        verify(blocker.visible)
        compare(blocker.opacity, 0.5)
        verify(findChild(item.shield, "placeholder") !== null)
    }

    function test_objectDropAreaTakesOnlyGameObjects() {
        create("QuelmObjectDropArea { width: 50; height: 50 }")
        compare(item.keys, ["application/x-move-quelm-object"])
    }
}
