import QtQuick 2.5
import "qrc:/qmlcomponents"

Item {
    property alias topSource: topImg.source
    property alias bottomSource: bottom.source
    property alias leftSource: leftImg.source
    property alias rightSource: rightImg.source

    Image {
        id: topImg
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        fillMode: Image.Tile
    }
    Image {
        id: leftImg
        anchors.left: parent.left
        anchors.top: topImg.bottom
        anchors.bottom: parent.bottom
        fillMode: Image.Tile
    }
    Image {
        id: rightImg
        anchors.right: parent.right
        anchors.top: topImg.bottom
        anchors.bottom: parent.bottom
        fillMode: Image.Tile
    }
    Image {
        id: bottom
        anchors.bottom: parent.bottom
        anchors.left: leftImg.right
        anchors.right: rightImg.left
        fillMode: Image.Tile
    }
}
