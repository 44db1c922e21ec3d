import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    id: gameObjectContainerInner

    property var sessiondumpListDataModel

    caption: "Sessiondumps"
    picSource: "/images/skin/classic/pic-premium.png"
    initialContentHeight: 400

    QuelmScrollView {
        anchors.fill: parent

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
