import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

FocusScope {
    property alias text: label.text
    property alias checkedCtrl: checkBoxCtrl.checked
    property alias checkedShift: checkBoxShift.checked
    property alias checkedAlt: checkBoxAlt.checked

    implicitHeight: 22

    QuelmText {
        id: label
        text: qsTrId("generaloptions_keys_for_rotation_caption")
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: QuelmStyle.marginRelated
    }

    QuelmCheckBox {
        id: checkBoxCtrl
        objectName: "rotationCtrl"
        text: qsTrId("generaloptions_rotation_key_ctrl")
        anchors.left: label.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: QuelmStyle.marginUnrelated
    }

    QuelmCheckBox {
        id: checkBoxShift
        objectName: "rotationShift"
        text: qsTrId("generaloptions_rotation_key_shift")
        anchors.left: checkBoxCtrl.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: QuelmStyle.marginUnrelated
    }

    QuelmCheckBox {
        id: checkBoxAlt
        objectName: "rotationAlt"
        text: qsTrId("generaloptions_rotation_key_alt")
        anchors.left: checkBoxShift.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: QuelmStyle.marginUnrelated
    }

    QuelmGuiHelp {
        text: qsTrId("generaloptions_keys_for_rotation_tooltip")
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: QuelmStyle.marginRelated
    }

    QuelmFrame1PixelDown {
        id: backgroundImage
        anchors.fill: parent
        z: label.z - 1
    }
}
