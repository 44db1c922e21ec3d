import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmDialog {
    id: splitStackDialog

    property alias message: messageText.text
    property var modelData: null
    property int splitStackSliderMaximumValue: 100
    property int splitStackSliderCurrentValue: 100
    property int keyPressesAccumulated: 0

    signal splitStackValueChanged(int NewValue)
    signal splitStackConfirmed(int Value)
    signal splitStackCanceled()

    function confirmSplitStack() {
        splitStackConfirmed(splitStackSlider.value)
    }

    function cancelSplitStack() {
        splitStackCanceled()
    }

    function setSliderValue(newValue) {
        splitStackSlider.value = Math.min(splitStackSlider.maximumValue,
                                          Math.max(splitStackSlider.minimumValue, newValue))
    }

    function accumulateNumberInputAndUpdateStackCount(NumberInput) {
        var current = splitStackSlider.value
        var newValue = current
        if (keyPressesAccumulated === 0 && NumberInput !== 0) {
            keyPressesAccumulated = splitStackSlider.maximumValue < 10 ? 0 : 1
            newValue = NumberInput
        } else if (keyPressesAccumulated === 1) {
            newValue = current * 10 + NumberInput
            keyPressesAccumulated = 0
        }
        setSliderValue(newValue)
    }

    implicitWidth: 235
    caption: qsTrId("split_stack_caption")
    onReturnPressedFunction: confirmSplitStack
    onCancelPressedFunction: cancelSplitStack
    onKeyPressedFunction: handleSplitStackKey
    initialFocusItem: splitStackDialog
    KeyNavigation.tab: splitStackDialog

    // A refilled dialog starts again where the controller says, even after keys moved the slider.
    onSplitStackSliderCurrentValueChanged: setSliderValue(splitStackSliderCurrentValue)

    onModelDataChanged: {
        if (modelData === null || modelData === undefined) {
            return
        }
        cumulativeItemContainerSlot.slotText = Qt.binding(function() { return splitStackDialog.modelData.text })
        cumulativeItemContainerSlot.slotAppearanceInstanceSpriteInfo =
                Qt.binding(function() { return splitStackDialog.modelData.appearanceInstanceSpriteInfo })
    }

    function handleSplitStackKey(key, modifiers) {
        if (key === Qt.Key_Left) {
            setSliderValue(splitStackSlider.value - 1)
        } else if (key === Qt.Key_Right) {
            setSliderValue(splitStackSlider.value + 1)
        } else if (key === Qt.Key_PageUp) {
            setSliderValue(splitStackSlider.value + 10)
        } else if (key === Qt.Key_PageDown) {
            setSliderValue(splitStackSlider.value - 10)
        } else if (key >= Qt.Key_0 && key <= Qt.Key_9
                   && (modifiers === Qt.NoModifier || modifiers === Qt.KeypadModifier)) {
            accumulateNumberInputAndUpdateStackCount(key - Qt.Key_0)
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginUnrelated

        RowLayout {
            spacing: 10

            ContainerSlot {
                id: cumulativeItemContainerSlot
                objectName: "cumulativeItemContainerSlot"
                Layout.alignment: Qt.AlignTop
            }

            ColumnLayout {
                Layout.fillWidth: true

                QuelmText {
                    id: messageText
                    styleType: "Dialog"
                    wrapMode: Text.WordWrap
                    text: qsTrId("set_desired_number")
                    Layout.fillWidth: true
                }

                QuelmSlider {
                    id: splitStackSlider
                    objectName: "splitStackSlider"
                    minimumValue: 1
                    maximumValue: splitStackDialog.splitStackSliderMaximumValue
                    stepSize: 1
                    value: splitStackDialog.splitStackSliderCurrentValue
                    Layout.fillWidth: true
                    onValueChanged: splitStackDialog.splitStackValueChanged(value)
                }
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                id: okButton
                objectName: "okButton"
                text: qsTrId("ok")
                isDefault: true
                onClicked: splitStackDialog.confirmSplitStack()
            }

            QuelmButton {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: splitStackDialog.cancelSplitStack()
            }
        }
    }
}
