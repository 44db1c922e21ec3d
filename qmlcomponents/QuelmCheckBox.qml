import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import "qrc:/qmlcomponents"

CheckBox {
    id: quelmCheckBox

    property var styleType: "Dialog"
    property int textFormat: Text.PlainText

    style: CheckBoxStyle {
        spacing: 4
        // A partly checked box has no picture of its own and shows as unchecked.
        indicator: Image {
            id: checkboxImage
            source: control.checked ? "/images/skin/classic/checkbox-checked.png"
                                    : "/images/skin/classic/checkbox-unchecked.png"
        }
        label: QuelmText {
            text: control.text
            textFormat: quelmCheckBox.textFormat
            styleType: quelmCheckBox.styleType
        }
    }
}
