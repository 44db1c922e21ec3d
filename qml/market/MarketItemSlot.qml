import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

// One item slot of the market: the item's picture in a sunken frame with its count drawn over it.
Item {
    id: containerSlot

    property alias slotText: countText.text
    property alias slotAppearanceInstanceSpriteInfo: spriteViewer.appearanceInstanceSpriteInfo

    width: 34
    height: 34

    Rectangle {
        anchors.fill: parent
        color: QuelmStyle.tableViewBackgroundColor
    }

    QuelmFrame1PixelDown {
        anchors.fill: parent
    }

    AppearanceInstanceSpriteViewer {
        id: spriteViewer
        anchors.fill: parent
        anchors.margins: 1
    }

    QuelmText {
        id: countText
        objectName: "slotText"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 2
        textFormat: Text.PlainText
        font: QuelmStyle.defaultTightFont
    }
}
