import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Image {
    property alias text: mouseOverHelp.text
    property string color: "grey"

    source: "/images/skin/classic/show-gui-help-" + color + ".png"

    // The mark often lies in the row of the option it explains: its clicks are its own, so that a
    // click on it shows the help instead of reaching the option below.
    MouseArea {
        objectName: "guiHelpClickArea"
        anchors.fill: parent
        onClicked: mouseOverHelp.showTooltip()
    }

    Tooltip {
        id: mouseOverHelp
        objectName: "guiHelpTooltip"
        anchors.fill: parent
        delayInMs: QuelmStyle.guiHelpDelay
        maxWidth: QuelmStyle.guiHelpTooltipWidth
    }
}
