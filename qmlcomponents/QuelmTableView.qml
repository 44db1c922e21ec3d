import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import "qrc:/qmlcomponents"

// The program's table: single selection, dark rows, plain-text cells.
TableView {
    id: tableView

    backgroundVisible: true
    alternatingRowColors: false
    selectionMode: SelectionMode.SingleSelection

    style: TableViewStyle {
        backgroundColor: QuelmStyle.tableViewBackgroundColor
        textColor: QuelmStyle.textColors["Dialog"]
        highlightedTextColor: QuelmStyle.textColors["Default"]
        rowDelegate: Rectangle {
            height: QuelmStyle.buttonHeightDefault
            color: styleData.selected ? QuelmStyle.tableViewSelectionColor
                                      : (styleData.alternate && tableView.alternatingRowColors
                                         ? QuelmStyle.tableViewAlternateBackgroundColor
                                         : QuelmStyle.tableViewItemBackgroundColor)
        }
        itemDelegate: Item {
            QuelmText {
                anchors.fill: parent
                anchors.leftMargin: QuelmStyle.marginRelated
                anchors.rightMargin: QuelmStyle.marginRelated
                text: styleData.value === undefined ? "" : styleData.value
                textFormat: Text.PlainText
                horizontalAlignment: styleData.textAlignment
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
