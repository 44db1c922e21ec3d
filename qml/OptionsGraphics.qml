import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import QtQml 2.15
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

ColumnLayout {
    id: graphicsOptions

    property QtObject optionsSet: null

    readonly property bool hasOptions: optionsSet !== null && optionsSet !== undefined

    anchors.fill: parent
    spacing: QuelmStyle.marginUnrelated
    implicitHeight: childrenRect.height
    clip: true
    KeyNavigation.tab: graphicsOptions

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmMenuOptionCheckBox {
            id: borderlessWindow
            objectName: "borderlessWindow"
            text: qsTrId("graphicoptions_fullscreen")
            checked: graphicsOptions.hasOptions ? graphicsOptions.optionsSet.borderlessWindow : false
            Layout.fillWidth: true
            onFocusChanged: {
                if (focus) {
                    graphicsOptions.forceActiveFocus()
                }
            }

            Binding {
                target: graphicsOptions.optionsSet
                property: "borderlessWindow"
                value: borderlessWindow.checked
            }
        }

        RowLayout {
            spacing: QuelmStyle.marginRelated
            Layout.fillWidth: true

            QuelmText {
                text: qsTrId("graphicoptions_engine")

                Tooltip {
                    id: graphicsEngineTooltip
                    text: qsTrId("graphicoptions_engine_tooltip")
                    anchors.fill: parent
                }
            }

            QuelmComboBox {
                id: comboBoxRenderer
                objectName: "comboBoxRenderer"
                Layout.preferredWidth: QuelmStyle.buttonWidthExtraWide
                Layout.preferredHeight: QuelmStyle.comboBoxHeight
                model: graphicsOptions.hasOptions ? graphicsOptions.optionsSet.rendererListModel : null
                currentIndex: graphicsOptions.hasOptions ? graphicsOptions.optionsSet.rendererIndex : 0

                Binding {
                    target: graphicsOptions.optionsSet
                    property: "rendererIndex"
                    value: comboBoxRenderer.currentIndex
                }

                Tooltip {
                    text: graphicsEngineTooltip.text
                    enabled: !comboBoxRenderer.pressed
                    anchors.fill: parent
                }
            }

            Item {
                Layout.fillWidth: true
            }

            QuelmGuiHelp {
                objectName: "rendererNotice"
                text: graphicsOptions.hasOptions ? graphicsOptions.optionsSet.tooltipTextDisabledRenderers : ""
                visible: graphicsOptions.hasOptions && text.length > 0
            }
        }
    }

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmText {
            text: qsTrId("graphicoptions_light_header")
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.leftMargin: QuelmStyle.paragraphIndentation
            Layout.fillWidth: true

            QuelmMenuOptionCheckBox {
                id: lightEffects
                objectName: "lightEffects"
                text: qsTrId("graphicoptions_show_light")
                Layout.fillWidth: true

                Binding on checked {
                    restoreMode: Binding.RestoreBindingOrValue
                    when: graphicsOptions.hasOptions
                    value: graphicsOptions.hasOptions && graphicsOptions.optionsSet.lightEffects
                }
                Binding on enabled {
                    restoreMode: Binding.RestoreBindingOrValue
                    when: graphicsOptions.hasOptions
                    value: !graphicsOptions.hasOptions || !graphicsOptions.optionsSet.rendererLimitationsActive
                }
                Binding {
                    target: graphicsOptions.optionsSet
                    property: "lightEffects"
                    value: lightEffects.checked
                    restoreMode: Binding.RestoreNone
                    when: graphicsOptions.hasOptions && !graphicsOptions.optionsSet.rendererLimitationsActive
                }
            }

            QuelmMenuSlider {
                id: ambientLightSlider
                objectName: "ambientLightSlider"
                text: qsTrId("graphicoptions_ambient_light")
                unitSymbol: "%"
                minimumValue: 0
                maximumValue: 100
                stepSize: 1
                sliderPreferredWidth: 224
                value: graphicsOptions.hasOptions ? graphicsOptions.optionsSet.ambientLight : 0
                enabled: lightEffects.checked
                Layout.fillWidth: true

                Binding {
                    target: graphicsOptions.optionsSet
                    property: "ambientLight"
                    value: ambientLightSlider.value
                }
            }

            QuelmMenuSlider {
                id: levelSeparatorSlider
                objectName: "levelSeparatorSlider"
                text: qsTrId("graphicoptions_level_separator")
                unitSymbol: "%"
                minimumValue: 0
                maximumValue: 100
                stepSize: 1
                sliderPreferredWidth: 224
                value: graphicsOptions.hasOptions ? graphicsOptions.optionsSet.levelSeparator : 0
                enabled: lightEffects.checked
                Layout.fillWidth: true

                Binding {
                    target: graphicsOptions.optionsSet
                    property: "levelSeparator"
                    value: levelSeparatorSlider.value
                }
            }
        }
    }

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmText {
            text: qsTrId("graphicoptions_game_window_header")
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.leftMargin: QuelmStyle.paragraphIndentation
            Layout.fillWidth: true

            QuelmMenuOptionCheckBox {
                id: gameWindowFixedSizeCheck
                objectName: "gameWindowFixedSizeCheck"
                text: qsTrId("graphicoptions_dont_stretch")
                Layout.fillWidth: true

                Binding on checked {
                    restoreMode: Binding.RestoreBindingOrValue
                    when: graphicsOptions.hasOptions
                    value: graphicsOptions.hasOptions && graphicsOptions.optionsSet.mapWindowUnscaled
                }
                Binding {
                    target: graphicsOptions.optionsSet
                    property: "mapWindowUnscaled"
                    value: gameWindowFixedSizeCheck.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: antialiasingCheck
                objectName: "antialiasingCheck"
                text: qsTrId("graphicoptions_antialiasing")
                checked: graphicsOptions.hasOptions ? graphicsOptions.optionsSet.antialiasing : false
                enabled: !gameWindowFixedSizeCheck.checked
                Layout.fillWidth: true

                Binding {
                    target: graphicsOptions.optionsSet
                    property: "antialiasing"
                    value: antialiasingCheck.checked
                }
            }
        }
    }

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmText {
            text: qsTrId("graphicoptions_framerate_header")
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.leftMargin: QuelmStyle.paragraphIndentation
            Layout.fillWidth: true

            QuelmMenuSlider {
                id: frameRateLimit
                objectName: "frameRateLimit"
                text: qsTrId("graphicoptions_framerate_limit")
                minimumValue: 10
                maximumValue: 200
                stepSize: 1
                sliderPreferredWidth: 224
                value: graphicsOptions.hasOptions ? graphicsOptions.optionsSet.frameRateLimit : 50
                enabled: !noFrameRateLimit.checked
                Layout.fillWidth: true

                Binding {
                    target: graphicsOptions.optionsSet
                    property: "frameRateLimit"
                    value: frameRateLimit.value
                }
            }

            QuelmMenuOptionCheckBox {
                id: noFrameRateLimit
                objectName: "noFrameRateLimit"
                text: qsTrId("graphicoptions_disable_fps_limit")
                checked: graphicsOptions.hasOptions && graphicsOptions.optionsSet.isFrameRateLimitSet === false
                Layout.fillWidth: true

                Binding {
                    target: graphicsOptions.optionsSet
                    property: "isFrameRateLimitSet"
                    value: noFrameRateLimit.checked === false
                }
            }

            // The mark explains the option also while the renderer keeps it off: it lies beside
            // the box, not in it, so it stays enabled when the box is not.
            Item {
                implicitHeight: optionVSync.implicitHeight
                implicitWidth: optionVSync.implicitWidth
                Layout.fillWidth: true

                QuelmMenuOptionCheckBox {
                    id: optionVSync
                    objectName: "optionVSync"
                    text: qsTrId("graphicoptions_vsync")
                    anchors.fill: parent

                    Binding on checked {
                        restoreMode: Binding.RestoreBindingOrValue
                        when: graphicsOptions.hasOptions
                        value: graphicsOptions.hasOptions && graphicsOptions.optionsSet.vsync
                    }
                    Binding on enabled {
                        restoreMode: Binding.RestoreBindingOrValue
                        when: graphicsOptions.hasOptions
                        value: !graphicsOptions.hasOptions || !graphicsOptions.optionsSet.rendererLimitationsActive
                    }
                    Binding {
                        target: graphicsOptions.optionsSet
                        property: "vsync"
                        value: optionVSync.checked
                        restoreMode: Binding.RestoreNone
                        when: graphicsOptions.hasOptions && !graphicsOptions.optionsSet.rendererLimitationsActive
                    }
                }

                QuelmGuiHelp {
                    text: qsTrId("graphicoptions_vsync_tooltip")
                    anchors.right: parent.right
                    anchors.rightMargin: QuelmStyle.marginRelated
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            RowLayout {
                spacing: QuelmStyle.marginRelated
                Layout.fillWidth: true

                QuelmText {
                    objectName: "frameRateDisplay"
                    text: qsTrId("graphicoptions_fps_display")
                          .arg(graphicsOptions.hasOptions ? graphicsOptions.optionsSet.currentFrameRate : "-")
                }

                Item {
                    Layout.fillWidth: true
                }

                QuelmGuiHelp {
                    text: qsTrId("graphicoptions_fps_tooltip")
                    Layout.rightMargin: QuelmStyle.marginRelated
                }
            }
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
