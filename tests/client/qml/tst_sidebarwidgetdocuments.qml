import QtQuick 2.5
import QtTest 1.1
import "qrc:/qmlcomponents"
import "qrc:/qml"

TestCase {
    id: testCase
    name: "SidebarWidgetDocuments"
    when: windowShown
    visible: true
    width: 300
    height: 500

    property var item: null

    Component {
        id: battleListRecorder
        QtObject {
            property var gameWindowQuickItem: testCase
            property int parentSidebarId: 255
            property bool filterButtonsVisible: false
            property bool showPlayers: true
            property bool showNPCs: true
            property bool showMonsters: true
            property bool showNonSkulledPlayers: true
            property bool showPartyMembers: true
            property int configurationMenus: 0
            function onShowConfigurationMenu() { configurationMenus += 1 }
            function onFilterButtonsVisibleClicked() { filterButtonsVisible = !filterButtonsVisible }
        }
    }

    Component {
        id: battleListRow
        QtObject {
            property int creatureID: 0
            property string creatureName: "Rat"
            property var creatureIcon: null
            property color creatureNameColor: "#C0C0C0"
            property real healthProgressbarPercent: 1
            property color healthProgressbarColor: "#00C000"
            property var frameColorsOuterToInner: []
            property var statusIcons: ["", "", "", "", ""]
            property int tutorialMarkerID: 0
        }
    }

    function cleanup() {
        if (item !== null) {
            item.destroy()
            item = null
        }
    }

    function create(body) {
        item = Qt.createQmlObject("import QtQuick 2.5\nimport \"qrc:/qmlcomponents\"\nimport \"qrc:/qml\"\n" + body,
                                  testCase, "qrc:/qml/TestSidebarWidgetDocument.qml")
        verify(item !== null)
        return item
    }

    function createDocument(path, properties) {
        var component = Qt.createComponent(path)
        compare(component.status, Component.Ready, component.errorString())
        item = component.createObject(testCase, properties)
        verify(item !== null)
        return item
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

    function test_battleListReportsClicksOnRowsAndOffersTheMenuBelowThem() {
        var controller = battleListRecorder.createObject(testCase)
        var list = createDocument("qrc:/qml/battlelist.qml", { width: 200, initialContentHeight: 300,
                                                               widgetController: controller })
        list.battleListObjectsModel = [battleListRow.createObject(testCase, { creatureID: 7 }),
                                       battleListRow.createObject(testCase, { creatureID: 8 })]
        list.widgetHeight = 300
        waitForRendering(list)
        var clicks = []
        list.creatureClicked.connect(function(id, button, modifiers) { clicks.push([id, button, modifiers]) })
        var area = findByName(list, "creaturesListMouseArea")
        verify(area !== null)

        mouseClick(area, 30, 10, Qt.LeftButton)
        compare(clicks[0], [7, Qt.LeftButton, Qt.NoModifier])
        compare(controller.configurationMenus, 0)

        // The second row, then the footer below the rows.
        mouseClick(area, 30, 33, Qt.RightButton, Qt.ShiftModifier)
        compare(clicks[1], [8, Qt.RightButton, Qt.ShiftModifier])
        compare(controller.configurationMenus, 0)
        mouseClick(area, 30, 47, Qt.RightButton)
        compare(clicks.length, 2)
        compare(controller.configurationMenus, 1)
        mouseClick(area, 30, 47, Qt.LeftButton)
        compare(clicks.length, 2)
    }

    function test_battleListGrowsItsMinimumByTheFilterRow() {
        var controller = battleListRecorder.createObject(testCase)
        var list = createDocument("qrc:/qml/battlelist.qml", { width: 200, widgetController: controller })
        compare(list.minContentHeight, QuelmStyle.defaultInitialContentHeight)
        controller.filterButtonsVisible = true
        var filters = findByName(list, "filterButtons")
        tryVerify(function() { return filters.height > 0 })
        compare(list.minContentHeight, QuelmStyle.defaultInitialContentHeight + filters.height)
    }

    function test_unjustifiedBarFillsItsFractionInWholePixelsAndWarnsByKills_data() {
        return [
            { tag: "half", fraction: 0.5, kills: 3, width: 20, colour: "green" },
            { tag: "just below half", fraction: 0.49, kills: 2, width: 19, colour: "yellow" },
            { tag: "one kill left", fraction: 0, kills: 1, width: 0, colour: "red" },
            { tag: "none left", fraction: 1, kills: 0, width: 40, colour: "red" },
            { tag: "beyond the bar", fraction: 1.5, kills: 3, width: 40, colour: "green" },
        ]
    }

    function test_unjustifiedBarFillsItsFractionInWholePixelsAndWarnsByKills(data) {
        var bar = create("QuelmUnjustifiedPointsProgressBar { width: 40 }")
        bar.fillPercentage = data.fraction
        bar.killsToNextSkull = data.kills
        var fill = findByName(bar, "progressBarFill")
        compare(fill.width, data.width)
        compare(fill.x, 1)
        compare(findByName(bar, "progressBarTexture").barColor, data.colour)
    }

    function test_vipNamesAreColouredByStateWithTheHighlightFirst_data() {
        return [
            { tag: "offline", highlighted: false, state: 0, style: "VipOffline" },
            { tag: "online", highlighted: false, state: 1, style: "VipOnline" },
            { tag: "pending", highlighted: false, state: 2, style: "VipPending" },
            { tag: "unknown state", highlighted: false, state: 3, style: "VipOnline" },
            { tag: "just online", highlighted: true, state: 1, style: "VipHighlight" },
        ]
    }

    function test_vipNamesAreColouredByStateWithTheHighlightFirst(data) {
        var widget = createDocument("qrc:/qml/vipwidget.qml", { width: 200 })
        compare(widget.nameStyle(data.highlighted, data.state), data.style)
    }
}
