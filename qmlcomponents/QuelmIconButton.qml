import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Button {
    id: button

    property string sourceUp
    property string sourceDown
    property string sourceChecked: sourceDown
    property string tooltipText: ""
    property string tooltipTextChecked: ""
    property bool hide: false
    property bool buttonShouldBeChecked: false

    opacity: hide ? 0 : 1
    enabled: !hide

    style: ButtonStyle {
        background: Image {
            id: backgroundImage
            anchors.fill: parent
            fillMode: Image.Pad
            source: control.pressed ? button.sourceDown : (control.checked ? button.sourceChecked : button.sourceUp)
        }
    }

    // The user's model decides what the button shows; a click only asks it for a change.
    onButtonShouldBeCheckedChanged: {
        if (checkable === true && checked !== buttonShouldBeChecked) {
            checked = buttonShouldBeChecked
        }
    }

    Tooltip {
        anchors.fill: parent
        enabled: button.tooltipText !== "" || button.tooltipTextChecked !== ""
        text: (button.checked && button.tooltipTextChecked !== "") ? button.tooltipTextChecked : button.tooltipText
    }
}
