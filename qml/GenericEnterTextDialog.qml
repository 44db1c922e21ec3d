import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: enterTextDialog

    property QtObject controller: null
    property alias description: descriptionText.text
    property alias maxInputLength: enteredTextField.maximumLength
    property alias enteredText: enteredTextField.text

    function sendEnteredText() {
        if (controller !== null && controller !== undefined) {
            controller.onOkClicked(enteredTextField.text)
        }
    }

    caption: "Generic Text Input Dialog"
    width: Math.ceil(Math.max(360, captionContentWidth + 2 * QuelmStyle.dialogMarginBorder))
    onReturnPressedFunction: sendEnteredText
    onCancelPressedFunction: (controller === null || controller === undefined) ? null : controller.onCancelClicked
    initialFocusItem: enteredTextField

    ColumnLayout {
        id: columns
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginUnrelated

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.fillWidth: true

            QuelmText {
                id: descriptionText
                styleType: "Dialog"
                text: "Description:"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            QuelmTextField {
                id: enteredTextField
                objectName: "enteredTextField"
                focus: true
                KeyNavigation.tab: enteredTextField
                Layout.fillWidth: true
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
                onClicked: enterTextDialog.sendEnteredText()
            }

            QuelmButton {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.onCancelClicked()
                    }
                }
            }
        }
    }
}
