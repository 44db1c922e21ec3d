import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import "qrc:/qmlcomponents"

FocusScope {
    id: optionRow

    property alias text: checkBox.text
    property alias checked: checkBox.checked
    property alias checkedState: checkBox.checkedState
    property alias hovered: checkBox.hovered
    property alias pressed: checkBox.pressed
    property alias styleType: checkBox.styleType

    signal clicked()

    implicitHeight: 22
    implicitWidth: checkBox.width + 10

    QuelmCheckBox {
        id: checkBox
        objectName: "optionCheckBox"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 5
        Component.onCompleted: checkBox.clicked.connect(optionRow.clicked)
    }

    QuelmFrame1PixelDown {
        id: backgroundImage
        anchors.fill: parent
        z: checkBox.z - 1
    }
}
