import QtQuick 2.5

// A stand-in text item for the tests with the properties the overlay writes and reads.
Text {
    property bool useHtmlText: false
    property bool useWrapping: true
    property real preferredX: 0
    property real preferredY: 0
    property bool showBoundingRect: false

    visible: false
    textFormat: useHtmlText ? Text.RichText : Text.PlainText
    wrapMode: useWrapping ? Text.Wrap : Text.NoWrap
    style: Text.Outline
}
