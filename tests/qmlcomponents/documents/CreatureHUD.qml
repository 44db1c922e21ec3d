import QtQuick 2.5

// A stand-in display for the tests: a health bar just above the creature's field.
Item {
    property var creatureHUDInfo: null
    width: 32
    height: 32

    Rectangle {
        objectName: "healthBar"
        x: 2
        y: -8
        width: 28
        height: 4
        visible: creatureHUDInfo !== null && creatureHUDInfo.showHealthBar
        color: creatureHUDInfo !== null ? creatureHUDInfo.healthColor : "transparent"
    }
}
