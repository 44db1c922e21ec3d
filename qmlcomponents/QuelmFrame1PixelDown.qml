import QtQuick 2.5
import "qrc:/qmlcomponents"

QuelmFrame4Pic {
    readonly property int borderWidth: 1

    topSource: "/images/grid/1pixel-down-frame-top.png"
    bottomSource: "/images/grid/1pixel-down-frame-bottom.png"
    leftSource: "/images/grid/1pixel-down-frame-left.png"
    rightSource: "/images/grid/1pixel-down-frame-right.png"
}
