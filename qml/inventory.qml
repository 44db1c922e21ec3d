import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"
import "qrc:/qml"

QuelmSidebarPanel {
    id: inventorySidebarWidget

    property int soulpointsValue: 0
    property int capacityValue: 0
    property alias playerStates: statesBar.playerStatesList
    property bool adventurersBlessing: false
    property var inventoryContainerSlotsModel
    property var leftSideContainerSlots
    property var middleContainerSlots
    property var rightSideContainerSlots

    signal slotClicked(int SlotID, int MouseButton, int KeyboardModifier)
    signal slotEntered(int SlotID)
    signal slotExited(int SlotID)
    signal slotStartDrag(int SlotID)
    signal slotDragDropped(int SlotID)
    signal slotTargetSelected(int SlotID)
    signal stopClicked()

    function hasPanelController() {
        return panelController !== null && panelController !== undefined
    }

    onInventoryContainerSlotsModelChanged: {
        var m = inventoryContainerSlotsModel
        leftSideContainerSlots = [m[2], m[6], m[9]]
        middleContainerSlots = [m[1], m[4], m[7], m[8]]
        rightSideContainerSlots = [m[3], m[5], m[10]]
    }

    onPanelControllerChanged: {
        if (!hasPanelController()) {
            soulpointsValue = 0
            capacityValue = 0
            playerStates = []
            adventurersBlessing = false
            combatControls.panelController = null
            return
        }
        soulpointsValue = Qt.binding(function() { return panelController.soulpoints })
        capacityValue = Qt.binding(function() { return panelController.capacity })
        playerStates = Qt.binding(function() { return panelController.playerStates })
        adventurersBlessing = Qt.binding(function() { return panelController.adventurersBlessing })
        state = panelController.inventoryMinimized ? "MINIMIZED" : ""
        combatControls.panelController = panelController
    }

    states: [
        State {
            name: ""
            StateChangeScript {
                name: "maximizeStateEntered"
                script: {
                    if (inventorySidebarWidget.hasPanelController()) {
                        inventorySidebarWidget.panelController.inventoryMinimized = false
                    }
                }
            }
        },
        State {
            name: "MINIMIZED"
            PropertyChanges { target: inventoryMaximized; visible: false }
            PropertyChanges { target: inventoryMinimized; visible: true }
            PropertyChanges { target: statusBar; width: 108 }
            PropertyChanges { target: combatControls; state: "MINIMIZED" }
            StateChangeScript {
                name: "minimizeStateEntered"
                script: {
                    if (inventorySidebarWidget.hasPanelController()) {
                        inventorySidebarWidget.panelController.inventoryMinimized = true
                    }
                }
            }
        }
    ]

    Component {
        id: containerSlotTemplate
        ContainerSlot {
            slotID: modelData.slotID
            slotText: modelData.text
            slotAppearanceInstanceSpriteInfo: modelData.appearanceInstanceSpriteInfo
            acceptsDrop: modelData.acceptsDrop
            slotBackgroundImageSource: modelData.backgroundImage
            tutorialMarkerID: modelData.tutorialMarkerID
            showGoldenBorder: inventorySidebarWidget.adventurersBlessing

            Component.onCompleted: {
                clicked.connect(inventorySidebarWidget.slotClicked)
                entered.connect(inventorySidebarWidget.slotEntered)
                exited.connect(inventorySidebarWidget.slotExited)
                startDrag.connect(inventorySidebarWidget.slotStartDrag)
                dragDropped.connect(inventorySidebarWidget.slotDragDropped)
                targetSelected.connect(inventorySidebarWidget.slotTargetSelected)
            }
        }
    }

    RowLayout {
        id: wrapper
        spacing: 0
        anchors.left: parent.left
        anchors.top: parent.top

        Component {
            id: soulOrCapacityComponent
            Item {
                width: 34
                height: 20

                property string slotCaption: "caption"
                property string slotText: "text"
                property alias borderImageVisible: borderImage.visible
                property alias tooltipText: tooltip.text

                BorderImage {
                    id: borderImage
                    source: "/images/containerslot.png"
                    border.left: 1
                    border.top: 1
                    border.right: 1
                    border.bottom: 1
                    horizontalTileMode: BorderImage.Repeat
                    verticalTileMode: BorderImage.Repeat
                    anchors.fill: parent
                }
                QuelmText {
                    id: textCaption
                    styleType: "InventoryOverlay"
                    text: parent.slotCaption
                    font.pixelSize: 8
                    font.weight: Font.ExtraBold
                    anchors.top: parent.top
                    anchors.topMargin: -1
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                QuelmText {
                    styleType: "InventoryOverlay"
                    renderType: Text.QtRendering
                    text: parent.slotText
                    transform: Scale { xScale: 0.8; origin.x: 17 }
                    anchors.top: textCaption.bottom
                    anchors.topMargin: -2
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Tooltip {
                    id: tooltip
                    anchors.fill: parent
                }
            }
        }

        Item {
            id: inventoryMaximized
            objectName: "inventoryMaximized"
            implicitWidth: 106
            implicitHeight: 142

            QuelmIconButton {
                id: minButton
                objectName: "inventoryMinimizeButton"
                sourceUp: "/images/skin/classic/min-button-small-up.png"
                sourceDown: "/images/skin/classic/min-button-small-down.png"
                tooltipText: qsTrId("inventory_minimize_inventory_tooltip")
                anchors.left: parent.left
                anchors.top: parent.top
                onClicked: inventorySidebarWidget.state = "MINIMIZED"
            }

            Image {
                id: iconAdventurersBlessingMaximized
                objectName: "iconAdventurersBlessingMaximized"
                source: "/images/icon-adventurers-blessing.png"
                visible: inventorySidebarWidget.adventurersBlessing
                anchors.left: minButton.right
                anchors.leftMargin: 2

                Tooltip {
                    anchors.fill: parent
                    text: qsTrId("inventory_adventurers_blessing_tooltip")
                }
                Lenshelp {
                    anchors.fill: parent
                    z: 100
                    content: qsTrId("inventory_adventurers_blessing_lenshelp")
                    caption: qsTrId("inventory_adventurers_blessing_lenshelp_caption")
                }
            }

            QuelmIconButton {
                objectName: "storeInboxButton"
                sourceUp: "/images/button-store-inbox-up.png"
                sourceDown: "/images/button-store-inbox-down.png"
                tooltipText: qsTrId("inventory_store_inbox_button_tooltip")
                anchors.right: parent.right
                onClicked: {
                    if (inventorySidebarWidget.hasPanelController()) {
                        inventorySidebarWidget.panelController.onStoreInboxButtonClicked()
                    }
                }

                Lenshelp {
                    anchors.fill: parent
                    z: 100
                    content: qsTrId("inventory_store_inbox_lenshelp")
                    caption: qsTrId("inventory_store_inbox_lenshelp_caption")
                }
            }

            Row {
                spacing: 2
                anchors.left: parent.left
                anchors.top: parent.top

                Column {
                    spacing: 2
                    Item { width: 1; height: 12 }
                    Repeater {
                        objectName: "leftSideSlots"
                        model: inventorySidebarWidget.leftSideContainerSlots
                        delegate: containerSlotTemplate
                    }
                    Loader {
                        sourceComponent: soulOrCapacityComponent
                        onLoaded: {
                            item.slotCaption = qsTrId("inventory_soulpoints")
                            item.slotText = Qt.binding(function() { return inventorySidebarWidget.soulpointsValue })
                            item.tooltipText = qsTrId("inventory_soulpoints_tooltip")
                        }
                        Lenshelp {
                            anchors.fill: parent
                            z: 100
                            content: qsTrId("inventory_soulpoints_lenshelp")
                            caption: qsTrId("inventory_soulpoints_lenshelp_caption")
                        }
                    }
                }
                Column {
                    spacing: 2
                    Repeater {
                        objectName: "middleSlots"
                        model: inventorySidebarWidget.middleContainerSlots
                        delegate: containerSlotTemplate
                    }
                }
                Column {
                    spacing: 2
                    Item { width: 1; height: 12 }
                    Repeater {
                        objectName: "rightSideSlots"
                        model: inventorySidebarWidget.rightSideContainerSlots
                        delegate: containerSlotTemplate
                    }
                    Loader {
                        sourceComponent: soulOrCapacityComponent
                        onLoaded: {
                            item.slotCaption = qsTrId("inventory_capacity")
                            item.slotText = Qt.binding(function() { return inventorySidebarWidget.capacityValue })
                            item.tooltipText = qsTrId("inventory_capacity_tooltip")
                        }
                        Lenshelp {
                            anchors.fill: parent
                            z: 100
                            content: qsTrId("inventory_capacity_lenshelp")
                            caption: qsTrId("inventory_capacity_lenshelp_caption")
                        }
                    }
                }
            }

            Lenshelp {
                anchors.fill: parent
                z: -1
                content: qsTrId("inventory_lenshelp")
                caption: qsTrId("inventory_lenshelp_caption")
                triggerRect: mapFromItem(inventorySidebarWidget.panelRoot, 0, 0, inventorySidebarWidget.panelRoot.width,
                                         inventorySidebarWidget.panelRoot.height)
            }
        }

        Item {
            id: inventoryMinimized
            objectName: "inventoryMinimized"
            visible: false
            implicitWidth: 46
            implicitHeight: 42

            QuelmIconButton {
                id: maxButton
                objectName: "inventoryMaximizeButton"
                sourceUp: "/images/skin/classic/max-button-small-up.png"
                sourceDown: "/images/skin/classic/max-button-small-down.png"
                tooltipText: qsTrId("inventory_maximize_inventory_tooltip")
                anchors.left: parent.left
                anchors.top: parent.top
                onClicked: inventorySidebarWidget.state = ""
            }

            QuelmIconButton {
                id: enableExpertMode
                checkable: true
                buttonShouldBeChecked: combatControls.expertModeEnabled
                enabled: combatControls.exportModeButtonEnable
                sourceUp: enabled ? "/images/button-expert-small-up.png" : "/images/button-expert-small-disabled.png"
                sourceDown: enabled ? "/images/button-expert-small-down.png" : "/images/button-expert-small-disabled.png"
                tooltipText: qsTrId("inventory_expert_button_tooltip")
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                onClicked: combatControls.expertModeEnabled = checked
                onEnabledChanged: combatControls.expertModeEnabled = false

                Lenshelp {
                    anchors.fill: parent
                    z: 100
                    content: qsTrId("inventory_expert_button_lenshelp")
                    caption: qsTrId("inventory_expert_button_lenshelp_caption")
                    triggerRect: mapFromItem(inventorySidebarWidget.panelRoot, 0, 0,
                                             inventorySidebarWidget.panelRoot.width,
                                             inventorySidebarWidget.panelRoot.height)
                }
            }

            BorderImage {
                id: borderImage
                source: "/images/containerslot.png"
                border.left: 1
                border.top: 1
                border.right: 1
                border.bottom: 1
                horizontalTileMode: BorderImage.Repeat
                verticalTileMode: BorderImage.Repeat
                anchors.fill: parent
                anchors.leftMargin: 14

                Rectangle {
                    id: highlightBorder
                    z: 999
                    color: "transparent"
                    border.width: 1
                    border.color: "white"
                    anchors.fill: parent
                    visible: minimizedInventoryDropArea.containsDrag
                }

                QuelmObjectDropArea {
                    id: minimizedInventoryDropArea
                    objectName: "minimizedInventoryDropArea"
                    anchors.fill: parent
                    onDropped: inventorySidebarWidget.slotDragDropped(0)
                }

                Column {
                    spacing: 2
                    Loader {
                        sourceComponent: soulOrCapacityComponent
                        onLoaded: {
                            item.slotCaption = qsTrId("inventory_capacity")
                            item.borderImageVisible = false
                            item.slotText = Qt.binding(function() { return inventorySidebarWidget.capacityValue })
                        }
                        Lenshelp {
                            anchors.fill: parent
                            z: 100
                            content: qsTrId("inventory_capacity_lenshelp") + qsTrId("inventory_minimized_lenshelp")
                            caption: qsTrId("inventory_capacity_lenshelp_caption")
                        }
                    }
                    Loader {
                        sourceComponent: soulOrCapacityComponent
                        onLoaded: {
                            item.slotCaption = qsTrId("inventory_soulpoints")
                            item.borderImageVisible = false
                            item.slotText = Qt.binding(function() { return inventorySidebarWidget.soulpointsValue })
                        }
                        Lenshelp {
                            anchors.fill: parent
                            z: 100
                            content: qsTrId("inventory_soulpoints_lenshelp") + qsTrId("inventory_minimized_lenshelp")
                            caption: qsTrId("inventory_soulpoints_lenshelp_caption")
                        }
                    }
                }
            }

            Lenshelp {
                anchors.fill: parent
                z: -1
                content: qsTrId("inventory_minimized_lenshelp")
                caption: qsTrId("inventory_minimized_lenshelp_caption")
                triggerRect: mapFromItem(inventorySidebarWidget.panelRoot, 0, 0, inventorySidebarWidget.panelRoot.width,
                                         inventorySidebarWidget.panelRoot.height)
            }
        }
    }

    CombatControls {
        id: combatControls
        objectName: "combatControls"
        anchors.right: parent.right
        anchors.top: parent.top
    }

    RowLayout {
        id: statusBar
        spacing: 2
        width: 106
        anchors.left: parent.left
        anchors.top: wrapper.bottom
        anchors.topMargin: 2

        Image {
            id: iconAdventurersBlessingMinimized
            source: "/images/icon-adventurers-blessing.png"
            visible: inventoryMinimized.visible && inventorySidebarWidget.adventurersBlessing
            Layout.alignment: Qt.AlignTop

            Tooltip {
                anchors.fill: parent
                text: qsTrId("inventory_adventurers_blessing_tooltip")
            }
            Lenshelp {
                anchors.fill: parent
                content: qsTrId("inventory_adventurers_blessing_lenshelp")
                caption: qsTrId("inventory_adventurers_blessing_lenshelp_caption")
            }
        }

        // One icon per player state, as many as fit its width.
        StatesBar {
            id: statesBar
            objectName: "statesBar"

            Layout.fillWidth: true
            height: 13

            Lenshelp {
                anchors.fill: parent
                content: qsTrId("inventory_states_lenshelp")
                caption: qsTrId("inventory_states_lenshelp_caption")
            }
        }
    }

    QuelmButton {
        objectName: "stopButton"
        text: qsTrId("inventory_stop_button")
        tooltipText: qsTrId("inventory_stop_tooltip")
        height: statusBar.height
        anchors.right: parent.right
        anchors.top: statusBar.top
        onClicked: inventorySidebarWidget.stopClicked()

        Lenshelp {
            anchors.fill: parent
            content: qsTrId("inventory_stop_lenshelp")
            caption: qsTrId("inventory_stop_lenshelp_caption")
        }
    }
}
