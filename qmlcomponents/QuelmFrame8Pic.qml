import QtQuick 2.5
import "qrc:/qmlcomponents"

Item {
    property alias topLeftSource: topLeft.source
    property alias bottomLeftSource: bottomLeft.source
    property alias bottomRightSource: bottomRight.source
    property alias topRightSource: topRight.source
    property alias topSource: topImg.source
    property alias bottomSource: bottomImg.source
    property alias leftSource: leftImg.source
    property alias rightSource: rightImg.source

    Image {
        id: topLeft
        anchors.top: parent.top
        anchors.left: parent.left
    }
    Image {
        id: bottomLeft
        anchors.bottom: parent.bottom
        anchors.left: parent.left
    }
    Image {
        id: bottomRight
        anchors.bottom: parent.bottom
        anchors.right: parent.right
    }
    Image {
        id: topRight
        anchors.top: parent.top
        anchors.right: parent.right
    }
    Image {
        id: topImg
        anchors.top: parent.top
        anchors.left: topLeft.right
        anchors.right: topRight.left
        fillMode: Image.Tile
    }
    // The top corners bound the bottom edge too, whatever the bottom corners' widths.
    Image {
        id: bottomImg
        anchors.bottom: parent.bottom
        anchors.left: topLeft.right
        anchors.right: topRight.left
        fillMode: Image.Tile
    }
    Image {
        id: leftImg
        anchors.left: parent.left
        anchors.top: topLeft.bottom
        anchors.bottom: bottomLeft.top
        fillMode: Image.Tile
    }
    Image {
        id: rightImg
        anchors.right: parent.right
        anchors.top: topRight.bottom
        anchors.bottom: bottomRight.top
        fillMode: Image.Tile
    }
}
