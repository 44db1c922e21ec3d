import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import "qrc:/qmlcomponents"

TextArea {
    id: textArea

    property int maximumLength: -1
    property bool contextMenuEnabled: true
    property bool hasSelection: selectedText.length > 0

    // Inspect texts opt in to markup; everything else is shown as written.
    textFormat: TextEdit.PlainText

    style: QuelmTextAreaStyle {}
    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
    verticalScrollBarPolicy: Qt.ScrollBarAlwaysOn

    // A paste beyond the limit keeps its first characters; then the text stays within Latin-1,
    // one offending character per change, with the cursor kept where the edit put it.
    onTextChanged: {
        if (maximumLength > -1 && text.length > maximumLength) {
            cursorPosition = maximumLength
            text = text.substring(0, maximumLength)
            cursorPosition = maximumLength
        }
        if (!readOnly) {
            var latin1Text = text.replace(QuelmStyle.regExpSingleNonASCIIChar, "?")
            if (latin1Text !== text) {
                var position = cursorPosition
                text = latin1Text
                cursorPosition = position
            }
        }
    }

    Keys.onPressed: {
        // At the limit only keys that delete, move or cut reach the editor.
        if (maximumLength > -1 && text.length >= maximumLength) {
            switch (event.key) {
            case Qt.Key_Backspace:
            case Qt.Key_Delete:
            case Qt.Key_Left:
            case Qt.Key_Right:
            case Qt.Key_Up:
            case Qt.Key_Down:
            case Qt.Key_Escape:
            case Qt.Key_Tab:
            case Qt.Key_Home:
            case Qt.Key_End:
                break
            default:
                if (!(event.key === Qt.Key_X && (event.modifiers & Qt.ControlModifier))) {
                    event.accepted = true
                }
            }
        }
        // The clipboard goes through the program's own copy path, never the editor's.
        if (typeof quelmTextCopyController === "undefined" || quelmTextCopyController === null) {
            return
        }
        if (event.key === Qt.Key_C && (event.modifiers & Qt.ControlModifier)) {
            quelmTextCopyController.copyFromTextInputQmlItemIfPossible(textArea)
            event.accepted = true
        } else if (event.key === Qt.Key_X && (event.modifiers & Qt.ControlModifier)) {
            quelmTextCopyController.cutFromTextInputQmlItemIfPossible(textArea)
            event.accepted = true
        }
    }

    QuelmFrame1PixelDown {
        anchors.fill: parent
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: {
            if (textArea.contextMenuEnabled && typeof quelmContextMenuController !== "undefined"
                    && quelmContextMenuController !== null) {
                quelmContextMenuController.showContextMenuForTextInputQmlItem(textArea)
            }
        }
    }
}
