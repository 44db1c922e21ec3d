import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmDialog {
    id: inspectPlayerDialog

    property var controller: null
    property bool showInventory: true
    property var currentSelectedObject: null
    property var inspectObjectList: hasController() ? controller.inspectObjectList : null
    property var leftSideInventorySlots: null
    property var middleInventorySlots: null
    property var rightSideInventorySlots: null
    property var playerInformation: null
    property bool allowHoverMouse: false

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function isSet(value) {
        return value !== null && value !== undefined
    }

    function closeDialog() {
        if (hasController()) {
            controller.okButtonClicked()
        }
    }

    function setCurrentSelectedObject(object) {
        currentSelectedObject = object
    }

    function setPointingHand(enabled) {
        if (typeof quelmMouseCursorController !== "undefined" && isSet(quelmMouseCursorController)) {
            quelmMouseCursorController.setPointingHand(enabled)
        }
    }

    width: 700
    caption: isSet(playerInformation) ? qsTrId("inspect_player_caption") + " " + playerInformation.objectName
                                      : qsTrId("inspect_player_caption")
    initialFocusItem: inspectPlayerDialog
    onReturnPressedFunction: closeDialog
    onCancelPressedFunction: closeDialog

    onInspectObjectListChanged: {
        allowHoverMouse = false
        if (isSet(inspectObjectList) && inspectObjectList.length === 11) {
            leftSideInventorySlots = [inspectObjectList[1], inspectObjectList[5], inspectObjectList[8]]
            middleInventorySlots = [inspectObjectList[0], inspectObjectList[3], inspectObjectList[6],
                                    inspectObjectList[7]]
            rightSideInventorySlots = [inspectObjectList[2], inspectObjectList[4], inspectObjectList[9]]
            playerInformation = inspectObjectList[10]
            currentSelectedObject = playerInformation
            delayAllowHoverMouse.start()
        } else {
            leftSideInventorySlots = null
            middleInventorySlots = null
            rightSideInventorySlots = null
            playerInformation = null
            currentSelectedObject = null
        }
    }

    Timer {
        id: delayAllowHoverMouse
        interval: 0
        repeat: false
        running: false
        onTriggered: inspectPlayerDialog.allowHoverMouse = true
    }

    Component {
        id: inventorySlotBlank

        Item {
            property var inspectModel: modelData

            objectName: "inventorySlot"
            Layout.preferredWidth: spriteView.width
            Layout.preferredHeight: spriteView.height

            ColumnLayout {
                id: spriteView

                property var inspectModel: modelData

                spacing: QuelmStyle.marginRelated

                Image {
                    source: "/images/backdrop-dark-grey.png"
                    fillMode: Image.Tile
                    Layout.preferredWidth: QuelmStyle.inspectObjectSpriteOuterSize
                    Layout.preferredHeight: QuelmStyle.inspectObjectSpriteOuterSize

                    BorderImage {
                        source: "/images/containerslot-border-large.png"
                        border.left: 1
                        border.right: 1
                        border.top: 1
                        border.bottom: 1
                        horizontalTileMode: BorderImage.Repeat
                        verticalTileMode: BorderImage.Repeat
                        anchors.fill: parent

                        AppearanceInstanceSpriteViewer {
                            height: QuelmStyle.inspectObjectSpriteViewSize
                            width: height
                            anchors.centerIn: parent
                            appearanceInstanceSpriteInfo: spriteView.inspectModel.displaySprite
                            fixedScaleFactor: QuelmStyle.inspectObjectScaleFactor
                            smoothTextureFiltering: hasController() ? controller.clientSettingSmoothFiltering : false
                        }

                        Image {
                            objectName: "emptySlotPicture"
                            width: QuelmStyle.inspectObjectSpriteViewSize
                            height: QuelmStyle.inspectObjectSpriteViewSize
                            anchors.centerIn: parent
                            source: spriteView.inspectModel.backgroundImageUrl
                            visible: spriteView.inspectModel.objectName === ""
                            smooth: hasController() ? controller.clientSettingSmoothFiltering : false
                        }

                        QuelmText {
                            styleType: "InventoryOverlay"
                            style: Text.Outline
                            textFormat: Text.PlainText
                            text: spriteView.inspectModel.textOnSprite
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 2
                        }

                        Rectangle {
                            objectName: "selectionFrame"
                            color: "transparent"
                            border.width: 1
                            border.color: "white"
                            anchors.fill: parent
                            visible: spriteView.inspectModel === inspectPlayerDialog.currentSelectedObject
                        }
                    }
                }
            }

            MouseArea {
                objectName: "slotMouseArea"
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: inspectPlayerDialog.allowHoverMouse && inspectModel.objectName !== ""
                enabled: inspectPlayerDialog.allowHoverMouse && inspectModel.objectName !== ""
                onClicked: inspectPlayerDialog.setCurrentSelectedObject(inspectModel)
                onEntered: inspectPlayerDialog.setPointingHand(true)
                onExited: inspectPlayerDialog.setPointingHand(false)
            }
        }
    }

    ColumnLayout {
        spacing: QuelmStyle.marginUnrelated
        anchors.left: parent.left
        anchors.right: parent.right

        RowLayout {
            spacing: QuelmStyle.marginUnrelated
            Layout.fillWidth: true

            ColumnLayout {
                Item {
                    Layout.preferredWidth: inventoryView.width
                    Layout.preferredHeight: inventoryView.height

                    RowLayout {
                        id: inventoryView
                        objectName: "inventoryView"
                        visible: inspectPlayerDialog.showInventory
                        spacing: QuelmStyle.marginRelated

                        ColumnLayout {
                            id: leftInventoryView
                            spacing: QuelmStyle.marginRelated

                            Repeater {
                                model: inspectPlayerDialog.leftSideInventorySlots
                                delegate: inventorySlotBlank
                            }
                        }

                        ColumnLayout {
                            id: middleInventoryView
                            spacing: QuelmStyle.marginRelated

                            Repeater {
                                model: inspectPlayerDialog.middleInventorySlots
                                delegate: inventorySlotBlank
                            }
                        }

                        ColumnLayout {
                            id: rightInventoryView
                            spacing: QuelmStyle.marginRelated

                            Repeater {
                                model: inspectPlayerDialog.rightSideInventorySlots
                                delegate: inventorySlotBlank
                            }
                        }
                    }

                    AppearanceInstanceSpriteViewer {
                        objectName: "outfitView"
                        visible: !inspectPlayerDialog.showInventory
                        anchors.fill: parent
                        fixedScaleFactor: 3
                        appearanceInstanceSpriteInfo: isSet(playerInformation) ? playerInformation.displaySprite : null
                        smoothTextureFiltering: hasController() ? controller.clientSettingSmoothFiltering : false
                    }
                }

                QuelmButton {
                    objectName: "toggleButton"
                    tooltipText: inspectPlayerDialog.showInventory ? qsTrId("inspect_player_details_toolitp")
                                                                   : qsTrId("inspect_equipment_details_tooltip")
                    imageSource: inspectPlayerDialog.showInventory ? "/images/icon-playerdetails.png"
                                                                   : "/images/icon-equipmentdetails.png"
                    Layout.preferredWidth: QuelmStyle.inspectObjectSpriteOuterSize
                    Layout.preferredHeight: QuelmStyle.inspectObjectSpriteOuterSize / 2
                    Layout.alignment: Qt.AlignHCenter
                    onClicked: {
                        inspectPlayerDialog.setCurrentSelectedObject(playerInformation)
                        inspectPlayerDialog.showInventory = !inspectPlayerDialog.showInventory
                    }
                }
            }

            ColumnLayout {
                id: informationView
                spacing: QuelmStyle.marginRelated
                Layout.fillWidth: true
                Layout.fillHeight: true

                RowLayout {
                    spacing: QuelmStyle.marginRelated
                    Layout.fillWidth: true

                    QuelmText {
                        objectName: "selectedHeading"
                        text: isSet(currentSelectedObject)
                              ? qsTrId("inspect_inspecting").arg(currentSelectedObject.objectName) : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        Layout.alignment: Qt.AlignBottom | Qt.AlignLeft
                        Layout.fillWidth: true
                    }

                    Repeater {
                        model: isSet(currentSelectedObject) ? currentSelectedObject.imbumentIcons : null

                        BorderImage {
                            source: "/images/1pixel-down-frame.png"
                            border.left: 1
                            border.right: 1
                            border.top: 1
                            border.bottom: 1
                            horizontalTileMode: BorderImage.Repeat
                            verticalTileMode: BorderImage.Repeat
                            Layout.preferredWidth: QuelmStyle.inspectObjectSpriteOuterSize
                            Layout.preferredHeight: QuelmStyle.inspectObjectSpriteOuterSize

                            Image {
                                source: modelData
                                anchors.centerIn: parent
                            }
                        }
                    }
                }

                QuelmTextArea {
                    objectName: "objectInformation"
                    readOnly: true
                    text: isSet(currentSelectedObject) ? currentSelectedObject.objectInformation : ""
                    textFormat: TextEdit.RichText
                    wrapMode: TextEdit.Wrap
                    KeyNavigation.tab: inspectPlayerDialog
                    flickableItem.boundsBehavior: Flickable.StopAtBounds
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginRelated
            Layout.alignment: Qt.AlignRight

            QuelmIconButton {
                objectName: "copyButton"
                sourceUp: "/images/button-copytoclipboard-up.png"
                sourceDown: "/images/button-copytoclipboard-down.png"
                tooltipText: qsTrId("inspect_copy_information")
                onClicked: {
                    if (hasController() && isSet(currentSelectedObject)) {
                        controller.copyToClipboarClicked(currentSelectedObject.clipboardReadyText)
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                objectName: "closeButton"
                text: qsTrId("close")
                onClicked: inspectPlayerDialog.closeDialog()
            }
        }
    }
}
