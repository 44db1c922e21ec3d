import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

Rectangle {
    id: root

    property alias text: tooltipText.text
    property int tooltipMaxWidth: 0
    property alias textFormat: tooltipText.textFormat

    color: QuelmStyle.tooltipBackgroundColor
    border.color: "black"
    border.width: 1
    z: 9999
    width: textColumn.width + 2 * QuelmStyle.tooltipBorderMargin
    height: textColumn.height + 2 * QuelmStyle.tooltipBorderMargin

    Column {
        id: textColumn
        width: tooltipText.contentWidth
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter

        QuelmText {
            id: tooltipText
            objectName: "tooltipText"
            // Tooltips show texts of offers and names from the server: markup only when the
            // tooltip item opts in for a catalogue text.
            textFormat: Text.PlainText
            font: QuelmStyle.tooltipFont
            color: QuelmStyle.tooltipTextColor
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            width: ((root.tooltipMaxWidth > 0 && root.parent !== null)
                    ? Math.min(root.parent.width, root.tooltipMaxWidth)
                    : (root.parent !== null ? root.parent.width : root.tooltipMaxWidth))
                   - 2 * QuelmStyle.tooltipBorderMargin
        }
    }
}
