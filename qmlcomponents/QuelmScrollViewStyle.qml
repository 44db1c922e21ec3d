import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

ScrollViewStyle {
    padding.left: 0
    padding.top: 0
    padding.right: 0
    padding.bottom: 0
    minimumHandleLength: 14
    handleOverlap: 0

    handle: QuelmScrollBarHandle {
        horizontal: styleData.horizontal
    }
    scrollBarBackground: Item {
        width: 12
        Image {
            anchors.fill: parent
            fillMode: Image.Tile
            source: styleData.horizontal ? "/images/skin/classic/scrollbar-texture-horizontal.png"
                                         : "/images/skin/classic/scrollbar-texture-vertical.png"
        }
    }
    decrementControl: Image {
        id: decrementControl
        source: styleData.pressed ? "/images/skin/classic/scrollbar-buttonup-down.png"
                                  : "/images/skin/classic/scrollbar-buttonup-up.png"
    }
    incrementControl: Image {
        id: incrementControl
        source: styleData.pressed ? "/images/skin/classic/scrollbar-buttondown-down.png"
                                  : "/images/skin/classic/scrollbar-buttondown-up.png"
    }
}
