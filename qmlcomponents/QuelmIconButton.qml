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
    // Whether the button looks down while it is held. A checkable button shows the model's state
    // only: held down, it would look switched on before the model has answered, and a refusal would
    // show it switched on for as long as the press lasts.
    property bool heldLooksDown: !checkable

    opacity: hide ? 0 : 1
    enabled: !hide

    style: ButtonStyle {
        background: Image {
            id: backgroundImage
            anchors.fill: parent
            fillMode: Image.Pad
            source: control.pressed && button.heldLooksDown
                    ? button.sourceDown : (control.checked ? button.sourceChecked : button.sourceUp)
        }
    }

    function showModelState() {
        if (checkable === true && checked !== buttonShouldBeChecked) {
            checked = buttonShouldBeChecked
        }
    }

    // The user's model decides what the button shows; a click only asks it for a change.
    onButtonShouldBeCheckedChanged: showModelState()

    // Connected once the document is complete, so after the user's own click handler, which still
    // reads the toggled state as the request. A request the model refuses or answers later leaves
    // the button as the model has it.
    Connections {
        target: button
        function onClicked() {
            button.showModelState()
        }
    }
    // The space key toggles the button only after its click handlers have run; this runs after the
    // button's own handler.
    Keys.onReleased: {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat) {
            showModelState()
        }
    }

    Tooltip {
        anchors.fill: parent
        enabled: button.tooltipText !== "" || button.tooltipTextChecked !== ""
        text: (button.checked && button.tooltipTextChecked !== "") ? button.tooltipTextChecked : button.tooltipText
    }
}
