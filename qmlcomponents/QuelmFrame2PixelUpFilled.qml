import QtQuick 2.5
import "qrc:/qmlcomponents"

BorderImage {
    readonly property int borderWidth: 2
    property bool pinnedToBottom: false
    property bool dark: false

    border.left: borderWidth
    border.top: borderWidth
    border.right: borderWidth
    border.bottom: borderWidth
    horizontalTileMode: BorderImage.Repeat
    verticalTileMode: BorderImage.Repeat
    source: dark ? (pinnedToBottom ? "/images/2pixel-up-frame-borderimage-dark-upside-down.png"
                                   : "/images/2pixel-up-frame-borderimage-dark.png")
                 : (pinnedToBottom ? "/images/2pixel-up-frame-borderimage-upside-down.png"
                                   : "/images/2pixel-up-frame-borderimage.png")
    rotation: pinnedToBottom ? 180 : 0
}
