import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Image {
    id: autorepeatButton

    property string tooltipText: ""
    property string sourceUp
    property string sourceDown
    // Called with the mouse event of a click and with null on each repetition while held.
    property var triggerFunction: function (mouse) {}

    source: buttenFake.pressed ? sourceDown : sourceUp

    MouseArea {
        id: buttenFake

        property bool autoincrement: false

        anchors.fill: parent
        onClicked: parent.triggerFunction(mouse)
        onReleased: autoincrement = false

        Timer {
            interval: 350
            repeat: false
            running: buttenFake.pressed
            onTriggered: buttenFake.autoincrement = true
        }
        Timer {
            interval: 60
            repeat: true
            running: buttenFake.autoincrement
            onTriggered: buttenFake.parent.triggerFunction(null)
        }
    }

    Tooltip {
        anchors.fill: parent
        enabled: autorepeatButton.tooltipText !== "" && !buttenFake.pressed
        text: autorepeatButton.tooltipText
    }
}
