import QtQuick 2.5
import QtQuick.Controls 1.4
import "qrc:/qmlcomponents"

// A small help sign; its text shows as the tooltip.
Item {
    id: guiHelp

    property string text: ""
    property string color: "grey"

    width: QuelmStyle.textFieldHeight
    height: QuelmStyle.textFieldHeight

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: guiHelp.color === "red" ? QuelmStyle.red2 : QuelmStyle.grey1
    }

    QuelmText {
        anchors.centerIn: parent
        text: "?"
        styleType: "Dark"
    }

    MouseArea {
        id: helpArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }

    Rectangle {
        visible: helpArea.containsMouse && guiHelp.text.length > 0
        anchors.right: parent.left
        anchors.top: parent.bottom
        width: Math.min(QuelmStyle.guiHelpTooltipWidth, tooltipText.implicitWidth + 2 * QuelmStyle.tooltipBorderMargin)
        height: tooltipText.height + 2 * QuelmStyle.tooltipBorderMargin
        color: QuelmStyle.tooltipBackgroundColor
        z: 10

        QuelmText {
            id: tooltipText
            x: QuelmStyle.tooltipBorderMargin
            y: QuelmStyle.tooltipBorderMargin
            width: QuelmStyle.guiHelpTooltipWidth - 2 * QuelmStyle.tooltipBorderMargin
            text: guiHelp.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: QuelmStyle.tooltipTextColor
        }
    }
}
