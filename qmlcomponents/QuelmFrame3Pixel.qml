import QtQuick 2.5
import "qrc:/qmlcomponents"

QuelmFrame8Pic {
    readonly property int borderWidth: 3

    topLeftSource: "/images/grid/3pixel-frame-top-left.png"
    bottomLeftSource: "/images/grid/3pixel-frame-bottom-left.png"
    bottomRightSource: "/images/grid/3pixel-frame-bottom-right.png"
    topRightSource: "/images/grid/3pixel-frame-top-right.png"
    topSource: "/images/grid/3pixel-frame-top.png"
    bottomSource: "/images/grid/3pixel-frame-bottom.png"
    leftSource: "/images/grid/3pixel-frame-left.png"
    rightSource: "/images/grid/3pixel-frame-right.png"
}
