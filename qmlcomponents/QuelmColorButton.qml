import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import "qrc:/qmlcomponents"

Button {
    property color buttonColor

    checkable: true

    style: ButtonStyle {
        background: Image {
            id: backgroundImage
            anchors.fill: parent
            fillMode: Image.Pad
            source: (control.pressed || control.checked) ? "/images/button-colored-down.png"
                                                         : "/images/button-colored-up.png"

            Rectangle {
                anchors.fill: backgroundImage
                anchors.margins: 2
                color: control.buttonColor
            }
        }
    }
}
