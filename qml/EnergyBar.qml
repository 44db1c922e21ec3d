import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

RowLayout {
    id: energyBar

    property string symbolImage: ""
    property string barBorderImage: ""
    property string barFillImage: ""
    property int currentValue: 0
    property int maxValue: 0
    // A maximum of 0 shows an empty bar; a value above the maximum a full one.
    property real fraction: maxValue > 0 ? Math.max(0, Math.min(1, currentValue / maxValue)) : 0

    spacing: QuelmStyle.marginNarrow

    Image {
        source: energyBar.symbolImage
    }

    Image {
        id: barBorder
        objectName: "energyBarBorder"
        source: energyBar.barBorderImage
        Layout.fillWidth: true

        Item {
            objectName: "energyBarFill"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 1
            width: Math.round((barBorder.width - 2) * energyBar.fraction)
            clip: true

            Image {
                source: energyBar.barFillImage
                width: barBorder.width - 2
                height: parent.height
                fillMode: Image.Stretch
            }
        }
    }

    QuelmText {
        objectName: "energyBarValue"
        text: energyBar.currentValue
        horizontalAlignment: Text.AlignRight
        Layout.preferredWidth: 38
    }
}
