import QtQuick 2.5

// One text over the world map. The overlay sets font, colours, text, width and position; server
// texts arrive as plain text unless the overlay asks for rich text it has escaped itself.
QuelmText {
    id: talkbox

    property bool useHtmlText: false
    property bool useWrapping: true
    property real preferredX: 0
    property real preferredY: 0
    property bool showBoundingRect: false

    visible: false
    style: Text.Outline
    horizontalAlignment: Text.AlignHCenter
    wrapMode: useWrapping ? Text.Wrap : Text.NoWrap
    textFormat: useHtmlText ? Text.RichText : Text.PlainText
    elide: Text.ElideNone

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
