import QtQuick 2.5
import "qrc:/qmlcomponents"

BorderImage {
    property alias caption: captionText.text
    property alias captionContentWidth: captionText.contentWidth

    source: "/images/skin/classic/dialog-frame-borderimage.png"
    border.left: 4
    border.top: 17
    border.right: 4
    border.bottom: 4
    horizontalTileMode: BorderImage.Repeat
    verticalTileMode: BorderImage.Repeat

    QuelmText {
        id: captionText
        text: "Dialog"
        styleType: "Caption"
        height: parent.border.top
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: QuelmStyle.marginUnrelated
        anchors.rightMargin: QuelmStyle.marginUnrelated
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        // A caption is one line, whatever line breaks its text holds.
        maximumLineCount: 1
    }
}
