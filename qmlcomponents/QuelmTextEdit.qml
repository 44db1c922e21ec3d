import QtQuick 2.5
import "qrc:/qmlcomponents"

TextEdit {
    font: QuelmStyle.defaultTextFont
    color: QuelmStyle.textColors["Default"]
    selectionColor: QuelmStyle.textFieldSelectionColor
    selectedTextColor: QuelmStyle.textFieldSelectionTextColor
    renderType: QuelmStyle.textRenderingType
    antialiasing: false
}
