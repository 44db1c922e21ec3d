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
            // The lower pane's height is the player's once the pane has been laid out: from then on
            // only his drag of the divider or the map's own height changes it, never the window.
            property bool lowerPaneHeightKept: false

            function triggerUpdateLayout(upperPaneHeight) {
                placeDivider(upperPaneHeight)
                updateLastGamewindowLowerPaneHeight()
            }

            function placeDivider(upperPaneHeight) {
                // A narrower view lowers the map pane's greatest height while the view lays its
                // panes out, too late for the view to hold the pane to it. A hidden view lays
                // nothing out, and its panes' limits are not yet those of the window.
                var placedHeight = upperPaneHeight
                if (visible) {
                    placedHeight = Math.max(mapWindowPane.Layout.minimumHeight,
                                            Math.min(mapWindowPane.Layout.maximumHeight, upperPaneHeight))
                }
                mapWindowPane.height = placedHeight
                if (__handles.length > 0) {
                    __handles[0].y = placedHeight
                    __handles[0].yChanged()
                }
            }

            function updateLastGamewindowLowerPaneHeight() {
                triggerLastGameWindowLowerPaneHeightWritebackTimer.restart()
            }

            function keepLowerPaneHeight() {
                if (gamewindowLowerPane.height > 0) {
                    lastGamewindowLowerPaneHeight = gamewindowLowerPane.height
                    lowerPaneHeightKept = true
                }
            }

            orientation: Qt.Vertical
            clip: false
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Before its first layout (the screen stays hidden until the game starts) the lower
            // pane has no height to keep: the map pane keeps the height the player stored, however
            // late the window reaches its size. A height the window gives or takes is not kept: it
            // lasts while the window has that size, and the player's size gives back his heights.
            function placeDividerAboveLastLowerPaneHeight() {
                if (__handles.length > 0 && lastGamewindowLowerPaneHeight > 0) {
                    placeDivider(height - (lastGamewindowLowerPaneHeight + __handles[0].height))
                }
            }

            onHeightChanged: placeDividerAboveLastLowerPaneHeight()
            // A narrower view leaves the scaled map less height, a wider one gives it back; the map
            // pane's limits follow the width only once the view has laid its panes out anew.
            onWidthChanged: placeDividerAfterWidthChangeTimer.restart()

            // Where the player leaves the divider is the map's height and the chat's to keep.
            onResizingChanged: {
                if (!resizing) {
                    mapWindowPane.desiredMapWindowHeight = mapWindowPane.height - 2 * mapWindowPane.mapWindowMargin
                    keepLowerPaneHeight()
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
                onTriggered: gamewindowSplitView.keepLowerPaneHeight()
            }

            Timer {
                id: placeDividerAfterWidthChangeTimer
                interval: 0
                repeat: false
                running: false
                onTriggered: gamewindowSplitView.placeDividerAboveLastLowerPaneHeight()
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
                onHeightChanged: {
                    if (!gamewindowSplitView.lowerPaneHeightKept) {
                        gamewindowSplitView.updateLastGamewindowLowerPaneHeight()
                    }
                }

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
