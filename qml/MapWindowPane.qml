import QtQuick 2.8
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.1
import QtQuick.Layouts 1.2
import QtGraphicalEffects 1.0
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

BorderImage {
    id: mapWindowPane

    property real aspectRatio: QuelmStyle.mapWindowWidthInFields / QuelmStyle.mapWindowHeightInFields
    property int mapWindowMargin: QuelmStyle.mapWindowMargins + downFrame.borderWidth
    property int desiredMapWindowHeight: QuelmStyle.mapWindowUnscaledHeight
    property QtObject mapWindowController: null
    property bool validController: false
    // The light is blended by a shader effect, which the software scene graph cannot draw (it would
    // leave the pane black); the renderer in use is asked here because the environment can choose
    // it over the client's renderer option.
    property bool useLightMap: validController && mapWindowController.useLightMap
                               && GraphicsInfo.api !== GraphicsInfo.Software
    property bool mapWindowScaleable: validController && mapWindowController.mapWindowScaleable
    property bool antialiasingActive: validController && mapWindowController.antialiasingActive
    property int unusedWidth: width - downFrame.width - 2 * mapWindowMargin

    source: "/images/background.png"
    horizontalTileMode: BorderImage.Repeat
    verticalTileMode: BorderImage.Repeat
    height: desiredMapWindowHeight + 2 * mapWindowMargin
    Layout.minimumHeight: QuelmStyle.mapWindowMinHeight + 2 * mapWindowMargin
    Layout.minimumWidth: QuelmStyle.mapWindowMinWidth + 2 * mapWindowMargin
    Layout.maximumHeight: Math.round(width / aspectRatio)
    state: ""

    onMapWindowControllerChanged: {
        validController = !(mapWindowController === null || mapWindowController === undefined)
    }
    onHeightChanged: triggerMapWindowHeightChangedWriteback.restart()
    onDesiredMapWindowHeightChanged: triggerMapWindowHeightChangedWriteback.restart()

    states: [
        State {
            name: "UNSCALED_UNLIT"
            when: !mapWindowPane.mapWindowScaleable && !mapWindowPane.useLightMap
            PropertyChanges {
                target: mapWindowPane
                Layout.maximumHeight: QuelmStyle.mapWindowUnscaledHeight + 2 * mapWindowMargin
            }
            PropertyChanges { target: worldmapContainer; visible: true }
        },
        State {
            name: "UNSCALED_ILLUMINATED"
            when: !mapWindowPane.mapWindowScaleable && mapWindowPane.useLightMap
            PropertyChanges {
                target: mapWindowPane
                Layout.maximumHeight: QuelmStyle.mapWindowUnscaledHeight + 2 * mapWindowMargin
            }
            PropertyChanges {
                target: centerInMapwindowLoader
                sourceComponent: applyLightmapToUnscaledWorldmap
                visible: true
            }
        },
        State {
            name: "SCALED_UNLIT"
            when: mapWindowPane.mapWindowScaleable && !mapWindowPane.useLightMap
            PropertyChanges {
                target: fillMapwindowLoader
                sourceComponent: applyScaleWorldmap
                visible: true
            }
        },
        State {
            name: "SCALED_ILLUMINATED"
            when: mapWindowPane.mapWindowScaleable && mapWindowPane.useLightMap
            PropertyChanges {
                target: fillMapwindowLoader
                sourceComponent: applyLightmapToScaledWorldmap
                visible: true
            }
        }
    ]

    Timer {
        id: triggerMapWindowHeightChangedWriteback
        interval: 0
        repeat: false
        running: false
        // The height to store is the one the player chose: a height the room of the window gives
        // the pane lasts only while the window has that size.
        onTriggered: {
            if (mapWindowPane.validController) {
                mapWindowPane.mapWindowController.mapWindowHeightChanged(mapWindowPane.desiredMapWindowHeight)
            }
        }
    }

    QuelmFrame1PixelDown {
        id: downFrame
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: QuelmStyle.mapWindowMargins
        width: Math.round((parent.height - 2 * mapWindowPane.mapWindowMargin) * mapWindowPane.aspectRatio)
               + 2 * borderWidth

        Rectangle {
            id: mapwindow
            objectName: "mapWindow"

            signal mapWindowClicked(int MouseX, int MouseY, int MouseButton, int KeyboardModifiers)
            signal mapWindowStartDrag(int MouseX, int MouseY)
            signal mapWindowDragDropped(int MouseX, int MouseY)
            signal mapWindowTargetSelected(int MouseX, int MouseY)

            anchors.fill: parent
            anchors.margins: parent.borderWidth
            color: "black"
            clip: true

            MouseArea {
                id: mouseAreaDrag

                property int lastPressedX: -1
                property int lastPressedY: -1
                property bool alreadyStartedDragging: false
                property bool dualMouseClickEmulationActive: false

                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                hoverEnabled: true
                drag.threshold: QuelmStyle.dragThreshold

                // Not entered and exited: when a drag or the target crosshair takes the mouse from
                // this area and the pointer is outside by then, the area stops containing the mouse
                // without an exit.
                onContainsMouseChanged: {
                    if (!mapWindowPane.validController) {
                        return
                    }
                    if (containsMouse) {
                        mapWindowPane.mapWindowController.onMapWindowEntered()
                    } else {
                        mapWindowPane.mapWindowController.onMapWindowExited()
                    }
                }
                onPressed: {
                    lastPressedX = mouse.x
                    lastPressedY = mouse.y
                    alreadyStartedDragging = false
                    dualMouseClickEmulationActive = mouse.buttons === (Qt.LeftButton | Qt.RightButton)
                }
                onPositionChanged: {
                    if (mapWindowPane.validController && mouse.buttons === Qt.LeftButton && !alreadyStartedDragging) {
                        var distance = Math.sqrt(Math.pow(lastPressedX - mouse.x, 2) + Math.pow(lastPressedY - mouse.y, 2))
                        if (distance >= drag.threshold) {
                            alreadyStartedDragging = true
                            mapwindow.mapWindowStartDrag(lastPressedX, lastPressedY)
                        }
                    }
                }
                onClicked: {
                    if (alreadyStartedDragging || mouse.buttons !== 0) {
                        return
                    }
                    if (dualMouseClickEmulationActive) {
                        mapwindow.mapWindowClicked(mouse.x, mouse.y, Qt.MiddleButton, Qt.NoModifier)
                    } else {
                        mapwindow.mapWindowClicked(mouse.x, mouse.y, mouse.button, mouse.modifiers)
                    }
                }
            }

            QuelmObjectDropArea {
                id: worldmapDropArea
                anchors.fill: parent
                onDropped: {
                    if (mapWindowPane.validController) {
                        drop.accepted = true
                        mapwindow.mapWindowDragDropped(drop.x, drop.y)
                    }
                }
            }

            QuelmTargetSelection {
                anchors.fill: parent
                onTargetSelected: mapwindow.mapWindowTargetSelected(MouseX, MouseY)
            }

            Item {
                id: worldmapContainer
                anchors.centerIn: parent
                width: worldmap.width
                height: worldmap.height
                clip: true
                visible: false

                WorldMap {
                    id: worldmap
                    objectName: "worldmap"
                    anchors.centerIn: parent
                    width: QuelmStyle.mapWindowUnscaledWidth
                    height: QuelmStyle.mapWindowUnscaledHeight
                }
            }

            Item {
                id: lightmapContainer
                width: worldmap.width
                height: worldmap.height
                clip: true
                visible: false

                LightMap {
                    id: lightmap
                    objectName: "lightmap"
                    scale: 32
                }
            }

            Loader {
                id: centerInMapwindowLoader
                anchors.centerIn: parent
                sourceComponent: undefined
                visible: false
            }

            Loader {
                id: fillMapwindowLoader
                anchors.fill: parent
                sourceComponent: undefined
                visible: false
            }

            Component {
                id: applyLightmapToUnscaledWorldmap
                Blend {
                    mode: "multiply"
                    cached: false
                    source: worldmap
                    foregroundSource: lightmapContainer
                    width: worldmap.width
                    height: worldmap.height
                }
            }

            Component {
                id: applyScaleWorldmap
                ShaderEffectSource {
                    sourceItem: worldmap
                    live: true
                    hideSource: true
                    mipmap: false
                    wrapMode: ShaderEffectSource.ClampToEdge
                    smooth: mapWindowPane.antialiasingActive
                }
            }

            Component {
                id: applyLightmapToScaledWorldmap
                Item {
                    Blend {
                        id: illuminatedWordmap
                        mode: "multiply"
                        cached: false
                        source: worldmap
                        foregroundSource: lightmapContainer
                        width: worldmap.width
                        height: worldmap.height
                    }
                    ShaderEffectSource {
                        sourceItem: illuminatedWordmap
                        live: true
                        hideSource: true
                        mipmap: false
                        wrapMode: ShaderEffectSource.ClampToEdge
                        smooth: mapWindowPane.antialiasingActive
                        anchors.fill: parent
                    }
                }
            }

            Item {
                id: worldmapCreatureHUDOverlay
                objectName: "worldmapCreatureHUDOverlay"
                anchors.fill: parent
                z: worldmap.z + 1
            }

            SpeechBubbleOvelay {
                id: speechBubbleOvelay
                objectName: "speechBubbleOvelay"
                anchors.fill: parent
                z: worldmapCreatureHUDOverlay.z + 1
            }

            NumericalEffectOverlay {
                id: numericalEffectOverlay
                objectName: "numericalEffectOverlay"
                anchors.fill: parent
                z: speechBubbleOvelay.z + 1
                visible: mapWindowPane.validController ? mapWindowPane.mapWindowController.showNumericalEffects : true
            }

            Item {
                id: tutorialMarkerOverlay
                objectName: "tutorialMarkerOverlay"
                anchors.fill: parent
                z: numericalEffectOverlay.z + 1
            }
        }
    }
}
