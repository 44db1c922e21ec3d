import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: enterTextDialog

    property QtObject controller: null
    property string vipName: "Default Vip Name"
    property int vipIconID: 0
    property string vipDescription: ""
    property bool vipNotify: false
    property var vipGroupInfos: null

    function sendUpdatedVipData() {
        if (controller !== null && controller !== undefined) {
            controller.onOkClicked(vipIconID, descriptionTextArea.text, notifyCheckBox.checked)
        }
    }

    onVipDescriptionChanged: {
        descriptionTextArea.text = vipDescription
        descriptionTextArea.cursorPosition = vipDescription.length
    }

    // Wide enough for a full row of icons whatever the size of their buttons.
    width: Math.max(285, vipIconGrid.implicitWidth + 2 * QuelmStyle.dialogMarginBorder)
    caption: qsTrId("edit_vip_caption")
    onReturnPressedFunction: sendUpdatedVipData
    onCancelPressedFunction: (controller === null || controller === undefined) ? null : controller.onCancelClicked
    initialFocusItem: descriptionTextArea

    ColumnLayout {
        id: columns
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginUnrelated

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.fillWidth: true

            QuelmText {
                id: vipNameText
                objectName: "vipNameText"
                styleType: "Dialog"
                textFormat: Text.PlainText
                text: enterTextDialog.vipName
                Layout.fillWidth: true
            }
            QuelmHorizontalSeparator {
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.fillWidth: true

            QuelmText {
                styleType: "Dialog"
                text: qsTrId("edit_vip_select_type")
                Layout.fillWidth: true
            }
            GridLayout {
                id: vipIconGrid
                objectName: "vipIconGrid"
                columns: QuelmStyle.numberOfVipIconsPerSelectRow
                columnSpacing: QuelmStyle.marginRelated
                rowSpacing: QuelmStyle.marginRelated

                ExclusiveGroup {
                    id: selectedVipIcon
                }
                Repeater {
                    objectName: "vipIconRepeater"
                    model: QuelmStyle.numberOfVipIcons
                    delegate: QuelmIconSelectionButton {
                        objectName: "vipIconButton" + modelData
                        iconPath: "image://vip-icons/" + modelData
                        checked: modelData == enterTextDialog.vipIconID
                        exclusiveGroup: selectedVipIcon
                        onClicked: enterTextDialog.vipIconID = modelData
                    }
                }
            }
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.fillWidth: true

            QuelmText {
                styleType: "Dialog"
                text: qsTrId("edit_vip_description")
                Layout.fillWidth: true
            }
            QuelmTextArea {
                id: descriptionTextArea
                objectName: "descriptionTextArea"
                focus: true
                maximumLength: QuelmStyle.maxDescriptionLength
                textFormat: TextEdit.PlainText
                KeyNavigation.tab: descriptionTextArea
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                // The area would take Return as a line break; the note is short, and Return confirms
                // the dialog as OK does wherever the keys are.
                Keys.onReturnPressed: enterTextDialog.defaultReturnAction()
                Keys.onEnterPressed: enterTextDialog.defaultReturnAction()
            }
        }

        QuelmMenuOptionCheckBox {
            id: notifyCheckBox
            objectName: "notifyCheckBox"
            text: qsTrId("edit_vip_notify_on_login")
            checked: enterTextDialog.vipNotify
            Layout.fillWidth: true
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        QuelmText {
            styleType: "Dialog"
            text: qsTrId("edit_vip_groups_caption")
            Layout.fillWidth: true
        }

        ListView {
            id: vipGroupsList
            objectName: "vipGroupsList"
            property int groupEntryHeight: 15
            model: enterTextDialog.vipGroupInfos
            height: groupEntryHeight * count
            interactive: false
            Layout.fillWidth: true
            Layout.preferredHeight: groupEntryHeight * count

            delegate: QuelmCheckBox {
                id: groupCheckBox
                text: modelData.groupName
                textFormat: Text.PlainText
                checked: modelData.selected
                height: vipGroupsList.groupEntryHeight
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.rightMargin: 7

                Binding {
                    target: modelData
                    property: "selected"
                    value: groupCheckBox.checked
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
                onClicked: enterTextDialog.sendUpdatedVipData()
            }
            QuelmButton {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: {
                    if (enterTextDialog.controller !== null && enterTextDialog.controller !== undefined) {
                        enterTextDialog.controller.onCancelClicked()
                    }
                }
            }
        }
    }
}
