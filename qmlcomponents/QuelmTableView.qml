import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

TableView {
    id: tableView

    headerVisible: false
    alternatingRowColors: false
    verticalScrollBarPolicy: Qt.ScrollBarAlwaysOn
    selectionMode: SelectionMode.SingleSelection
    flickableItem.pixelAligned: true
    flickableItem.boundsBehavior: Flickable.StopAtBounds
    flickableItem.rebound: Transition {}
    __listView.interactive: false
    __listView.highlightMoveDuration: 0

    style: TableViewStyle {
        backgroundColor: QuelmStyle.tableViewBackgroundColor
        alternateBackgroundColor: QuelmStyle.tableViewAlternateBackgroundColor
        handleOverlap: 0
        minimumHandleLength: 14
        handle: QuelmScrollBarHandle {
            horizontal: styleData.horizontal
        }
        scrollBarBackground: Image {
            fillMode: Image.Tile
            source: styleData.horizontal ? "/images/skin/classic/scrollbar-texture-horizontal.png"
                                         : "/images/skin/classic/scrollbar-texture-vertical.png"
        }
        decrementControl: Image {
            source: styleData.horizontal
                    ? (styleData.pressed ? "/images/skin/classic/scrollbar-buttonleft-down.png"
                                         : "/images/skin/classic/scrollbar-buttonleft-up.png")
                    : (styleData.pressed ? "/images/skin/classic/scrollbar-buttonup-down.png"
                                         : "/images/skin/classic/scrollbar-buttonup-up.png")
        }
        incrementControl: Image {
            source: styleData.horizontal
                    ? (styleData.pressed ? "/images/skin/classic/scrollbar-buttonright-down.png"
                                         : "/images/skin/classic/scrollbar-buttonright-up.png")
                    : (styleData.pressed ? "/images/skin/classic/scrollbar-buttondown-down.png"
                                         : "/images/skin/classic/scrollbar-buttondown-up.png")
        }
        corner: Item {}
        frame: QuelmFrame1PixelDown {
            id: backgroundImage
            anchors.fill: parent
        }
        itemDelegate: Item {
            anchors.fill: parent

            QuelmText {
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: QuelmStyle.marginRelated
                text: styleData.value === undefined || styleData.value === null ? "" : styleData.value
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                color: styleData.selected ? QuelmStyle.textFieldSelectionTextColor : QuelmStyle.textFieldTextColor
                elide: styleData.elideMode
                horizontalAlignment: styleData.textAlignment
            }
            QuelmVerticalSeparator {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                visible: tableView.headerVisible && tableView.columnCount > 1
            }
        }
        rowDelegate: Item {
            Rectangle {
                anchors.fill: parent
                color: styleData.selected ? QuelmStyle.tableViewSelectionColor
                                          : (tableView.alternatingRowColors
                                             ? (styleData.alternate ? QuelmStyle.tableViewAlternateBackgroundColor
                                                                    : QuelmStyle.tableViewItemBackgroundColor)
                                             : QuelmStyle.tableViewBackgroundColor)
            }
        }
        headerDelegate: Rectangle {
            color: QuelmStyle.tableViewHeaderBackgroundColor
            height: textItem.implicitHeight * 1.2

            QuelmText {
                id: textItem
                styleType: "Dialog"
                text: styleData.value === undefined || styleData.value === null ? "" : styleData.value
                textFormat: Text.PlainText
                horizontalAlignment: styleData.textAlignment
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: QuelmStyle.marginRelated
                anchors.bottomMargin: 2
            }
            QuelmVerticalSeparator {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
            }
            QuelmHorizontalSeparator {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
            }
        }
    }
}
