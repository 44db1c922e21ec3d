import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

RowLayout {
    spacing: 0

    Image {
        source: "/images/skin/classic/vertical-line-dark.png"
        fillMode: Image.TileVertically
        Layout.fillHeight: true
    }
    Image {
        source: "/images/skin/classic/vertical-line-bright.png"
        fillMode: Image.TileVertically
        Layout.fillHeight: true
    }
}
