import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

ColumnLayout {
    id: generalOptions

    property QtObject optionsSet: null

    readonly property bool hasOptions: (optionsSet !== null && optionsSet !== undefined)

    anchors.fill: parent
    spacing: QuelmStyle.marginUnrelated
    implicitHeight: childrenRect.height
    clip: true
    KeyNavigation.tab: generalOptions

    RowLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmText {
            text: qsTrId("generaloptions_mouse_presets_caption")
        }

        QuelmComboBox {
            id: controlScheme
            objectName: "controlScheme"
            Layout.preferredWidth: QuelmStyle.buttonWidthExtraWide
            // The options hold the schemes' text ids; the list shows their texts.
            model: generalOptions.hasOptions
                   ? Array.prototype.map.call(optionsSet.controlSchemeListModel, function (TextId) {
                       return qsTrId(TextId)
                   })
                   : null
            currentIndex: generalOptions.hasOptions ? optionsSet.controlSchemeIndex : 0
            onFocusChanged: {
                if (focus) {
                    generalOptions.forceActiveFocus()
                }
            }

            Binding {
                target: generalOptions.optionsSet
                property: "controlSchemeIndex"
                value: controlScheme.currentIndex
            }
        }
    }

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmText {
            text: qsTrId("generaloptions_keyboarddelay")
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.leftMargin: QuelmStyle.paragraphIndentation
            Layout.fillWidth: true

            QuelmMenuOptionCheckBox {
                id: useDefaultKeyboardDelay
                objectName: "useDefaultKeyboardDelay"
                text: qsTrId("generaloptions_use_default_keyboarddelay")
                      .arg(generalOptions.hasOptions ? optionsSet.defaultKeyboardDelayMillis : 250)
                checked: generalOptions.hasOptions ? optionsSet.useDefaultKeyboardDelay : false
                Layout.fillWidth: true

                Binding {
                    target: generalOptions.optionsSet
                    property: "useDefaultKeyboardDelay"
                    value: useDefaultKeyboardDelay.checked
                }

                QuelmGuiHelp {
                    text: qsTrId("generaloptions_keyboarddelay_tooltip")
                    anchors.right: parent.right
                    anchors.rightMargin: QuelmStyle.marginRelated
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            QuelmMenuSlider {
                id: keyboardDelaySlider
                objectName: "keyboardDelaySlider"
                text: qsTrId("generaloptions_keyboarddelay")
                unitSymbol: "ms"
                minimumValue: 0
                maximumValue: 1000
                stepSize: 1
                sliderPreferredWidth: 224
                value: generalOptions.hasOptions ? optionsSet.keyboardDelayMillis : 0
                enabled: !useDefaultKeyboardDelay.checked
                styleType: value < 50 ? "MessageCritical" : (value < 250 ? "MessageWarning" : "Dialog")
                Layout.fillWidth: true
                // A stored delay past the slider's end shows at the end, and stays stored until the
                // player moves the slider off what it shows.
                onValueChanged: {
                    if (generalOptions.hasOptions && value !== Math.min(optionsSet.keyboardDelayMillis, maximumValue)) {
                        optionsSet.keyboardDelayMillis = value
                    }
                }


                QuelmGuiHelp {
                    id: keyboardDelayWarning
                    objectName: "keyboardDelayWarning"
                    visible: enabled && keyboardDelaySlider.value < 250
                    text: keyboardDelaySlider.value < 50 ? qsTrId("generaloptions_use_keyboarddelay_critical")
                                                         : qsTrId("generaloptions_use_keyboarddelay_warning")
                    color: keyboardDelaySlider.value < 50 ? "red" : "orange"
                    anchors.right: parent.right
                    anchors.rightMargin: keyboardDelaySlider.sliderPreferredWidth + 3 * QuelmStyle.marginRelated
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    QuelmMenuOptionRotationModifier {
        id: rotationKeysMultiCheckBox
        objectName: "rotationKeysMultiCheckBox"
        text: qsTrId("generaloptions_keys_for_rotation_caption")
        checkedCtrl: generalOptions.hasOptions ? optionsSet.rotateWithCtrl : false
        checkedShift: generalOptions.hasOptions ? optionsSet.rotateWithShift : false
        checkedAlt: generalOptions.hasOptions ? optionsSet.rotateWithAlt : false
        Layout.fillWidth: true

        Binding {
            target: generalOptions.optionsSet
            property: "rotateWithCtrl"
            value: rotationKeysMultiCheckBox.checkedCtrl
        }
        Binding {
            target: generalOptions.optionsSet
            property: "rotateWithShift"
            value: rotationKeysMultiCheckBox.checkedShift
        }
        Binding {
            target: generalOptions.optionsSet
            property: "rotateWithAlt"
            value: rotationKeysMultiCheckBox.checkedAlt
        }
    }

    QuelmMenuOptionCheckBox {
        id: dragAndDropDefaultActionIsAskForAmount
        objectName: "dragAndDropDefaultActionIsAskForAmount"
        text: qsTrId("generaloptions_drag_and_drop_default_action_is_ask_for_amount")
        checked: generalOptions.hasOptions ? !optionsSet.dragAndDropDefaultActionIsDragAll : false
        Layout.fillWidth: true

        Binding {
            target: generalOptions.optionsSet
            property: "dragAndDropDefaultActionIsDragAll"
            value: !dragAndDropDefaultActionIsAskForAmount.checked
        }
    }

    QuelmMenuOptionCheckBox {
        id: highlightMouseTarget
        objectName: "highlightMouseTarget"
        text: qsTrId("generaloptions_highlight_object_mouse_target")
        checked: generalOptions.hasOptions ? optionsSet.highlightMouseTarget : false
        Layout.fillWidth: true
        onFocusChanged: {
            if (focus) {
                generalOptions.forceActiveFocus()
            }
        }

        Binding {
            target: generalOptions.optionsSet
            property: "highlightMouseTarget"
            value: highlightMouseTarget.checked
        }
    }

    QuelmMenuOptionCheckBox {
        id: systemCursor
        objectName: "systemCursor"
        text: qsTrId("generaloptions_systemCursor")
        checked: generalOptions.hasOptions ? optionsSet.systemCursor : false
        Layout.fillWidth: true

        Binding {
            target: generalOptions.optionsSet
            property: "systemCursor"
            value: systemCursor.checked
        }
    }

    QuelmMenuOptionCheckBox {
        id: animatedMouseCursor
        objectName: "animatedMouseCursor"
        text: qsTrId("generaloptions_animated_mouse_cursor")
        checked: generalOptions.hasOptions ? optionsSet.animatedMouseCursor : false
        Layout.fillWidth: true
        enabled: !systemCursor.checked

        Binding {
            target: generalOptions.optionsSet
            property: "animatedMouseCursor"
            value: animatedMouseCursor.checked
        }
    }

    QuelmMenuOptionCheckBox {
        id: autoChaseOff
        objectName: "autoChaseOff"
        text: qsTrId("generaloptions_auto_chase_off")
        checked: generalOptions.hasOptions ? !optionsSet.autoChase : false
        Layout.fillWidth: true

        Binding {
            target: generalOptions.optionsSet
            property: "autoChase"
            value: !autoChaseOff.checked
        }
    }

    QuelmMenuOptionCheckBox {
        id: showCooldownBar
        objectName: "showCooldownBar"
        text: qsTrId("generaloptions_show_cooldown_bar")
        checked: generalOptions.hasOptions ? optionsSet.showCooldownBar : false
        Layout.fillWidth: true

        Binding {
            target: generalOptions.optionsSet
            property: "showCooldownBar"
            value: showCooldownBar.checked
        }
    }

    QuelmMenuOptionCheckBox {
        id: askBeforeBuyingStoreProduct
        objectName: "askBeforeBuyingStoreProduct"
        text: qsTrId("generaloptions_ask_before_buying")
        checked: generalOptions.hasOptions ? optionsSet.askBeforeBuyingStoreProducts : false
        Layout.fillWidth: true

        Binding {
            target: generalOptions.optionsSet
            property: "askBeforeBuyingStoreProducts"
            value: askBeforeBuyingStoreProduct.checked
        }
    }

    QuelmMenuOptionCheckBox {
        id: stayLoggedInByDefault
        objectName: "stayLoggedInByDefault"
        text: qsTrId("generaloptions_stay_logged_in")
        checked: generalOptions.hasOptions ? optionsSet.stayLoggedInByDefault : false
        Layout.fillWidth: true

        Binding {
            target: generalOptions.optionsSet
            property: "stayLoggedInByDefault"
            value: stayLoggedInByDefault.checked
        }

        QuelmGuiHelp {
            text: qsTrId("generaloptions_stay_logged_in_tooltip")
            anchors.right: parent.right
            anchors.rightMargin: QuelmStyle.marginRelated
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    QuelmMenuOptionCheckBox {
        id: showPremiumPanel
        objectName: "showPremiumPanel"
        text: qsTrId("generaloptions_premium_panel")
        checked: generalOptions.hasOptions ? optionsSet.isPremiumPanelVisible : false
        Layout.fillWidth: true
        enabled: optionsSet !== null && optionsSet !== undefined && optionsSet.canChangeShowPremiumPanel
        // The box shows the panel as it is, which may differ from the stored wish: only the
        // player's click makes it the wish.
        onClicked: optionsSet.desiredIsPremiumPanelVisible = checked
    }

    QuelmMenuOptionCheckBox {
        id: allowAllToInspectPlayer
        objectName: "allowAllToInspectPlayer"
        text: qsTrId("generaloptions_allow_all_to_inspect_player")
        checked: generalOptions.hasOptions ? optionsSet.allowAllToInspectPlayer : false
        Layout.fillWidth: true

        Binding {
            target: generalOptions.optionsSet
            property: "allowAllToInspectPlayer"
            value: allowAllToInspectPlayer.checked
        }

        QuelmGuiHelp {
            text: qsTrId("generaloptions_allow_all_to_inspect_player_tooltip")
            anchors.right: parent.right
            anchors.rightMargin: 5
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
