import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

ColumnLayout {
    spacing: 0

    Image {
        id: topElement
        source: "/images/skin/classic/horizontal-line-dark.png"
        fillMode: Image.Tile
        Layout.fillWidth: true
    }
    Image {
        id: bottomElement
        source: "/images/skin/classic/horizontal-line-bright.png"
        fillMode: Image.Tile
        Layout.fillWidth: true
    }
}
