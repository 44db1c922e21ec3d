import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Text {
    property string styleType: "Dialog"

    font: QuelmStyle.defaultTextFont
    color: enabled ? QuelmStyle.textColors[styleType] : QuelmStyle.textColors["Disabled"]
    styleColor: QuelmStyle.defaultOutlineColor
    elide: Text.ElideRight
    // Most labels show names and texts that come from the server or other players. A text that
    // merely looks like markup must not restyle the label or make the engine fetch an image, so
    // a document opts in to markup only where it shows a catalogue text that carries some.
    textFormat: Text.PlainText
    renderType: QuelmStyle.textRenderingType
    antialiasing: font.pixelSize < 10

    // The whole text, while the label shows only its beginning.
    Tooltip {
        anchors.fill: parent
        text: parent.text
        enabled: parent.truncated
    }
}
