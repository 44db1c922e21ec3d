import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: tutorialHintDialog

    property var controller: null

    function hasController() {
        return controller !== null && controller !== undefined
    }

    caption: hasController() ? controller.caption : ""
    width: contentImage.width + 2 * QuelmStyle.dialogMarginBorder
    onReturnPressedFunction: function() {
        if (hasController()) {
            controller.requestClose()
        }
    }
    onCancelPressedFunction: onReturnPressedFunction
    initialFocusItem: tutorialHintDialog
    KeyNavigation.tab: tutorialHintDialog

    ColumnLayout {
        spacing: QuelmStyle.marginUnrelated
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        Image {
            id: contentImage
            objectName: "contentImage"
            source: tutorialHintDialog.hasController() ? tutorialHintDialog.controller.imagePath : ""
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        QuelmButton {
            objectName: "okButton"
            text: qsTrId("ok")
            Layout.alignment: Qt.AlignRight
            onClicked: tutorialHintDialog.onReturnPressedFunction()
        }
    }
}
