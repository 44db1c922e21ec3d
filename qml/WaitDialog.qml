import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    property var controller: null

    width: 245
    caption: (controller === null || controller === undefined) ? qsTrId("dummy_unknown") : controller.dialogCaption
    onCancelPressedFunction: function() {
        if (controller !== null && controller !== undefined) {
            controller.abortWait()
        }
    }
    initialFocusItem: abortButton

    ColumnLayout {
        spacing: QuelmStyle.marginUnrelated
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        // The game server's word on the wait.
        QuelmBoundedScrollView {
            objectName: "waitDialogTextView"
            Layout.fillWidth: true

            QuelmText {
                objectName: "waitDialogText"
                styleType: "Dialog"
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                width: parent.width
                text: (controller === null || controller === undefined) ? qsTrId("dummy_unknown")
                                                                        : controller.dialogText
            }
        }

        QuelmProgressBarClassicRed {
            objectName: "waitDialogProgress"
            Layout.fillWidth: true
            fillPercentage: (controller === null || controller === undefined) ? 0 : controller.fillPercentage
        }

        QuelmText {
            objectName: "waitDialogRemaining"
            styleType: "Dialog"
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: (controller === null || controller === undefined) ? qsTrId("please_wait")
                                                                    : controller.waitTextWithRemainingDuration
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginUnrelated
            Layout.alignment: Qt.AlignRight

            QuelmButton {
                id: abortButton
                objectName: "abortButton"
                text: qsTrId("abort")
                onClicked: onCancelPressedFunction()
            }
        }
    }
}
