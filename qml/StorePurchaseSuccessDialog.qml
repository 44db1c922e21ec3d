import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: storePurchaseSuccessDialog
    objectName: "storePurchaseSuccessDialog"

    property var controller: null

    function closeDialog() {
        if (controller != null) {
            controller.requestClose()
        }
    }

    width: 350
    caption: qsTrId("store_purchase_success")
    initialFocusItem: storePurchaseSuccessDialog
    KeyNavigation.tab: storePurchaseSuccessDialog
    onReturnPressedFunction: function() {
        confirmButton.idleState = false
    }
    onCancelPressedFunction: closeDialog

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: QuelmStyle.marginUnrelated

        QuelmTextArea {
            objectName: "messageArea"
            readOnly: true
            textFormat: TextEdit.PlainText
            text: controller != null ? controller.message : ""
            verticalScrollBarPolicy: Qt.ScrollBarAsNeeded
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.preferredHeight: QuelmStyle.storePurchaseSuccessButtonSize
        }
        QuelmButton {
            id: confirmButton
            objectName: "confirmButton"

            property bool idleState: true

            color: "blue"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: QuelmStyle.storePurchaseSuccessButtonSize
            Layout.preferredHeight: QuelmStyle.storePurchaseSuccessButtonSize
            onClicked: idleState = false

            Image {
                id: idleAnimation
                anchors.centerIn: parent
                visible: confirmButton.idleState

                SequentialAnimation {
                    running: confirmButton.idleState
                    loops: Animation.Infinite
                    alwaysRunToEnd: false
                    PropertyAnimation { target: idleAnimation; property: "source"; to: "image://purchasecomplete-idle-animation/0"; duration: 150 }
                    PropertyAnimation { target: idleAnimation; property: "source"; to: "image://purchasecomplete-idle-animation/1"; duration: 150 }
                    PropertyAnimation { target: idleAnimation; property: "source"; to: "image://purchasecomplete-idle-animation/2"; duration: 150 }
                    PropertyAnimation { target: idleAnimation; property: "source"; to: "image://purchasecomplete-idle-animation/3"; duration: 150 }
                    PropertyAnimation { target: idleAnimation; property: "source"; to: "image://purchasecomplete-idle-animation/4"; duration: 150 }
                    PropertyAnimation { target: idleAnimation; property: "source"; to: "image://purchasecomplete-idle-animation/5"; duration: 150 }
                }
            }
            Image {
                id: pressedAnimation
                objectName: "pressedAnimation"
                anchors.centerIn: parent
                visible: !confirmButton.idleState

                SequentialAnimation {
                    running: !confirmButton.idleState
                    loops: 1
                    alwaysRunToEnd: true
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/0"; duration: 0 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/1"; duration: 150 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/2"; duration: 150 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/3"; duration: 150 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/4"; duration: 150 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/5"; duration: 150 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/6"; duration: 150 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/7"; duration: 100 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/8"; duration: 100 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/9"; duration: 100 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/10"; duration: 100 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/11"; duration: 100 }
                    PropertyAnimation { target: pressedAnimation; property: "source"; to: "image://purchasecomplete-pressed-animation/12"; duration: 100 }
                    ScriptAction { script: storePurchaseSuccessDialog.closeDialog() }
                }
            }
        }
    }

    Image {
        id: dragonHeader
        objectName: "dragonHeader"
        // On the dialog itself, outside its clipped content, reaching into the frame.
        parent: storePurchaseSuccessDialog
        visible: true
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        anchors.bottomMargin: QuelmStyle.dragonHeaderMarginToDialog

        SequentialAnimation {
            running: dragonHeader.visible
            loops: Animation.Infinite
            alwaysRunToEnd: true
            PropertyAnimation { target: dragonHeader; property: "source"; to: "image://dragonheader-animation/1"; duration: 0 }
            PropertyAnimation { target: dragonHeader; property: "source"; to: "image://dragonheader-animation/2"; duration: 150 }
            PropertyAnimation { target: dragonHeader; property: "source"; to: "image://dragonheader-animation/3"; duration: 150 }
            PropertyAnimation { target: dragonHeader; property: "source"; to: "image://dragonheader-animation/4"; duration: 300 }
            PropertyAnimation { target: dragonHeader; property: "source"; to: "image://dragonheader-animation/5"; duration: 150 }
            PropertyAnimation { target: dragonHeader; property: "source"; to: "image://dragonheader-animation/6"; duration: 150 }
            PropertyAnimation { target: dragonHeader; property: "source"; to: "image://dragonheader-animation/0"; duration: 3000 }
        }
    }
}
