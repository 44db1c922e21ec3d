import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    id: gameObjectContainerInner

    property var sessiondumpListDataModel
    property var widgetController

    caption: "Mass Login (%1)".arg((widgetController === null || widgetController === undefined) ? 0 : widgetController.numberOfSessions)
    picSource: "/images/skin/classic/pic-premium.png"
    initialContentHeight: 400

    GridLayout {
        id: combatControls
        flow: GridLayout.TopToBottom
        rows: 3
        rowSpacing: 3
        columnSpacing: 3

        QuelmIconButton {
            id: combatSimulationActiveButton
            objectName: "combatSimulationActiveButton"
            sourceUp: "/images/button-combat-offensive-up.png"
            sourceDown: "/images/button-combat-offensive-down.png"
            checkable: true
            buttonShouldBeChecked: gameObjectContainerInner.widgetController !== null
                                   && gameObjectContainerInner.widgetController !== undefined
                                   && gameObjectContainerInner.widgetController.combatSimulationActive === true
            onClicked: {
                if (gameObjectContainerInner.widgetController !== null
                        && gameObjectContainerInner.widgetController !== undefined) {
                    gameObjectContainerInner.widgetController.combatSimulationActive = checked
                }
            }
        }
    }

    // The list starts below the toggle button: laid over it, its rows would take the button's clicks.
    QuelmScrollView {
        anchors.top: combatControls.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ListView {
            id: sessiondumpList
            objectName: "sessiondumpList"
            anchors.fill: parent
            anchors.leftMargin: 7
            anchors.topMargin: 5
            anchors.rightMargin: 7
            anchors.bottomMargin: 7
            clip: true
            interactive: false
            model: sessiondumpListDataModel

            delegate: Rectangle {
                id: sessiondumpEntryDelegate
                height: 15
                width: parent.width
                color: "transparent"

                states: [
                    State {
                        name: "Current"
                        when: sessiondumpEntryDelegate.ListView.isCurrentItem
                        PropertyChanges { target: sessiondumpEntryDelegate; color: "#ff0000" }
                    },
                    State {
                        name: "Hover"
                        when: mouseArea.containsMouse
                        PropertyChanges { target: sessiondumpEntryDelegate; color: "#55aa0000" }
                    }
                ]

                Text {
                    text: modelData
                    textFormat: Text.PlainText
                    color: "white"
                    font: QuelmStyle.defaultTextFont
                }

                MouseArea {
                    id: mouseArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        sessiondumpList.currentIndex = index
                        gameObjectContainerInner.widgetController.setNewSessiondumpIndex(index)
                    }
                }
            }
        }
    }
}
