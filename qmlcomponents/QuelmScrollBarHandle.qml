import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

Item {
    property bool horizontal: false

    implicitWidth: 12
    implicitHeight: 12

    BorderImage {
        anchors.fill: parent
        visible: !parent.horizontal
        source: visible ? "/images/skin/classic/scrollbar-handle-vertical.png" : ""
        border.top: 6
        border.bottom: 6
    }
    BorderImage {
        anchors.fill: parent
        visible: parent.horizontal
        source: visible ? "/images/skin/classic/scrollbar-handle-horizontal.png" : ""
        border.left: 6
        border.right: 6
    }
}
