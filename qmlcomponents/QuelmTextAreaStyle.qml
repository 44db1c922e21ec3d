import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import QtQuick.Controls.Private 1.0
import "qrc:/qmlcomponents"

QuelmScrollViewStyle {
    id: style

    readonly property TextArea control: __control
    property font font: QuelmStyle.textFieldFont
    property color textColor: QuelmStyle.textFieldTextColor
    property color backgroundColor: QuelmStyle.textFieldBackgroundColor
    property color selectionColor: QuelmStyle.textFieldSelectionColor
    property color selectedTextColor: QuelmStyle.textFieldSelectionTextColor
    property int renderType: QuelmStyle.textRenderingType
}
