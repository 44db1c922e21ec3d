import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

// The explored map around the player with the crosshair and the markers, and beside it the
// compass rose, zoom, floor and centre buttons. The native Minimap item draws the map; the
// controller writes the crosshair and hears about the mouse.
QuelmSidebarPanel {
    readonly property bool hasController: panelController !== null && panelController !== undefined

    QuelmFrame1PixelDown {
        id: minimapFrame
        width: QuelmStyle.minimapViewportSize
        height: QuelmStyle.minimapViewportSize
        anchors.left: parent.left

        Minimap {
            id: minimap
            objectName: "minimap"
            clip: true
            anchors.fill: parent
            anchors.margins: 1

            property int crosshairX: 0
            property int crosshairY: 0
            property bool crosshairVisible: false
            property bool crosshairIsDark: false

            onCrosshairXChanged: automap_crosshair.x = crosshairX - automap_crosshair.width / 2
            onCrosshairYChanged: automap_crosshair.y = crosshairY - automap_crosshair.height / 2
            onCrosshairVisibleChanged: automap_crosshair.visible = crosshairVisible

            Image {
                id: automap_crosshair
                objectName: "crosshair"
                visible: false
                source: minimap.crosshairIsDark ? "/images/automap-crosshair-dark.png"
                                                : "/images/automap-crosshair-light.png"
            }

            MouseArea {
                id: minimapMouseArea
                objectName: "minimapMouseArea"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton

                property int lastMouseX: 0
                property int lastMouseY: 0
                property int lastPressedX: -1
                property int lastPressedY: -1
                property bool currentlyDragging: false

                onPressed: {
                    lastPressedX = mouse.x
                    lastPressedY = mouse.y
                    currentlyDragging = false
                }
                onPositionChanged: {
                    if (!hasController) {
                        return
                    }
                    panelController.onMinimapMouseMoved(mouse.x, mouse.y)
                    if ((mouse.buttons & Qt.LeftButton) && !currentlyDragging) {
                        var distance = Math.sqrt((lastPressedX - mouse.x) * (lastPressedX - mouse.x)
                                                 + (lastPressedY - mouse.y) * (lastPressedY - mouse.y))
                        if (distance >= drag.threshold) {
                            currentlyDragging = true
                            lastMouseX = lastPressedX
                            lastMouseY = lastPressedY
                        }
                    }
                    if (currentlyDragging) {
                        panelController.onMinimapDragged(lastMouseX - mouse.x, lastMouseY - mouse.y)
                    }
                    lastMouseX = mouse.x
                    lastMouseY = mouse.y
                }
                onReleased: {
                    if (!hasController || currentlyDragging) {
                        return
                    }
                    var hovered = minimapMarkerOverlay.infoOfCurrentlyHoveredMinimapMarker
                    if (hovered !== null && hovered !== undefined) {
                        panelController.onMinimapMarkerClick(hovered, mouse.button, mouse.modifiers)
                    } else {
                        panelController.onMinimapClick(mouse.x, mouse.y, mouse.button, mouse.modifiers)
                    }
                }
                onWheel: {
                    if (!hasController) {
                        return
                    }
                    if (wheel.angleDelta.y > 0) {
                        panelController.onZoomInButtonClicked()
                    } else if (wheel.angleDelta.y < 0) {
                        panelController.onZoomOutButtonClicked()
                    }
                }
            }

            Item {
                id: minimapMarkerOverlay
                objectName: "minimapMarkerOverlay"
                anchors.fill: parent

                property var infoOfCurrentlyHoveredMinimapMarker: null
                property bool highlightsVisible: false

                Timer {
                    interval: 500
                    repeat: true
                    running: true
                    onTriggered: minimapMarkerOverlay.highlightsVisible = !minimapMarkerOverlay.highlightsVisible
                }
            }
        }
    }

    ColumnLayout {
        spacing: 0
        height: QuelmStyle.minimapViewportSize
        anchors.right: parent.right

        Image {
            id: automap_button_rose
            objectName: "automapButtonRose"
            source: "/images/automap-rose.png"

            Tooltip {
                anchors.fill: parent
                text: qsTrId("minimap_scroll_tooltip")
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
                // A rose one pixel wide would divide by zero.
                onClicked: {
                    if (hasController) {
                        panelController.onRoseClicked(mouse.x / Math.max(1, automap_button_rose.width - 1),
                                                      mouse.y / Math.max(1, automap_button_rose.height - 1))
                    }
                }
            }
        }

        RowLayout {
            spacing: 0
            QuelmIconButton {
                objectName: "automapButtonZoomOut"
                sourceUp: "/images/automap-button-zoomout-up.png"
                sourceDown: "/images/automap-button-zoomout-down.png"
                tooltipText: qsTrId("minimap_zoom_out_tooltip")
                onClicked: if (hasController) panelController.onZoomOutButtonClicked()
            }
            Item {
                Layout.fillWidth: true
            }
            QuelmIconButton {
                objectName: "automapButtonMoveUp"
                sourceUp: "/images/automap-button-moveup-up.png"
                sourceDown: "/images/automap-button-moveup-down.png"
                tooltipText: qsTrId("minimap_higher_floor_tooltip")
                onClicked: if (hasController) panelController.onMoveUpButtonClicked()
            }
        }

        RowLayout {
            spacing: 0
            QuelmIconButton {
                objectName: "automapButtonZoomIn"
                sourceUp: "/images/automap-button-zoomin-up.png"
                sourceDown: "/images/automap-button-zoomin-down.png"
                tooltipText: qsTrId("minimap_zoom_in_tooltip")
                onClicked: if (hasController) panelController.onZoomInButtonClicked()
            }
            Item {
                Layout.fillWidth: true
            }
            QuelmIconButton {
                objectName: "automapButtonMoveDown"
                sourceUp: "/images/automap-button-movedown-up.png"
                sourceDown: "/images/automap-button-movedown-down.png"
                tooltipText: qsTrId("minimap_lower_floor_tooltip")
                onClicked: if (hasController) panelController.onMoveDownButtonClicked()
            }
        }

        QuelmButton {
            objectName: "automapButtonCenter"
            text: qsTrId("minimap_center_button")
            tooltipText: qsTrId("minimap_center_tooltip")
            Layout.fillWidth: true
            onClicked: if (hasController) panelController.onCenterButtonClicked()
        }
    }

    Lenshelp {
        anchors.fill: parent
        content: qsTrId("minimap_lenshelp")
        caption: qsTrId("minimap_lenshelp_caption")
        triggerRect: mapFromItem(panelRoot, 0, 0, panelRoot.width, panelRoot.height)
    }
}
