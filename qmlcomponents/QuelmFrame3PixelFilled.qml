import QtQuick 2.5
import "qrc:/qmlcomponents"

BorderImage {
    readonly property int borderWidth: 3

    border.left: borderWidth
    border.top: borderWidth
    border.right: borderWidth
    border.bottom: borderWidth
    horizontalTileMode: BorderImage.Repeat
    verticalTileMode: BorderImage.Repeat
    source: "/images/3pixel-frame-borderimage.png"
}
