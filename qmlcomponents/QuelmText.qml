import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Text {
    property string styleType: "Dialog"

    font: QuelmStyle.defaultTextFont
    color: enabled ? QuelmStyle.textColors[styleType] : QuelmStyle.textColors["Disabled"]
    styleColor: QuelmStyle.defaultOutlineColor
    elide: Text.ElideRight
    renderType: QuelmStyle.textRenderingType
    antialiasing: font.pixelSize < 10

    // The whole text, while the label shows only its beginning.
    Tooltip {
        anchors.fill: parent
        text: parent.text
        enabled: parent.truncated
    }
}
