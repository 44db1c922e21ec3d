import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

// Holds what a server makes as long as it likes (a text, a row of its buttons): as high as its
// content up to maximumHeight, scrolled beyond it, so that what follows in a dialog stays inside
// the window. The content takes the view's width, less the scroll bar's once it scrolls.
QuelmScrollView {
    id: boundedScrollView

    default property alias content: contentHolder.data
    property int maximumHeight: QuelmStyle.dialogServerContentMaximumHeight
    readonly property bool scrolls: contentHolder.height > maximumHeight

    verticalScrollBarPolicy: Qt.ScrollBarAsNeeded
    implicitHeight: Math.min(contentHolder.height, maximumHeight)
    Layout.preferredHeight: implicitHeight

    Flickable {
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: contentHolder.width
        contentHeight: contentHolder.height

        Item {
            id: contentHolder
            width: boundedScrollView.viewport.width
            height: childrenRect.height
        }
    }
}
