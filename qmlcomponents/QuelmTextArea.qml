import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import com.velmora.qmlcomponents 1.0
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

    // Set once the document's bindings are all in place, and while the handler puts its own text in
    // place: a text bound at creation is filtered once, when readOnly and maximumLength have their
    // values whatever the order of the bindings (a text to read is never filtered), and the change
    // the filter makes never runs the filter again.
    property bool __filtering: true
    // The text as the handler last left it, against which it finds what a change inserted.
    property string __keptText: ""

    // A text that can be written stays within Latin-1, every character above U+00FF a "?"; of what
    // a change inserts the area keeps only as much as the limit leaves room for, counted in those
    // characters, and everything before and after it. All in one change, with the cursor kept where
    // the edit put it, or after the part kept of what was cut.
    function __keepWithinLimits() {
        var filteredText = text
        var position = cursorPosition
        if (!readOnly) {
            position = QuelmStyle.positionInLatin1Text(filteredText, position)
            filteredText = QuelmStyle.latin1Text(filteredText)
        }
        var kept = TextEntryLimit.keptWithinLimit(__keptText, filteredText, position, maximumLength)
        if (kept.text !== text) {
            __filtering = true
            // The editor keeps its cursor through a new text: within the new one it stays in range.
            cursorPosition = kept.cursorPosition
            text = kept.text
            cursorPosition = kept.cursorPosition
        }
        __keptText = kept.text
        __filtering = false
    }

    onTextChanged: {
        if (!__filtering) {
            __keepWithinLimits()
        }
    }
    Component.onCompleted: __keepWithinLimits()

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
