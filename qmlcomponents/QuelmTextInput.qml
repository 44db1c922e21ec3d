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

    // Set once the document's bindings are all in place, and while the handler puts its own text in
    // place: a text bound at creation is filtered once, when every property it depends on has its
    // value, and the change the filter makes never runs the filter again.
    property bool __filtering: true

    // Typed, pasted or set, the text stays within Latin-1: every character above U+00FF becomes "?" in
    // one change, with the cursor kept where the edit put it.
    function __keepWithinLatin1() {
        var latin1Text = QuelmStyle.latin1Text(text)
        if (latin1Text !== text) {
            __filtering = true
            var position = QuelmStyle.positionInLatin1Text(text, cursorPosition)
            // The editor keeps its cursor through a new text: within the new one it stays in range.
            cursorPosition = position
            text = latin1Text
            cursorPosition = position
        }
        __filtering = false
    }

    onTextChanged: {
        if (!__filtering) {
            __keepWithinLatin1()
        }
    }
    Component.onCompleted: __keepWithinLatin1()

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
