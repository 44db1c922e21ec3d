import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import "qrc:/qmlcomponents"

TextField {
    id: textField

    property bool allowNewline: false

    implicitHeight: QuelmStyle.textFieldHeight

    style: TextFieldStyle {
        font: QuelmStyle.defaultTextFont
        textColor: control.enabled ? QuelmStyle.textFieldTextColor : QuelmStyle.textFieldDisabledTextColor
        selectionColor: QuelmStyle.textFieldSelectionColor
        padding.top: 1
        padding.bottom: 1
        background: Item {
            Rectangle {
                anchors.fill: parent
                color: QuelmStyle.textFieldBackgroundColor
            }
            QuelmFrame1PixelDown {
                id: backgroundImage
                anchors.fill: parent
            }
        }
    }

    // Typed text must stay within Latin-1 (password fields keep what was typed); each change
    // replaces one offending character and re-enters until none is left.
    onTextChanged: {
        if (echoMode === TextInput.Normal) {
            var latin1Text = text.replace(QuelmStyle.regExpSingleNonASCIIChar, "?")
            if (latin1Text !== text) {
                text = latin1Text
                return
            }
        }
        if (!allowNewline) {
            var singleLineText = text.replace("\n", " ")
            if (singleLineText !== text) {
                text = singleLineText
            }
        }
    }
}
