import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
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

    // The input's own limit, counted in characters after the filter: the editor's limit would count
    // a character above U+FFFF twice and cut a paste before the filter.
    property int maximumLength: 32767

    // Set once the document's bindings are all in place, and while the handler puts its own text in
    // place: a text bound at creation is filtered once, when every property it depends on has its
    // value, and the change the filter makes never runs the filter again.
    property bool __filtering: true
    // The text as the handler last left it, against which it finds what a change inserted.
    property string __keptText: ""

    // Typed, pasted or set, the text stays within Latin-1, every character above U+00FF a "?", and of
    // what a change inserts the input keeps only as much as the limit leaves room for, and everything
    // before and after it. All in one change, with the cursor kept where the edit put it, or after the
    // part kept of what was cut.
    function __keepWithinLimits() {
        var position = QuelmStyle.positionInLatin1Text(text, cursorPosition)
        var kept = TextEntryLimit.keptWithinLimit(__keptText, QuelmStyle.latin1Text(text), position,
                                                  maximumLength)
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
