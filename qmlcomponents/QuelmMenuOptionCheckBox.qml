import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import "qrc:/qmlcomponents"

// An option row: a check box with its label; clicked() follows a click on either.
FocusScope {
    id: optionRow

    property alias checked: checkBox.checked
    property string text: ""
    property string styleType: "Dialog"

    signal clicked()

    implicitHeight: QuelmStyle.buttonHeightDefault
    implicitWidth: checkBox.implicitWidth

    CheckBox {
        id: checkBox
        objectName: "optionCheckBox"
        anchors.left: parent.left
        anchors.leftMargin: QuelmStyle.marginRelated
        anchors.verticalCenter: parent.verticalCenter
        focus: true
        onClicked: optionRow.clicked()

        style: CheckBoxStyle {
            label: QuelmText {
                text: optionRow.text
                textFormat: Text.PlainText
                styleType: optionRow.styleType
            }
        }
    }
}
