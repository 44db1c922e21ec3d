import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

Column {
    id: root

    property alias minimumValue: slider.minimumValue
    property alias maximumValue: slider.maximumValue
    property alias stepSize: slider.stepSize
    property alias value: slider.value

    // One arrow step: a click with Shift moves ten steps, with Ctrl a hundred, with both a thousand;
    // a repetition of a held arrow (mouse null) always moves one.
    function leftRightPressed(mouse, plus) {
        var multiplier = 1
        if (mouse !== null && mouse !== undefined) {
            if (mouse.modifiers & Qt.ShiftModifier) {
                multiplier = 10
            }
            if (mouse.modifiers & Qt.ControlModifier) {
                multiplier *= 100
            }
        }
        if (plus) {
            slider.value = slider.value + slider.stepSize * multiplier
        } else {
            slider.value = slider.value - slider.stepSize * multiplier
        }
    }

    RowLayout {
        spacing: 0
        anchors.left: parent.left
        anchors.right: parent.right

        QuelmAutorepeatIconButton {
            objectName: "sliderLeftButton"
            sourceUp: "/images/skin/classic/slider-buttonleft-up.png"
            sourceDown: "/images/skin/classic/slider-buttonleft-down.png"
            tooltipText: qsTrId("slider_button_tooltip")
            triggerFunction: function(mouse) { root.leftRightPressed(mouse, false) }
        }

        Slider {
            id: slider
            objectName: "slider"
            updateValueWhileDragging: true
            Layout.fillWidth: true
            __handlePos: value
            style: SliderStyle {
                handle: QuelmScrollBarHandle {
                    horizontal: true
                    implicitWidth: 12
                    implicitHeight: childrenRect.height
                }
                groove: Image {
                    source: "/images/skin/classic/slider-texture.png"
                    fillMode: Image.Tile
                }
            }
        }

        QuelmAutorepeatIconButton {
            objectName: "sliderRightButton"
            sourceUp: "/images/skin/classic/slider-buttonright-up.png"
            sourceDown: "/images/skin/classic/slider-buttonright-down.png"
            tooltipText: qsTrId("slider_button_tooltip")
            triggerFunction: function(mouse) { root.leftRightPressed(mouse, true) }
        }
    }
}
