import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: crashReportDialog

    property var controller: null

    function hasController() {
        return controller !== null && controller !== undefined
    }

    width: 450
    caption: qsTrId("crashreport_dialog_caption")
    onReturnPressedFunction: function() {
        if (hasController()) {
            controller.sendButtonClicked(commentText.text)
        }
    }
    onCancelPressedFunction: function() {
        if (hasController()) {
            controller.closeButtonClicked()
        }
    }
    initialFocusItem: commentText

    ColumnLayout {
        spacing: QuelmStyle.marginUnrelated
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        QuelmText {
            text: qsTrId("crashreport_dialog_description")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        QuelmText {
            text: qsTrId("crashreport_dialog_report_contents")
        }

        QuelmTextArea {
            objectName: "reportText"
            readOnly: true
            textFormat: TextEdit.PlainText
            wrapMode: Text.Wrap
            text: hasController() ? controller.submittedInformation : ""
            KeyNavigation.tab: commentText
            Layout.preferredHeight: 150
            Layout.fillWidth: true
        }

        QuelmText {
            text: qsTrId("crashreport_dialog_user_comment")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        QuelmTextField {
            id: commentText
            objectName: "commentText"
            KeyNavigation.tab: commentText
            Layout.fillWidth: true
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginRelated
            Layout.alignment: Qt.AlignRight

            QuelmButton {
                objectName: "sendButton"
                text: qsTrId("send")
                onClicked: crashReportDialog.onReturnPressedFunction()
            }

            QuelmButton {
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: crashReportDialog.onCancelPressedFunction()
            }
        }
    }
}
