import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

TextInput {
    id: textInput

    property bool contextMenuEnabled: true
    property bool hasSelection: selectedText.length > 0

    font: QuelmStyle.defaultTextFont
    color: enabled ? QuelmStyle.textFieldTextColor : QuelmStyle.textFieldDisabledTextColor
    selectedTextColor: QuelmStyle.textFieldSelectionTextColor
    selectionColor: QuelmStyle.textFieldSelectionColor
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true

    // Typed text stays within Latin-1: each change replaces one offending character and re-enters
    // until none is left, with the cursor kept where the edit put it.
    onTextChanged: {
        var latin1Text = text.replace(QuelmStyle.regExpSingleNonASCIIChar, "?")
        if (latin1Text !== text) {
            var position = cursorPosition
            text = latin1Text
            cursorPosition = position
        }
    }

    // The clipboard goes through the program's own copy path, never the editor's.
    Keys.onPressed: {
        if (typeof quelmTextCopyController === "undefined" || quelmTextCopyController === null) {
            return
        }
        if (event.key === Qt.Key_C && (event.modifiers & Qt.ControlModifier)) {
            quelmTextCopyController.copyFromTextInputQmlItemIfPossible(textInput)
            event.accepted = true
        } else if (event.key === Qt.Key_X && (event.modifiers & Qt.ControlModifier)) {
            quelmTextCopyController.cutFromTextInputQmlItemIfPossible(textInput)
            event.accepted = true
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: {
            if (textInput.contextMenuEnabled && typeof quelmContextMenuController !== "undefined"
                    && quelmContextMenuController !== null) {
                quelmContextMenuController.showContextMenuForTextInputQmlItem(textInput)
            }
        }
    }
}
