import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import "qrc:/qmlcomponents"

RadioButton {
    style: RadioButtonStyle {
        spacing: 4
        indicator: Image {
            id: checkboxImage
            source: control.checked ? (enabled ? "/images/skin/classic/radiobutton-checked.png"
                                               : "/images/skin/classic/radiobutton-checked-disabled.png")
                                    : "/images/skin/classic/radiobutton-unchecked.png"
        }
        label: QuelmText {
            text: control.text
        }
    }
}
