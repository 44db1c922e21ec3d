import QtQuick 2.5
import "qrc:/qmlcomponents"

// One text over the world map. The overlay sets font, colours, text, width and position; server
// texts arrive as plain text unless the overlay asks for rich text it has escaped itself.
QuelmText {
    id: talkbox

    property bool useHtmlText: false
    property bool useWrapping: true
    property real preferredX: 0
    property real preferredY: 0
    property bool showBoundingRect: false
    // Set where this text lies over another one drawn before it: the backing hides the other's
    // letters, so that the two never interleave.
    property bool coversText: false

    visible: false
    style: Text.Outline
    horizontalAlignment: Text.AlignHCenter
    wrapMode: useWrapping ? Text.Wrap : Text.NoWrap
    textFormat: useHtmlText ? Text.RichText : Text.PlainText
    elide: Text.ElideNone

    Rectangle {
        objectName: "backing"
        visible: talkbox.coversText
        z: -1
        anchors.fill: parent
        // The letters' outline reaches a pixel beyond the text's box.
        anchors.margins: -1
        color: QuelmStyle.speechBubbleBackingColor
    }

    Component {
        id: debugBoundingRectComponent

        Rectangle {
            color: "transparent"
            border.width: 1
            anchors.fill: parent
        }
    }

    Loader {
        id: debugBoundingRect

        anchors.fill: parent
        sourceComponent: talkbox.showBoundingRect ? debugBoundingRectComponent : null
        onLoaded: item.border.color = Qt.binding(function() { return talkbox.color; })
    }
}
