import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: questDialog

    property var controller: null
    property bool __questLineVisible: false

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function requestQuestLineDetails(ModelRow) {
        var lines = questLinesTable.model
        if (!hasController() || lines === null || lines === undefined || ModelRow < 0
                || ModelRow >= lines.length) {
            return
        }
        questLineName.text = lines[ModelRow].questLineName
        controller.questLineDetailsRequest(lines[ModelRow].questLineID)
        questDialog.state = "QUESTLINE"
    }

    function backOrClose() {
        if (questDialog.state === "QUESTLINE") {
            questDialog.state = ""
        } else if (hasController()) {
            controller.closeButtonPressed()
        }
    }

    width: 330
    caption: qsTrId("quest_log_caption")
    initialFocusItem: questLinesTable
    onReturnPressedFunction: function() {}
    onCancelPressedFunction: backOrClose

    states: [
        State {
            name: "QUESTLINE"
            PropertyChanges { target: questDialog; __questLineVisible: true; caption: qsTrId("quest_line_caption") }
            PropertyChanges { target: closeButton; text: qsTrId("back") }
        }
    ]

    onStateChanged: {
        if (state === "QUESTLINE") {
            questFlagsTable.forceActiveFocus()
        } else {
            questLinesTable.forceActiveFocus()
        }
    }

    Item {
        width: parent.width
        height: 360

        ColumnLayout {
            anchors.top: parent.top
            anchors.bottom: bottomMenuBar.top
            anchors.bottomMargin: 2 * QuelmStyle.marginUnrelated
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: QuelmStyle.marginRelated

            QuelmTableView {
                id: questLinesTable
                objectName: "questLinesTable"
                visible: !questDialog.__questLineVisible
                model: hasController() ? controller.questLines : null
                Layout.fillWidth: true
                Layout.fillHeight: true

                TableViewColumn {
                    role: "displayText"
                }

                Timer {
                    id: delayedQuestLineSelectionTimer

                    property int rowToSelect: -1

                    interval: 1
                    repeat: false
                    onTriggered: {
                        questDialog.requestQuestLineDetails(rowToSelect)
                        rowToSelect = -1
                    }
                }

                onActivated: {
                    if (questLinesTable.selection.count > 0 && !delayedQuestLineSelectionTimer.running) {
                        delayedQuestLineSelectionTimer.rowToSelect = row
                        delayedQuestLineSelectionTimer.start()
                    }
                }
            }

            QuelmText {
                id: questLineName
                objectName: "questLineName"
                styleType: "Dialog"
                textFormat: Text.PlainText
                text: "(no quest line)"
                visible: questDialog.__questLineVisible
            }

            QuelmTableView {
                id: questFlagsTable
                objectName: "questFlagsTable"
                visible: questDialog.__questLineVisible
                model: hasController() ? controller.selectedQuestLineParts : null
                Layout.fillWidth: true
                Layout.fillHeight: true

                TableViewColumn {
                    role: "name"
                }

                Connections {
                    target: questFlagsTable.selection
                    function onSelectionChanged() {
                        questFlagDescription.cursorPosition = 0
                        questFlagDescription.text = ""
                        questFlagsTable.selection.forEach(function(row) {
                            questFlagDescription.text = questFlagsTable.model[row].description
                        })
                    }
                }
            }

            QuelmTextArea {
                id: questFlagDescription
                objectName: "questFlagDescription"
                readOnly: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                visible: questDialog.__questLineVisible
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }

        ColumnLayout {
            id: bottomMenuBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: QuelmStyle.marginUnrelated

            QuelmHorizontalSeparator {
                Layout.fillWidth: true
            }

            RowLayout {
                spacing: QuelmStyle.marginRelated
                Layout.alignment: Qt.AlignRight

                QuelmButton {
                    id: showButton
                    objectName: "showButton"
                    text: qsTrId("show")
                    enabled: questLinesTable.selection.count > 0
                    visible: !questDialog.__questLineVisible
                    onClicked: {
                        questLinesTable.selection.forEach(function(row) {
                            questDialog.requestQuestLineDetails(row)
                        })
                    }
                }

                QuelmButton {
                    id: closeButton
                    objectName: "closeButton"
                    text: qsTrId("close")
                    onClicked: questDialog.backOrClose()
                }
            }
        }
    }
}
