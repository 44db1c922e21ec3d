import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import "qrc:/qmlcomponents"

Button {
    property string iconPath

    checkable: true

    style: ButtonStyle {
        background: Image {
            id: buttonFrameImage
            anchors.fill: parent
            fillMode: Image.Pad
            source: (control.pressed || control.checked) ? "/images/skin/classic/button-textured-down.png"
                                                         : "/images/skin/classic/button-textured-up.png"

            Image {
                anchors.centerIn: buttonFrameImage
                source: control.iconPath
            }
        }
    }
}
