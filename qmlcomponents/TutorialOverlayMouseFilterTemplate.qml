import QtQuick 2.5

MouseArea {
    id: filterMouseArea

    property bool showDebugOverlay: false

    z: 999
    hoverEnabled: true
    preventStealing: true
    acceptedButtons: Qt.AllButtons

    // Every handler is present so that each press, click and wheel turn is taken here.
    onCanceled: {}
    onClicked: {}
    onDoubleClicked: {}
    onEntered: {}
    onExited: {}
    onPositionChanged: {}
    onPressAndHold: {}
    onPressed: {}
    onReleased: {}
    onWheel: {}

    Component {
        id: tutorialDebugOverlay

        Rectangle {
            opacity: 0.3
            color: Qt.rgba(0.5 + 0.5 * Math.random(), 0.5 + 0.5 * Math.random(), 0.5 + 0.5 * Math.random(), 1)
            border.color: "white"
            border.width: 1
        }
    }

    Loader {
        id: debugOverlayLoader
        anchors.fill: parent
        sourceComponent: filterMouseArea.showDebugOverlay ? tutorialDebugOverlay : null
    }
}
