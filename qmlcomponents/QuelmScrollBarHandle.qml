import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

Item {
    property bool horizontal: false

    // The scroll bars take the bar's thickness from the handle's implicit size.
    implicitWidth: 12
    implicitHeight: 12

    Component {
        id: verticalHandle
        BorderImage {
            source: "/images/skin/classic/scrollbar-handle-vertical.png"
            border.top: 6
            border.bottom: 6
        }
    }

    Component {
        id: horizontalHandle
        BorderImage {
            source: "/images/skin/classic/scrollbar-handle-horizontal.png"
            border.left: 6
            border.right: 6
        }
    }

    Loader {
        sourceComponent: parent.horizontal ? horizontalHandle : verticalHandle
        width: parent.horizontal ? parent.width : 12
        height: parent.horizontal ? 12 : parent.height
    }
}
