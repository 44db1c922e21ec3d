import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: recordKeyboardShortcutDialog

    property var controller: null
    readonly property bool hasController: controller !== null && controller !== undefined
    property string keySequence: hasController ? controller.keySequence : "<Empty>"
    property bool keySequenceOccupied: hasController ? controller.keySequenceOccupied : true
    property bool keySequenceHardcoded: hasController ? controller.keySequenceHardcoded : true
    property string actionDescription: hasController ? controller.actionDescription : ""
    property string chatMode: hasController ? (controller.chatModeOn ? qsTrId("chat_mode_on") : qsTrId("chat_mode_off")) : "<error>"
    property bool onlySingleKey: hasController ? controller.onlySingleKey : false

    width: 400
    caption: qsTrId("edit_hotkey_caption").arg(actionDescription)
    initialFocusItem: recordKeyboardShortcutDialog
    KeyNavigation.tab: recordKeyboardShortcutDialog

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: QuelmStyle.marginUnrelated

        QuelmText {
            objectName: "chatModeText"
            text: qsTrId("edit_hotkey_chatmode").arg(recordKeyboardShortcutDialog.chatMode)
            Layout.alignment: Qt.AlignHCenter
        }

        QuelmFrame1PixelDown {
            Layout.fillWidth: true
            Layout.preferredHeight: infoLayout.height

            ColumnLayout {
                id: infoLayout
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: QuelmStyle.marginUnrelated
                anchors.rightMargin: QuelmStyle.marginUnrelated
                spacing: QuelmStyle.marginRelated

                QuelmText {
                    objectName: "keySequenceText"
                    text: recordKeyboardShortcutDialog.keySequence
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: QuelmStyle.marginUnrelated
                    Layout.bottomMargin: QuelmStyle.marginUnrelated
                }
            }
        }

        QuelmText {
            objectName: "instructionText"
            text: qsTrId("edit_hotkey_text").arg(recordKeyboardShortcutDialog.actionDescription)
                  + (recordKeyboardShortcutDialog.onlySingleKey ? "\n\n" + qsTrId("only_single_keys_allowed") : "")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignHCenter
        }

        QuelmText {
            objectName: "warningText"
            text: recordKeyboardShortcutDialog.keySequenceHardcoded
                  ? qsTrId("hotkey_already_in_use_hardcoded")
                  : (recordKeyboardShortcutDialog.keySequenceOccupied ? qsTrId("hotkey_already_in_use") : "")
            color: QuelmStyle.red1
            opacity: recordKeyboardShortcutDialog.keySequenceOccupied | recordKeyboardShortcutDialog.keySequenceHardcoded
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            QuelmButton {
                objectName: "okButton"
                text: qsTrId("ok")
                enabled: !recordKeyboardShortcutDialog.keySequenceHardcoded
                Layout.alignment: Qt.AlignRight
                onClicked: {
                    if (recordKeyboardShortcutDialog.hasController) {
                        controller.onOkButtonClicked()
                    }
                }
            }

            QuelmButton {
                objectName: "clearButton"
                text: qsTrId("clear")
                Layout.alignment: Qt.AlignRight
                onClicked: {
                    if (recordKeyboardShortcutDialog.hasController) {
                        controller.onClearButtonClicked()
                    }
                }
            }

            QuelmButton {
                objectName: "cancelButton"
                text: qsTrId("cancel")
                Layout.alignment: Qt.AlignRight
                onClicked: {
                    if (recordKeyboardShortcutDialog.hasController) {
                        controller.onCancelButtonClicked()
                    }
                }
            }
        }
    }
}
