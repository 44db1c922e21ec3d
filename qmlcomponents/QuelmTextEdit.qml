import QtQuick 2.5
import "qrc:/qmlcomponents"

TextEdit {
    // Chat lines opt in to the markup they are built with; everything else is shown as written.
    textFormat: TextEdit.PlainText
    font: QuelmStyle.defaultTextFont
    color: QuelmStyle.textColors["Default"]
    selectionColor: QuelmStyle.textFieldSelectionColor
    selectedTextColor: QuelmStyle.textFieldSelectionTextColor
    renderType: QuelmStyle.textRenderingType
    antialiasing: false
}
