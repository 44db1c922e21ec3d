import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

TextField {
    id: textField

    property bool contextMenuEnabled: true
    property bool hasSelection: selectedText.length > 0
    property bool allowNewline: false

    implicitHeight: QuelmStyle.textFieldHeight

    style: TextFieldStyle {
        font: QuelmStyle.defaultTextFont
        textColor: control.enabled ? QuelmStyle.textFieldTextColor : QuelmStyle.textFieldDisabledTextColor
        selectionColor: QuelmStyle.textFieldSelectionColor
        padding.top: 1
        padding.bottom: 1
        background: Item {
            Rectangle {
                anchors.fill: parent
                color: QuelmStyle.textFieldBackgroundColor
            }
            QuelmFrame1PixelDown {
                id: backgroundImage
                anchors.fill: parent
            }
        }
    }

    // Typed text stays within Latin-1 (password fields keep what was typed) and on one line; each
    // change replaces one offending character and re-enters until none is left.
    onTextChanged: {
        if (echoMode === TextInput.Normal) {
            var latin1Text = text.replace(QuelmStyle.regExpSingleNonASCIIChar, "?")
            if (latin1Text !== text) {
                var position = cursorPosition
                text = latin1Text
                cursorPosition = position
            }
        }
        if (!allowNewline) {
            var singleLineText = text.replace("\n", " ")
            if (singleLineText !== text) {
                text = singleLineText
            }
        }
    }

    // The clipboard goes through the program's own copy path, never the editor's.
    Keys.onPressed: {
        if (typeof quelmTextCopyController === "undefined" || quelmTextCopyController === null) {
            return
        }
        if (event.key === Qt.Key_C && (event.modifiers & Qt.ControlModifier)) {
            quelmTextCopyController.copyFromTextInputQmlItemIfPossible(textField)
            event.accepted = true
        } else if (event.key === Qt.Key_X && (event.modifiers & Qt.ControlModifier)) {
            quelmTextCopyController.cutFromTextInputQmlItemIfPossible(textField)
            event.accepted = true
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: {
            if (textField.contextMenuEnabled && typeof quelmContextMenuController !== "undefined"
                    && quelmContextMenuController !== null) {
                quelmContextMenuController.showContextMenuForTextInputQmlItem(textField)
            }
        }
    }
}
