import QtQuick 2.5
import "qrc:/qmlcomponents"

// The red bar of the wait dialog: the filled part grows from the left with fillPercentage (0 to 1).
Rectangle {
    id: progressBar

    property real fillPercentage: 0

    implicitHeight: QuelmStyle.marginUnrelated
    color: QuelmStyle.textFieldBackgroundColor
    border.color: QuelmStyle.defaultOutlineColor
    border.width: 1

    Rectangle {
        objectName: "progressBarFill"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 1
        width: Math.max(0, Math.min(1, progressBar.fillPercentage)) * (progressBar.width - 2)
        color: QuelmStyle.red2
    }
}
