import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

MouseArea {
    id: sidebarPanel

    property var panelRoot: this
    default property alias content: sidebarPanelContent.data
    property alias panelController: sidebarPanelContent.controller
    property var parentWhileDragging: sidebarPanel
    property int identifier: 0
    property bool mouseDragActive: drag.active && pressed

    function swapPanelsPostionWith(dragSource, upwards) {
        var mine = sidebarPanel.identifier
        var theirs = dragSource.identifier
        if (areNeighbours(sidebarPanel, dragSource) && ((upwards && mine < theirs) || (!upwards && mine > theirs))) {
            sidebarPanel.Layout.column = 1
            sidebarPanel.identifier = theirs
            dragSource.identifier = mine
            sidebarPanel.Layout.column = 0
        }
    }

    function areNeighbours(panel1, panel2) {
        var upper = panel1.identifier > panel2.identifier ? panel2 : panel1
        var lower = upper === panel1 ? panel2 : panel1
        return Math.abs(upper.y + upper.height - lower.y) <= 1
    }

    implicitWidth: QuelmStyle.sidebarWidth - 2 * QuelmStyle.sideBarPanelPaneBorderWidth
    implicitHeight: sidebarPanelContent.childrenRect.height + QuelmStyle.sideBarPanelVerticalDistance
    Layout.row: identifier
    Layout.fillWidth: true

    drag.target: sidebarPanelContetWrapper
    drag.axis: Drag.YAxis
    drag.minimumY: drag.active ? 0 : -Number.MAX_VALUE
    drag.maximumY: parentWhileDragging.height - height

    onParentChanged: {
        if (parent !== null && parent !== undefined && parent.objectName === "sidebarUpperPane") {
            parentWhileDragging = sidebarPanel.parent.parent
        } else {
            parentWhileDragging = sidebarPanel
        }
    }

    Item {
        id: sidebarPanelContetWrapper

        property real prevY: 0
        property real dragY: 0

        z: 1
        width: QuelmStyle.sidebarWidth - 2 * QuelmStyle.sideBarPanelPaneBorderWidth
        height: sidebarPanelContent.childrenRect.height + QuelmStyle.sideBarPanelVerticalDistance
        state: Drag.active ? "DRAGGING" : ""

        Drag.keys: ["application/x-sidebarpanel"]
        Drag.active: sidebarPanel.mouseDragActive
        Drag.source: sidebarPanel
        Drag.hotSpot.x: Math.ceil(sidebarPanel.width * 0.5)

        onYChanged: {
            if (Drag.active) {
                dragY = sidebarPanel.mapFromItem(sidebarPanel.parentWhileDragging, 0, sidebarPanelContetWrapper.y).y
                Drag.hotSpot.y = y < prevY ? 1 : height - 1
                prevY = y
            }
        }

        transitions: [
            Transition {
                to: "DRAGGING"
                PropertyAction { target: sidebarPanelContetWrapper; property: "parent"; value: sidebarPanel.parentWhileDragging }
            },
            Transition {
                from: "DRAGGING"
                SequentialAnimation {
                    PropertyAction { target: sidebarPanelContetWrapper; property: "parent"; value: sidebarPanel }
                    NumberAnimation { target: sidebarPanelContetWrapper; property: "y"; from: sidebarPanelContetWrapper.dragY; to: 0; duration: 50; easing.type: Easing.OutQuad }
                }
            }
        ]

        Item {
            id: sidebarPanelContent
            objectName: "sidebarPanelContent"

            property QtObject controller: null

            z: 1
            anchors.fill: parent
            anchors.leftMargin: QuelmStyle.sideBarPanelHorizontalBorderDistance
            anchors.rightMargin: QuelmStyle.sideBarPanelHorizontalBorderDistance
            anchors.topMargin: QuelmStyle.sideBarPanelVerticalDistance * 0.5
            anchors.bottomMargin: QuelmStyle.sideBarPanelVerticalDistance * 0.5
        }

        Image {
            source: "/images/background.png"
            fillMode: Image.Tile
            anchors.fill: parent
            z: 0
            visible: sidebarPanelContetWrapper.Drag.active
        }
    }

    DropArea {
        id: topDropArea
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.floor(sidebarPanel.height * 0.5)
        z: 0
        keys: ["application/x-sidebarpanel"]
        enabled: !sidebarPanel.mouseDragActive
        onEntered: swapPanelsPostionWith(drag.source, true)
    }

    DropArea {
        id: bottomDropArea
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.ceil(sidebarPanel.height * 0.5)
        z: 0
        keys: ["application/x-sidebarpanel"]
        enabled: !sidebarPanel.mouseDragActive
        onEntered: swapPanelsPostionWith(drag.source, false)
    }
}
