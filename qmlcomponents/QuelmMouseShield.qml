import QtQuick 2.5
import "qrc:/qmlcomponents"

// Takes every mouse event over the covered item, so nothing below a shown dialog reacts.
MouseArea {
    id: mouseShild

    property alias mouseShieldVisible: viewBlocker.visible

    signal anyButtonClicked()

    anchors.fill: parent
    hoverEnabled: true
    acceptedButtons: Qt.AllButtons
    preventStealing: true

    onPressed: mouse.accepted = true
    onReleased: mouse.accepted = true
    onClicked: anyButtonClicked()
    onDoubleClicked: mouse.accepted = true
    onPressAndHold: mouse.accepted = true
    onWheel: wheel.accepted = true
    onPositionChanged: mouse.accepted = true
    onEntered: {}
    onExited: {}
    onCanceled: {}

    Rectangle {
        id: viewBlocker
        anchors.fill: parent
        color: "black"
        opacity: 0.5
        visible: false
    }

    Item {
        objectName: "placeholder"
        anchors.fill: parent
    }
}
