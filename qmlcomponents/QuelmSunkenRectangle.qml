import QtQuick 2.5
import "qrc:/qmlcomponents"

Rectangle {
    color: QuelmStyle.tableViewBackgroundColor

    QuelmFrame1PixelDown {
        anchors.fill: parent
    }
}
