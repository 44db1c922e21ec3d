import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

// A dialog the game server designs: its message, an optional list of choices and a row of answer
// buttons. Return and Escape answer with the buttons the server names for them.
QuelmDialog {
    id: serverModalDialog

    property var controller: null
    readonly property bool hasController: controller !== null && controller !== undefined

    function answerDialog(ButtonIndex) {
        if (!hasController) {
            return
        }
        if (selectionTable.selection.count > 0) {
            selectionTable.selection.forEach(function(row) {
                controller.answerButtonClicked(ButtonIndex, row)
            })
        } else {
            controller.answerButtonClicked(ButtonIndex, -1)
        }
    }

    width: 245
    caption: hasController ? controller.dialogTitle : qsTrId("dummy_unknown")
    onReturnPressedFunction: function() { answerDialog(hasController ? controller.defaultEnterButtonIndex : 0) }
    onCancelPressedFunction: function() { answerDialog(hasController ? controller.defaultEscapeButtonIndex : 0) }
    // Without choices the list is hidden: the keys would sit in an item the player cannot see.
    initialFocusItem: selectionTable.choiceCount > 0 ? selectionTable : serverModalDialog

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        QuelmBoundedScrollView {
            objectName: "dialogTextView"
            Layout.fillWidth: true

            QuelmText {
                objectName: "dialogText"
                styleType: "Dialog"
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                width: parent.width
                text: hasController ? controller.dialogText : qsTrId("dummy_unknown")
            }
        }

        QuelmTableView {
            id: selectionTable
            objectName: "selectionTable"

            property int minimumRows: 3
            property int maximumRows: 10
            property int paddingBottomAndTop: 2
            property int lineHeight: 16
            readonly property int choiceCount: (model !== null && model !== undefined) ? model.length : 0

            model: hasController ? controller.selectionList : null
            visible: choiceCount > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(minimumRows, Math.min(choiceCount, maximumRows)) * lineHeight
                                    + paddingBottomAndTop

            onActivated: serverModalDialog.onReturnPressedFunction()
            onRowCountChanged: {
                if (selection.count === 0 && rowCount > 0) {
                    selection.select(0, 0)
                    currentRow = 0
                }
            }

            TableViewColumn {
                width: selectionTable.viewport.width
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
            Layout.topMargin: QuelmStyle.marginUnrelated
        }

        // However many buttons the server names, and however long their labels, each stays on screen.
        QuelmBoundedScrollView {
            objectName: "answerButtonView"
            maximumHeight: 3 * QuelmStyle.buttonHeightDefault + 2 * answerButtonFlow.spacing
            Layout.fillWidth: true
            Layout.topMargin: QuelmStyle.marginRelated

            Flow {
                id: answerButtonFlow
                width: parent.width
                spacing: QuelmStyle.marginUnrelated
                // One row stands at the right, as a dialog's buttons do.
                transform: Translate { x: answerButtonFlow.width - answerButtonFlow.childrenRect.width }

                Repeater {
                    objectName: "answerButtonRepeater"
                    model: hasController ? controller.answerButtons : null
                    delegate: QuelmButton {
                        objectName: "answerButton" + index
                        text: modelData
                        maximumWidth: answerButtonFlow.width
                        onClicked: serverModalDialog.answerDialog(index)
                    }
                }
            }
        }
    }
}
