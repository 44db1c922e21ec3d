import QtQuick 2.5

BorderImage {
    id: progressBarFrame

    property alias fillPercentage: progressBarFill.fillPercentage
    property int killsToNextSkull: 0

    source: "/images/skin/classic/unjustified-points-bar-background.png"
    border.left: 1
    border.right: 1
    border.top: 1
    border.bottom: 1
    horizontalTileMode: BorderImage.Repeat
    smooth: false

    Item {
        id: progressBarFill
        objectName: "progressBarFill"

        property var fillPercentage: 0

        clip: true
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 1
        // A fraction from outside is held to the bar, so the fill never leaves the frame.
        width: Math.floor(Math.min(Math.max(Number(fillPercentage) || 0, 0), 1) * progressBarFrame.width)

        Image {
            objectName: "progressBarTexture"
            property string barColor: progressBarFrame.killsToNextSkull > 2
                                      ? "green" : (progressBarFrame.killsToNextSkull > 1 ? "yellow" : "red")
            anchors.fill: parent
            fillMode: Image.Tile
            source: "/images/skin/classic/unjustified-points-bar-texture-" + barColor + ".png"
        }
    }
}
