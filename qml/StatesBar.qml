import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0

BorderImage {
    id: statesBar

    property var playerStatesList: []
    property int maximumIcons: width / 10

    source: "/images/inventory-states-bar.png"
    border.left: 1
    border.top: 1
    border.right: 1
    border.bottom: 1
    horizontalTileMode: BorderImage.Repeat

    RowLayout {
        x: 1
        y: 2
        spacing: 1

        Repeater {
            id: stateIconRepeater
            objectName: "stateIconRepeater"
            model: Math.min(statesBar.maximumIcons, statesBar.playerStatesList ? statesBar.playerStatesList.length : 0)

            Image {
                source: statesBar.playerStatesList[modelData].imageSource

                Tooltip {
                    anchors.fill: parent
                    text: statesBar.playerStatesList[modelData].tooltip
                }
            }
        }
    }
}
