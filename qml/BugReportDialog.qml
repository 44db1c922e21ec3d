import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: bugReportDialog

    property var controller: null
    property alias classifications: classificationTable.model
    property int preselectedClassificationIndex: (controller === null || controller === undefined)
                                                 ? -1 : controller.preselectedClassificationIndex

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function selectPreselectedClassification() {
        var row = preselectedClassificationIndex
        if (row > -1 && classifications !== null && classifications !== undefined
                && row < classifications.length) {
            classificationTable.selection.clear()
            classificationTable.selection.select(row, row)
            classificationTable.positionViewAtRow(row, ListView.Contain)
        }
    }

    width: 280
    caption: qsTrId("bugreport_caption")
    initialFocusItem: commentTextArea
    onReturnPressedFunction: function() {
        if (sendButton.enabled) {
            sendButton.clicked()
        }
    }
    onCancelPressedFunction: function() {
        cancelButton.clicked()
    }
    onPreselectedClassificationIndexChanged: selectPreselectedClassification()
    // The view makes its first row the current one when the list arrives: the arrow keys go on from
    // the preselected row instead, or choose the first row when none is selected.
    onVisibleChanged: {
        if (visible) {
            var selectedRow = -1
            classificationTable.selection.forEach(function(row) {
                selectedRow = row
            })
            classificationTable.currentRow = selectedRow
        }
    }

    ColumnLayout {
        spacing: 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right

        QuelmText {
            text: qsTrId("bugreport_description")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.bottomMargin: QuelmStyle.marginRelated
        }

        QuelmTableView {
            id: classificationTable
            objectName: "classificationTable"
            model: hasController() ? controller.classifications : []
            KeyNavigation.tab: commentTextArea
            // Return sends from either field: the table would take it as a row's activation.
            Keys.onReturnPressed: bugReportDialog.defaultReturnAction()
            Keys.onEnterPressed: bugReportDialog.defaultReturnAction()
            Layout.preferredHeight: 50
            Layout.fillWidth: true

            TableViewColumn {
            }
        }

        QuelmTextArea {
            id: commentTextArea
            objectName: "commentTextArea"
            maximumLength: 1024
            wrapMode: TextEdit.Wrap
            KeyNavigation.tab: classificationTable
            // The comment is one paragraph: Return sends it instead of breaking its line.
            Keys.onReturnPressed: bugReportDialog.defaultReturnAction()
            Keys.onEnterPressed: bugReportDialog.defaultReturnAction()
            Layout.preferredHeight: 130
            Layout.fillWidth: true
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
            Layout.topMargin: 1.5 * QuelmStyle.marginUnrelated
            Layout.bottomMargin: QuelmStyle.marginUnrelated
        }

        RowLayout {
            spacing: QuelmStyle.marginRelated
            Layout.alignment: Qt.AlignRight

            QuelmButton {
                id: sendButton
                objectName: "sendButton"
                text: qsTrId("send")
                enabled: commentTextArea.length > 0
                onClicked: {
                    if (hasController()) {
                        classificationTable.selection.forEach(function(row) {
                            controller.requestSendBugReport(row, commentTextArea.text)
                        })
                    }
                }
            }

            QuelmButton {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: {
                    if (hasController()) {
                        controller.requestClose()
                    }
                }
            }
        }
    }
}
