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

            // The lower pane's height is the player's only once he drags the divider in this run, or
            // the map asks for its height on screen: only the map's height is stored, and the chat's
            // height at the start of a run is what the window gives it. Until then the map keeps
            // the stored height at every size that holds it and the chat takes the rest.
            property int lastGamewindowLowerPaneHeight: 0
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
                // The stored height the hidden screen gets at the start of a run comes before any
                // layout, and is no choice of the chat's height.
                if (gamewindowLowerPane.height > 0) {
                    lastGamewindowLowerPaneHeight = gamewindowLowerPane.height
                    lowerPaneHeightKept = true
                }
            }

            orientation: Qt.Vertical
            clip: false
            Layout.fillWidth: true
            Layout.fillHeight: true

            // A height the window gives or takes is not kept: it lasts while the window has that
            // size, and the player's size gives back his heights.
            function placeDividerForWindowSize() {
                if (__handles.length === 0) {
                    return
                }
                if (lowerPaneHeightKept) {
                    placeDivider(height - (lastGamewindowLowerPaneHeight + __handles[0].height))
                } else {
                    placeDivider(mapWindowPane.desiredMapWindowHeight + 2 * mapWindowPane.mapWindowMargin)
                }
            }

            onHeightChanged: placeDividerForWindowSize()
            // A narrower view leaves the scaled map less height, a wider one gives it back; the map
            // pane's limits follow the width only once the view has laid its panes out anew. A
            // hidden view lays nothing out: the window may have reached its size meanwhile.
            onWidthChanged: placeDividerAfterLayoutTimer.restart()
            onVisibleChanged: {
                if (visible) {
                    placeDividerAfterLayoutTimer.restart()
                }
            }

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
                id: placeDividerAfterLayoutTimer
                interval: 0
                repeat: false
                running: false
                onTriggered: gamewindowSplitView.placeDividerForWindowSize()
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
