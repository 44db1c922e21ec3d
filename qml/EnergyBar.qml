import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

RowLayout {
    id: energyBar

    property int currentValue: 0
    property int maxValue: 0
    property alias symbolImage: symbol.source
    property alias barBorderImage: outerBar.source
    property alias barFillImage: barFill.source

    spacing: QuelmStyle.marginRelated

    Image {
        id: symbol
        objectName: "energyBarSymbol"
    }

    Image {
        id: outerBar
        objectName: "energyBarBorder"

        Image {
            id: barFill
            objectName: "energyBarFill"

            property real fillPercent: energyBar.maxValue > 0 ? Math.max(0, Math.min(1, energyBar.currentValue / energyBar.maxValue)) : 0

            width: outerBar.width * fillPercent
            clip: true
            fillMode: Image.Pad
            horizontalAlignment: Image.AlignLeft
        }
    }

    QuelmText {
        objectName: "energyBarValue"
        text: energyBar.currentValue
        Layout.leftMargin: 6
        Layout.fillWidth: true
    }
}
