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

    // Set once the document's bindings are all in place, and while the handler puts its own text in
    // place: a text bound at creation is filtered once, when echoMode and allowNewline have their
    // values, and the change the filter makes never runs the filter again.
    property bool __filtering: true

    // Typed, pasted or set, the text stays within Latin-1 (password fields keep what was typed) and on
    // one line: every character above U+00FF becomes "?" and every newline a blank, all in one change,
    // with the cursor kept where the edit put it.
    function __keepWithinLatin1OnOneLine() {
        var filteredText = echoMode === TextInput.Normal ? QuelmStyle.latin1Text(text) : text
        if (!allowNewline) {
            filteredText = filteredText.replace(/\n/g, " ")
        }
        if (filteredText !== text) {
            __filtering = true
            var position = echoMode === TextInput.Normal
                    ? QuelmStyle.positionInLatin1Text(text, cursorPosition) : cursorPosition
            // The editor keeps its cursor through a new text: within the new one it stays in range.
            cursorPosition = position
            text = filteredText
            cursorPosition = position
        }
        __filtering = false
    }

    onTextChanged: {
        if (!__filtering) {
            __keepWithinLatin1OnOneLine()
        }
    }
    Component.onCompleted: __keepWithinLatin1OnOneLine()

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
