import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

Item {
    id: menuSlider

    property string text: "Option:"
    property string unitSymbol: ""
    property alias styleType: sliderText.styleType
    property alias minimumValue: slider.minimumValue
    property alias maximumValue: slider.maximumValue
    property alias stepSize: slider.stepSize
    property alias value: slider.value
    property int sliderPreferredWidth: 175

    implicitHeight: 22
    implicitWidth: sliderText.width + 5 + 10 + sliderPreferredWidth
    // Not anchored: a layout that holds the row sizes it instead.
    width: parent ? parent.width : implicitWidth

    RowLayout {
        spacing: 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: QuelmStyle.marginRelated

        QuelmText {
            id: sliderText
            text: menuSlider.text + " " + slider.value + " " + menuSlider.unitSymbol
        }

        Column {
            Layout.fillWidth: true

            QuelmSlider {
                id: slider
                width: menuSlider.sliderPreferredWidth
                anchors.right: parent.right
                anchors.rightMargin: QuelmStyle.marginRelated
            }
        }
    }

    QuelmFrame1PixelDown {
        id: backgroundImage
        anchors.fill: parent
        z: sliderText.z - 1
    }
}
