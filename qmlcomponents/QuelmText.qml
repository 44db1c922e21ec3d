import QtQuick 2.5
import "qrc:/qmlcomponents"

Text {
    property string styleType: "Dialog"

    font: QuelmStyle.defaultTextFont
    color: enabled ? QuelmStyle.textColors[styleType] : QuelmStyle.textColors["Disabled"]
    styleColor: QuelmStyle.defaultOutlineColor
    elide: Text.ElideRight
    renderType: QuelmStyle.textRenderingType
    antialiasing: font.pixelSize < 10
}
