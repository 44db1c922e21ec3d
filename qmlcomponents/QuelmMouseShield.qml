import QtQuick 2.5
import QtQuick.Window 2.2
import "qrc:/qmlcomponents"

// Takes every mouse event over the covered item, so nothing below a shown dialog reacts.
MouseArea {
    id: mouseShild

    property alias mouseShieldVisible: viewBlocker.visible

    signal anyButtonClicked()

    anchors.fill: parent
    hoverEnabled: true
    acceptedButtons: Qt.AllButtons
    preventStealing: true

    onPressed: mouse.accepted = true
    onReleased: mouse.accepted = true
    onClicked: anyButtonClicked()
    onDoubleClicked: mouse.accepted = true
    onPressAndHold: mouse.accepted = true
    onWheel: wheel.accepted = true
    onPositionChanged: mouse.accepted = true
    onEntered: {}
    onExited: {}
    onCanceled: {}

    // A Tab that no item inside took, the document's own Tab targets included, would go on to the
    // items behind the shield, which hand the keys to the first item of the window's Tab chain, out
    // of sight: the next item inside takes them, or they stay where they are.
    Keys.onPressed: {
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            event.accepted = true
            moveKeysOnByTab(event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier))
        }
    }

    function moveKeysOnByTab(forward) {
        var holder = Window.activeFocusItem
        if (holder === null || holder === undefined) {
            return
        }
        var next = holder.nextItemInFocusChain(forward)
        if (next !== null && next !== undefined && next !== holder && holdsItem(next)) {
            next.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    function holdsItem(item) {
        for (var ancestor = item; ancestor !== null && ancestor !== undefined; ancestor = ancestor.parent) {
            if (ancestor === mouseShild) {
                return true
            }
        }
        return false
    }

    Rectangle {
        id: viewBlocker
        anchors.fill: parent
        color: "black"
        opacity: 0.5
        visible: false
    }

    Item {
        objectName: "placeholder"
        anchors.fill: parent
    }
}
