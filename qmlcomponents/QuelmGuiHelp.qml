import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Image {
    property alias text: mouseOverHelp.text
    property string color: "grey"

    source: "/images/skin/classic/show-gui-help-" + color + ".png"

    Tooltip {
        id: mouseOverHelp
        objectName: "guiHelpTooltip"
        anchors.fill: parent
        delayInMs: QuelmStyle.guiHelpDelay
        maxWidth: QuelmStyle.guiHelpTooltipWidth
    }
}
