import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.1
import QtQuick.Layouts 1.2
import QtGraphicalEffects 1.0
import com.velmora.qmlcomponents 1.0
import QtQuick.Controls.Private 1.0
import "qrc:/qmlcomponents"
import "qrc:/qml"

Item {
    id: root

    property bool showOnlyMapwindow: false
    property var controller: null
    property int mapWindowMarginOriginal: QuelmStyle.mapWindowMargins + 1

    anchors.fill: parent
    state: "BENCHMARK_MODE"

    onShowOnlyMapwindowChanged: state = showOnlyMapwindow ? "ONLY_MAPWINDOW" : "BENCHMARK_MODE"

    MapWindowPane {
        id: mapwindowPane
        objectName: "mapWindowPane"
        anchors.left: parent.left
        anchors.right: framerateInfo.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }

    Rectangle {
        id: framerateInfo
        objectName: "framerateInfo"
        color: "#35322f"
        width: 200
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right

        Column {
            x: 10
            y: 10

            Text {
                id: framerateText
                objectName: "framerateText"
                color: "lightgreen"
                text: "Framerate:"
                font.family: "Verdana"
                font.pointSize: 10
            }
        }
    }

    states: [
        State {
            name: "ONLY_MAPWINDOW"
            PropertyChanges {
                target: root
                anchors.leftMargin: -mapWindowMarginOriginal
                anchors.topMargin: -mapWindowMarginOriginal
                anchors.rightMargin: -mapWindowMarginOriginal
                anchors.bottomMargin: -mapWindowMarginOriginal
            }
            PropertyChanges {
                target: framerateInfo
                width: 0
                visible: false
            }
        }
    ]
}
