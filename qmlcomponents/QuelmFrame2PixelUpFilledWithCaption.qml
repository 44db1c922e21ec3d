import QtQuick 2.5
import "qrc:/qmlcomponents"

QuelmFrame2PixelUpFilled {
    id: frame

    readonly property int borderWidth: 2
    readonly property int captionHeight: 17
    property alias caption: captionText.text
    property alias captionHorizontalAlignment: captionText.horizontalAlignment

    BorderImage {
        id: headerImage
        source: "/images/2pixel-up-header-smoother.png"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        border.left: frame.borderWidth
        border.top: frame.borderWidth
        border.right: frame.borderWidth
        border.bottom: 1
        horizontalTileMode: BorderImage.Repeat
        verticalTileMode: BorderImage.Repeat
    }
    QuelmText {
        id: captionText
        height: frame.captionHeight
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.leftMargin: frame.borderWidth + QuelmStyle.marginNarrow
        anchors.rightMargin: frame.borderWidth + QuelmStyle.marginNarrow
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        styleType: "Caption"
        elide: Text.ElideRight
    }
}
