import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmDialog {
    id: reportDialog

    property var controller: null
    property int dialogStep: 1
    property string dialogType: hasController() ? controller.dialogType : "bot"
    property string displayedDialogType: dialogType === "bot" ? qsTrId("report_violation_type_bot")
                                                              : (dialogType === "statement"
                                                                 ? qsTrId("report_violation_type_statement")
                                                                 : qsTrId("report_violation_type_name"))
    // Blanks alone say nothing: the comment counts from its first visible character.
    property bool hasComment: commentTextArea.text.trim().length > 0

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function sendRuleViolationReport() {
        if (hasController()) {
            controller.submitReport(commentTextArea.text.trim(), translationTextArea.text.trim())
        }
    }

    // A state's changes apply only after its stateChanged: the step's own item takes the keys once
    // the step is shown, never while it is still hidden, and no state hands the focus back later.
    function showStep(stepState) {
        state = stepState
        var stepFocusItem = stepState === "STEP1" ? ruleViolationTypeTable
                                                  : (stepState === "STEP2" ? commentTextArea : sendButton)
        stepFocusItem.forceActiveFocus()
    }

    function trimSingleCharacter(textArea) {
        if (textArea.length === 1) {
            var trimmed = textArea.text.trim()
            textArea.cursorPosition = trimmed.length
            textArea.text = trimmed
        }
    }

    width: 545
    state: "STEP1"
    caption: qsTrId("report_violation_caption").arg(displayedDialogType)
    initialFocusItem: ruleViolationTypeTable
    onReturnPressedFunction: function() {
        if (nextButton.visible && nextButton.enabled) {
            nextButton.clicked()
        } else if (sendButton.visible) {
            sendButton.clicked()
        }
    }
    onCancelPressedFunction: function() {
        if (hasController()) {
            controller.cancelReport()
        }
    }
    // The view makes its first row the current one when the reasons arrive: with none chosen yet,
    // the first Down chooses the first reason instead of the second.
    onVisibleChanged: {
        if (visible && ruleViolationTypeTable.selection.count === 0) {
            ruleViolationTypeTable.currentRow = -1
        }
    }

    states: [
        State {
            name: "STEP1"
            PropertyChanges { target: reportDialog; dialogStep: 1 }
            PropertyChanges {
                target: nextButton
                enabled: ruleViolationTypeTable.selection.count > 0
                onClicked: reportDialog.showStep("STEP2")
            }
        },
        State {
            name: "STEP2"
            PropertyChanges { target: reportDialog; dialogStep: 2 }
            PropertyChanges { target: previousButton; onClicked: reportDialog.showStep("STEP1") }
            PropertyChanges {
                target: nextButton
                enabled: reportDialog.hasComment
                onClicked: reportDialog.showStep("STEP3")
            }
        },
        State {
            name: "STEP3"
            PropertyChanges { target: reportDialog; dialogStep: 3 }
            PropertyChanges { target: previousButton; onClicked: reportDialog.showStep("STEP2") }
        }
    ]

    Item {
        width: parent.width
        height: 410

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            anchors.top: parent.top
            anchors.bottom: bottomMenuBar.top
            anchors.bottomMargin: 2 * QuelmStyle.marginUnrelated
            anchors.left: parent.left
            anchors.right: parent.right

            QuelmText {
                id: headerText
                objectName: "headerText"

                property string additionalText: qsTrId("dummy_unknown")

                text: TextMarkup.withArguments(qsTrId("step_x_of_3"), [reportDialog.dialogStep, additionalText])
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                Layout.fillWidth: true

                states: [
                    State {
                        name: "STEP1"
                        when: reportDialog.dialogStep === 1
                        PropertyChanges { target: headerText; additionalText: qsTrId("select_violated_rule") }
                    },
                    State {
                        name: "STEP2BOTNAME"
                        when: reportDialog.dialogStep === 2 && reportDialog.dialogType !== "statement"
                        PropertyChanges {
                            target: headerText
                            additionalText: qsTrId("add_details_character").arg(
                                                reportDialog.hasController()
                                                ? reportDialog.controller.reportedCharacterName
                                                : qsTrId("dummy_unknown"))
                        }
                    },
                    State {
                        name: "STEP2STATEMENT"
                        when: reportDialog.dialogStep === 2 && reportDialog.dialogType === "statement"
                        PropertyChanges { target: headerText; additionalText: qsTrId("add_details_statement") }
                    },
                    State {
                        name: "STEP3"
                        when: reportDialog.dialogStep === 3
                        PropertyChanges {
                            target: headerText
                            additionalText: qsTrId("verify_report").arg(reportDialog.displayedDialogType)
                        }
                    }
                ]
            }

            QuelmHorizontalSeparator {
                Layout.fillWidth: true
            }

            QuelmTableView {
                id: ruleViolationTypeTable
                objectName: "ruleViolationTypeTable"
                visible: reportDialog.dialogStep === 1
                model: hasController() ? controller.ruleViolationReasons : null
                KeyNavigation.tab: ruleViolationTypeTable
                Layout.fillWidth: true
                Layout.fillHeight: true

                TableViewColumn {
                }

                Connections {
                    target: ruleViolationTypeTable.selection
                    function onSelectionChanged() {
                        ruleViolationTypeTable.selection.forEach(function(row) {
                            if (reportDialog.hasController()) {
                                reportDialog.controller.selectReportReason(row)
                                reportReasonSummaryText.text = reportDialog.controller.selectedReportReasonName
                            }
                        })
                    }
                }

                onActivated: {
                    if (nextButton.enabled) {
                        nextButton.clicked()
                    }
                }
            }

            QuelmTextArea {
                id: ruleViolationTypeDescription
                objectName: "ruleViolationTypeDescription"
                visible: reportDialog.dialogStep === 1
                readOnly: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                text: hasController() ? controller.selectedReportReasonDescription : ""
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            QuelmText {
                objectName: "selectReasonHint"
                text: qsTrId("select_reason")
                horizontalAlignment: Text.AlignRight
                color: QuelmStyle.textColors["Error"]
                visible: reportDialog.dialogStep === 1
                opacity: ruleViolationTypeTable.selection.count === 0 ? 1 : 0
                Layout.fillWidth: true
            }

            QuelmText {
                text: qsTrId("statement_caption")
                visible: statementTextArea.visible
            }

            QuelmTextArea {
                id: statementTextArea
                objectName: "statementTextArea"
                visible: reportDialog.dialogStep === 2 && reportDialog.dialogType === "statement"
                readOnly: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                text: hasController() ? controller.reportedStatement : ""
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            QuelmText {
                text: qsTrId("give_translation_caption")
                visible: translationTextArea.visible
            }

            QuelmTextArea {
                id: translationTextArea
                objectName: "translationTextArea"
                maximumLength: 300
                visible: reportDialog.dialogStep === 2
                         && (reportDialog.dialogType === "statement" || reportDialog.dialogType === "name")
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                KeyNavigation.tab: commentTextArea
                Layout.fillWidth: true
                Layout.fillHeight: true
                onTextChanged: reportDialog.trimSingleCharacter(translationTextArea)
            }

            QuelmText {
                objectName: "translationCounter"
                text: qsTrId("characters_left").arg(translationTextArea.maximumLength - translationTextArea.length)
                horizontalAlignment: Text.AlignRight
                visible: translationTextArea.visible
                Layout.fillWidth: true
            }

            QuelmText {
                text: qsTrId("more_details_caption")
                visible: commentTextArea.visible
            }

            QuelmTextArea {
                id: commentTextArea
                objectName: "commentTextArea"
                maximumLength: 300
                visible: reportDialog.dialogStep === 2
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                KeyNavigation.tab: translationTextArea.visible ? translationTextArea : commentTextArea
                Layout.fillWidth: true
                Layout.fillHeight: true
                onTextChanged: reportDialog.trimSingleCharacter(commentTextArea)
            }

            QuelmText {
                objectName: "commentCounter"
                horizontalAlignment: Text.AlignRight
                visible: reportDialog.dialogStep === 2
                text: reportDialog.hasComment
                      ? qsTrId("characters_left").arg(commentTextArea.maximumLength - commentTextArea.length)
                      : qsTrId("enter_comment")
                color: reportDialog.hasComment ? QuelmStyle.textColors["Dialog"] : QuelmStyle.textColors["Error"]
                Layout.fillWidth: true
            }

            GridLayout {
                visible: reportDialog.dialogStep === 3
                columns: 2
                rowSpacing: 2
                columnSpacing: QuelmStyle.marginUnrelated
                Layout.fillWidth: true
                Layout.fillHeight: true

                QuelmText {
                    text: qsTrId("name_caption")
                    Layout.alignment: Qt.AlignTop
                }
                QuelmTextField {
                    objectName: "summaryName"
                    readOnly: true
                    text: hasController() ? controller.reportedCharacterName : ""
                    Layout.fillWidth: true
                }

                QuelmText {
                    text: qsTrId("reason_caption")
                    Layout.alignment: Qt.AlignTop
                }
                QuelmTextField {
                    id: reportReasonSummaryText
                    objectName: "reportReasonSummaryText"
                    readOnly: true
                    Layout.fillWidth: true
                }

                QuelmText {
                    text: qsTrId("statement_caption")
                    visible: summaryStatement.visible
                    Layout.alignment: Qt.AlignTop
                }
                QuelmTextArea {
                    id: summaryStatement
                    objectName: "summaryStatement"
                    readOnly: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    visible: reportDialog.dialogType === "statement"
                    text: hasController() ? controller.reportedStatement : ""
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }

                QuelmText {
                    text: qsTrId("translation_caption")
                    visible: summaryTranslation.visible
                    Layout.alignment: Qt.AlignTop
                }
                QuelmTextArea {
                    id: summaryTranslation
                    objectName: "summaryTranslation"
                    readOnly: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    visible: reportDialog.dialogType === "statement" || reportDialog.dialogType === "name"
                    text: translationTextArea.text
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }

                QuelmText {
                    text: qsTrId("comment_caption")
                    Layout.alignment: Qt.AlignTop
                }
                QuelmTextArea {
                    objectName: "summaryComment"
                    readOnly: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: commentTextArea.text
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }

        ColumnLayout {
            id: bottomMenuBar
            spacing: QuelmStyle.marginUnrelated
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            QuelmHorizontalSeparator {
                Layout.fillWidth: true
            }

            RowLayout {
                spacing: QuelmStyle.marginRelated
                Layout.alignment: Qt.AlignRight

                QuelmButton {
                    id: previousButton
                    objectName: "previousButton"
                    text: qsTrId("previous")
                    visible: reportDialog.dialogStep > 1
                    Layout.preferredWidth: QuelmStyle.buttonWidthBroad
                }

                QuelmButton {
                    id: nextButton
                    objectName: "nextButton"
                    text: qsTrId("next")
                    visible: reportDialog.dialogStep < 3
                    Layout.preferredWidth: QuelmStyle.buttonWidthBroad
                }

                QuelmButton {
                    id: sendButton
                    objectName: "sendButton"
                    text: qsTrId("send")
                    visible: reportDialog.dialogStep === 3
                    KeyNavigation.tab: sendButton
                    onClicked: reportDialog.sendRuleViolationReport()
                }

                QuelmButton {
                    objectName: "cancelButton"
                    text: qsTrId("cancel")
                    onClicked: reportDialog.onCancelPressedFunction()
                }
            }
        }
    }
}
