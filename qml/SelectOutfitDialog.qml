import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmDialog {
    id: selectOutfitDialog

    property QtObject controller: null
    property var hsvColors
    property var dialogData: null
    property bool clientSettingSmoothFiltering: false

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function hasData() {
        return dialogData !== null && dialogData !== undefined
    }

    function sendEnteredDataToController() {
        if (hasController()) {
            controller.onOkClicked()
        }
    }

    function callController(name) {
        if (hasController()) {
            controller[name]()
        }
    }

    width: 330
    caption: qsTrId("select_outfit_caption")
    onReturnPressedFunction: sendEnteredDataToController
    onCancelPressedFunction: hasController() ? controller.onCancelClicked : null
    initialFocusItem: selectOutfitDialog
    KeyNavigation.tab: selectOutfitDialog

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginUnrelated

        RowLayout {
            spacing: 0
            Layout.fillWidth: true

            ColumnLayout {
                id: outfitSelection
                spacing: QuelmStyle.marginRelated

                QuelmFrame1PixelDown {
                    id: outfitSpriteViewerBorder
                    Layout.preferredWidth: 145
                    Layout.preferredHeight: 145

                    AppearanceInstanceSpriteViewer {
                        id: outfitSpriteViewer
                        objectName: "outfitSpriteViewer"
                        width: 128
                        height: 128
                        anchors.centerIn: parent
                        fixedScaleFactor: QuelmStyle.outfitMountScaleFactor
                        smoothTextureFiltering: selectOutfitDialog.clientSettingSmoothFiltering
                        appearanceInstanceSpriteInfo: hasData() ? dialogData.outfitSpriteInfoWrapper : null
                    }

                    QuelmIconButton {
                        id: buttonStoreOutfits
                        objectName: "buttonStoreOutfits"
                        sourceUp: "/images/button-storeicon-up.png"
                        sourceDown: "/images/button-storeicon-down.png"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: 2
                        onClicked: selectOutfitDialog.callController("onClickedOpenStoreOutfits")
                    }
                }

                RowLayout {
                    spacing: QuelmStyle.marginRelated
                    Layout.fillWidth: true

                    QuelmIconButton {
                        id: buttonOutfitPrevious
                        objectName: "buttonOutfitPrevious"
                        sourceUp: "/images/button-arrow-left-up.png"
                        sourceDown: "/images/button-arrow-left-down.png"
                        onClicked: selectOutfitDialog.callController("onClickedPreviousOutfit")
                    }

                    QuelmFrame1PixelDown {
                        Layout.preferredWidth: outfitSpriteViewerBorder.Layout.preferredWidth - buttonOutfitPrevious.width
                                               - buttonOutfitNext.width - 2 * QuelmStyle.marginRelated
                        Layout.preferredHeight: buttonOutfitPrevious.implicitHeight

                        QuelmText {
                            id: outfitName
                            objectName: "outfitName"
                            styleType: "Dialog"
                            anchors.fill: parent
                            anchors.margins: 1
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: hasData() ? dialogData.outfitName : qsTrId("dummy_unknown")
                        }
                    }

                    QuelmIconButton {
                        id: buttonOutfitNext
                        objectName: "buttonOutfitNext"
                        sourceUp: "/images/button-arrow-right-up.png"
                        sourceDown: "/images/button-arrow-right-down.png"
                        onClicked: selectOutfitDialog.callController("onClickedNextOutfit")
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            ColumnLayout {
                id: mountOutfitSelection
                spacing: QuelmStyle.marginRelated

                QuelmFrame1PixelDown {
                    id: mountOutfitSpriteViewerBorder
                    Layout.preferredWidth: 145
                    Layout.preferredHeight: 145

                    AppearanceInstanceSpriteViewer {
                        id: mountOutfitSpriteViewer
                        objectName: "mountOutfitSpriteViewer"
                        width: 128
                        height: 128
                        anchors.centerIn: parent
                        fixedScaleFactor: QuelmStyle.outfitMountScaleFactor
                        smoothTextureFiltering: selectOutfitDialog.clientSettingSmoothFiltering
                        appearanceInstanceSpriteInfo: hasData() ? dialogData.mountOutfitSpriteInfoWrapper : null
                    }

                    QuelmIconButton {
                        id: buttonStoreMounts
                        objectName: "buttonStoreMounts"
                        sourceUp: "/images/button-storeicon-up.png"
                        sourceDown: "/images/button-storeicon-down.png"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: 2
                        onClicked: selectOutfitDialog.callController("onClickedOpenStoreMounts")
                    }
                }

                RowLayout {
                    spacing: QuelmStyle.marginRelated
                    Layout.fillWidth: true

                    QuelmIconButton {
                        id: buttonMountOutfitPrevious
                        objectName: "buttonMountOutfitPrevious"
                        sourceUp: "/images/button-arrow-left-up.png"
                        sourceDown: "/images/button-arrow-left-down.png"
                        onClicked: selectOutfitDialog.callController("onClickedPreviousMountOutfit")
                    }

                    QuelmFrame1PixelDown {
                        Layout.preferredWidth: mountOutfitSpriteViewerBorder.Layout.preferredWidth
                                               - buttonMountOutfitPrevious.width - buttonMountOutfitNext.width
                                               - 2 * QuelmStyle.marginRelated
                        Layout.preferredHeight: buttonMountOutfitPrevious.implicitHeight

                        QuelmText {
                            id: mountOutfitName
                            objectName: "mountOutfitName"
                            styleType: "Dialog"
                            anchors.fill: parent
                            anchors.margins: 1
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: hasData() ? dialogData.mountOutfitName : qsTrId("dummy_unknown")
                        }
                    }

                    QuelmIconButton {
                        id: buttonMountOutfitNext
                        objectName: "buttonMountOutfitNext"
                        sourceUp: "/images/button-arrow-right-up.png"
                        sourceDown: "/images/button-arrow-right-down.png"
                        onClicked: selectOutfitDialog.callController("onClickedNextMountOutfit")
                    }
                }
            }
        }

        RowLayout {
            spacing: 0
            Layout.preferredWidth: colorPickerTabView.implicitWidth
            Layout.maximumWidth: colorPickerTabView.implicitWidth
            Layout.alignment: Qt.AlignCenter

            QuelmMenuOptionCheckBox {
                id: checkboxAddon1
                objectName: "checkboxAddon1"
                text: qsTrId("addon_number").arg(1)
                enabled: hasData() ? dialogData.addon1Enabled : false
                checked: hasData() ? dialogData.addon1Checked : false
                onCheckedChanged: {
                    if (hasData() && checked !== dialogData.addon1Checked) {
                        dialogData.addon1Checked = checked
                        checked = Qt.binding(function() { return hasData() ? dialogData.addon1Checked : false })
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            QuelmMenuOptionCheckBox {
                id: checkboxAddon2
                objectName: "checkboxAddon2"
                text: qsTrId("addon_number").arg(2)
                enabled: hasData() ? dialogData.addon2Enabled : false
                checked: hasData() ? dialogData.addon2Checked : false
                onCheckedChanged: {
                    if (hasData() && checked !== dialogData.addon2Checked) {
                        dialogData.addon2Checked = checked
                        checked = Qt.binding(function() { return hasData() ? dialogData.addon2Checked : false })
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            QuelmMenuOptionCheckBox {
                id: checkboxAddon3
                objectName: "checkboxAddon3"
                text: qsTrId("addon_number").arg(3)
                enabled: hasData() ? dialogData.addon3Enabled : false
                checked: hasData() ? dialogData.addon3Checked : false
                onCheckedChanged: {
                    if (hasData() && checked !== dialogData.addon3Checked) {
                        dialogData.addon3Checked = checked
                        checked = Qt.binding(function() { return hasData() ? dialogData.addon3Checked : false })
                    }
                }
            }
        }

        QuelmTabView {
            id: colorPickerTabView
            objectName: "colorPickerTabView"
            implicitWidth: 254
            implicitHeight: 114
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            Layout.alignment: Qt.AlignCenter

            // The keys stay with the dialog, so that Return and Escape keep working.
            onFocusChanged: {
                if (focus) {
                    focus = false
                    selectOutfitDialog.forceActiveFocus()
                }
            }

            states: [
                State {
                    when: selectOutfitDialog.hasData() && colorPickerTabView.currentIndex === 0
                    PropertyChanges { target: colorSelectionGrid; selectedColor: dialogData.headColorIndex }
                },
                State {
                    when: selectOutfitDialog.hasData() && colorPickerTabView.currentIndex === 1
                    PropertyChanges { target: colorSelectionGrid; selectedColor: dialogData.torsoColorIndex }
                },
                State {
                    when: selectOutfitDialog.hasData() && colorPickerTabView.currentIndex === 2
                    PropertyChanges { target: colorSelectionGrid; selectedColor: dialogData.legsColorIndex }
                },
                State {
                    when: selectOutfitDialog.hasData() && colorPickerTabView.currentIndex === 3
                    PropertyChanges { target: colorSelectionGrid; selectedColor: dialogData.detailColorIndex }
                }
            ]

            Tab {
                title: qsTrId("outfit_color_head_tab_caption")
            }
            Tab {
                title: qsTrId("outfit_color_primary_tab_caption")
            }
            Tab {
                title: qsTrId("outfit_color_secondary_tab_caption")
            }
            Tab {
                title: qsTrId("outfit_color_detail_tab_caption")
            }

            QuelmColorSelectionGrid {
                id: colorSelectionGrid
                objectName: "colorSelectionGrid"
                colors: selectOutfitDialog.hsvColors === undefined ? [] : selectOutfitDialog.hsvColors
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 4

                onSelectedColorChanged: timerSetColorFromGridToDialogData.restart()

                Timer {
                    id: timerSetColorFromGridToDialogData
                    objectName: "timerSetColorFromGridToDialogData"
                    interval: 0
                    repeat: false
                    onTriggered: {
                        if (!selectOutfitDialog.hasData()) {
                            return
                        }
                        var color = colorSelectionGrid.selectedColor
                        var part = colorPickerTabView.currentIndex
                        if (part === 0) {
                            dialogData.headColorIndex = color
                        } else if (part === 1) {
                            dialogData.torsoColorIndex = color
                        } else if (part === 2) {
                            dialogData.legsColorIndex = color
                        } else if (part === 3) {
                            dialogData.detailColorIndex = color
                        }
                    }
                }
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginUnrelated
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                id: okButton
                objectName: "okButton"
                text: qsTrId("ok")
                isDefault: true
                onClicked: selectOutfitDialog.sendEnteredDataToController()
            }

            QuelmButton {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: selectOutfitDialog.callController("onCancelClicked")
            }
        }
    }
}
