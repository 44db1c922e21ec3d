import QtQuick 2.5
import "qrc:/qmlcomponents"

BorderImage {
    id: frameBI

    property alias fillPercentage: progressBarFill.fillPercentage
    property alias frameSource: frameBI.source
    property alias backgroundSource: backgroundI.source
    property alias fillSource: fillBI.source
    property alias frameBorder: frameBI.border
    property alias fillBorder: fillBI.border
    property QuelmDirectionContainer fillOffset: QuelmDirectionContainer {}

    horizontalTileMode: BorderImage.Repeat
    verticalTileMode: BorderImage.Repeat

    Image {
        id: backgroundI
        anchors.fill: parent
        anchors.leftMargin: frameBI.border.left
        anchors.rightMargin: frameBI.border.right
        anchors.topMargin: frameBI.border.top
        anchors.bottomMargin: frameBI.border.bottom
        fillMode: Image.Tile
    }

    Item {
        id: progressBarFill
        objectName: "progressBarFill"

        property var fillPercentage: 0
        property int maxFillWidth: frameBI.width - frameBI.fillOffset.left - frameBI.fillOffset.right
        // Users compute the fraction; one outside 0 to 1 shows an empty or a full bar, and one that
        // is no number shows empty.
        readonly property real shownFraction: {
            var fraction = Number(fillPercentage)
            return isNaN(fraction) ? 0 : Math.max(0, Math.min(1, fraction))
        }

        clip: true
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: frameBI.fillOffset.left
        anchors.topMargin: frameBI.fillOffset.top
        anchors.bottomMargin: frameBI.fillOffset.bottom
        width: shownFraction * Math.max(0, maxFillWidth)

        BorderImage {
            id: fillBI
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.maxFillWidth
            horizontalTileMode: BorderImage.Repeat
            verticalTileMode: BorderImage.Repeat
        }
    }
}
