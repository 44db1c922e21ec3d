import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: messageDialog

    property string message: "Default text"
    property var buttons
    property var controller
    property bool textCentered: false
    property bool useStyledText: false

    caption: "Message"
    implicitWidth: 300
    initialFocusItem: messageDialog
    KeyNavigation.tab: messageDialog

    onControllerChanged: {
        if (controller !== null && controller !== undefined) {
            onReturnPressedFunction = controller.onDialogReturnKeyPressed
            onCancelPressedFunction = controller.onDialogEscapeKeyPressed
            onKeyPressedFunction = controller.onDialogKeyPressed
        } else {
            onReturnPressedFunction = null
            onCancelPressedFunction = null
            onKeyPressedFunction = null
        }
    }

    // Server texts arrive here too: they stay plain text unless the owner asks for markup.
    QuelmText {
        id: textLengthMeasurement
        visible: false
        text: messageDialog.message
        textFormat: messageDialog.useStyledText ? Text.StyledText : Text.PlainText
        wrapMode: Text.NoWrap
        elide: Text.ElideNone
        horizontalAlignment: messageDialog.textCentered ? Text.AlignHCenter : Text.AlignLeft

        onTextChanged: {
            var measuredWidth = contentWidth + 2 * QuelmStyle.dialogMarginBorder
            messageDialog.width = Math.ceil(Math.max(messageDialog.implicitWidth,
                                                     Math.min(QuelmStyle.clientMinWidth * 0.75, measuredWidth)))
            messageDialog.centerDialog()
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginUnrelated

        QuelmBoundedScrollView {
            objectName: "messageTextView"
            Layout.fillWidth: true

            QuelmText {
                id: messageText
                objectName: "messageText"
                text: messageDialog.message
                textFormat: messageDialog.useStyledText ? Text.StyledText : Text.PlainText
                horizontalAlignment: messageDialog.textCentered ? Text.AlignHCenter : Text.AlignLeft
                // A server's word may be longer than the line.
                wrapMode: Text.Wrap
                width: parent.width
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignRight

            Repeater {
                id: buttonRepeater
                model: messageDialog.buttons

                QuelmButton {
                    text: modelData.label
                    onClicked: {
                        if (messageDialog.controller !== null && messageDialog.controller !== undefined) {
                            messageDialog.controller.onDialogButtonClicked(modelData.identifier)
                        }
                    }
                }
            }
        }
    }
}
