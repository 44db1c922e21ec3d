import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"
import "qrc:/qml"

// The game screen of the game window: map, chat and sidebars. It is a document of its own so that
// neither it nor the types it uses are compiled before the login screen is on screen.
Item {
    property alias chat: chat

    FpsLatencyIndicator {
        objectName: "quelmFpsLatencyIndicator"
        z: 100
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: QuelmStyle.marginRelated
        anchors.topMargin: QuelmStyle.marginRelated
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        QuelmSplitView {
            id: gamewindowSplitView
            objectName: "mainFrame"

            property int lastGamewindowLowerPaneHeight: gamewindowLowerPane.height

            function triggerUpdateLayout(upperPaneHeight) {
                mapWindowPane.height = upperPaneHeight
                if (__handles.length > 0) {
                    __handles[0].y = upperPaneHeight
                    __handles[0].yChanged()
                }
                updateLastGamewindowLowerPaneHeight()
            }

            function updateLastGamewindowLowerPaneHeight() {
                triggerLastGameWindowLowerPaneHeightWritebackTimer.restart()
            }

            orientation: Qt.Vertical
            clip: false
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Before its first layout (the screen stays hidden until the game starts) the lower
            // pane has no height to keep: the map pane keeps the height the player stored, however
            // late the window reaches its size.
            onHeightChanged: {
                if (__handles.length > 0 && lastGamewindowLowerPaneHeight > 0) {
                    triggerUpdateLayout(height - (lastGamewindowLowerPaneHeight + __handles[0].height))
                }
            }

            handleDelegate: BorderImage {
                source: "/images/divider-horizontal.png"
                height: 5
                border.top: 1
                border.bottom: 1
                horizontalTileMode: BorderImage.Repeat
            }

            Timer {
                id: triggerLastGameWindowLowerPaneHeightWritebackTimer
                interval: 0
                repeat: false
                running: false
                onTriggered: gamewindowSplitView.lastGamewindowLowerPaneHeight = gamewindowLowerPane.height
            }

            MapWindowPane {
                id: mapWindowPane
                objectName: "mapWindowPane"
                width: parent.width

                onDesiredMapWindowHeightChanged: {
                    gamewindowSplitView.triggerUpdateLayout(desiredMapWindowHeight + 2 * mapWindowMargin)
                }
            }

            Item {
                id: gamewindowLowerPane
                objectName: "gamewindowLowerPane"
                width: parent.width
                Layout.minimumHeight: 135
                onHeightChanged: gamewindowSplitView.updateLastGamewindowLowerPaneHeight()

                BorderImage {
                    source: "/images/background-dark.png"
                    horizontalTileMode: BorderImage.Repeat
                    verticalTileMode: BorderImage.Repeat
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.right: parent.right
                    height: chat.tabBarHeight + (cooldownBar.visible ? cooldownBar.height : 0)
                }

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    CooldownBar {
                        id: cooldownBar
                        objectName: "cooldownBar"
                        Layout.fillWidth: true
                    }

                    Chat {
                        id: chat
                        objectName: "chat"
                        keepChatInputFocus: false
                        focus: true
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }
                }
            }
        }

        Item {
            id: sidebarPane
            Layout.fillHeight: true
            Layout.preferredWidth: gamewindowSidebar.width

            RowLayout {
                id: gamewindowSidebar
                objectName: "gamewindowSidebar"
                layoutDirection: Qt.RightToLeft
                spacing: 0
                anchors.top: parent.top
                anchors.bottom: parent.bottom
            }

            SidebarManager {
                id: sidebarManager
                objectName: "sidebarManager"
                anchors.top: parent.top
                anchors.right: parent.left
                anchors.rightMargin: -2
            }
        }
    }
}
