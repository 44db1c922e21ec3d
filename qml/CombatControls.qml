import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Item {
    id: combatControlsRoot

    property var panelController: null
    property bool expertModeEnabled: false
    property bool exportModeButtonEnable: hasController() ? panelController.exportModeButtonEnable : false

    function hasController() {
        return panelController !== null && panelController !== undefined
    }

    function controllerValue(name) {
        return hasController() ? panelController[name] : false
    }

    implicitWidth: 43
    implicitHeight: playerControls.height

    states: [
        State {
            name: "MINIMIZED"
            PropertyChanges { target: combatControlsRoot; implicitWidth: 112 }
        }
    ]

    GridLayout {
        id: playerControls
        columns: 1
        rowSpacing: 6
        columnSpacing: 0
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        state: combatControlsRoot.state

        states: [
            State {
                name: "MINIMIZED"
                PropertyChanges { target: playerControls; rows: 1; columns: -1 }
                PropertyChanges { target: combatControls; flow: GridLayout.LeftToRight; columnSpacing: 0; rows: -1; columns: 3 }
                PropertyChanges { target: buttonExpert; visible: false }
                PropertyChanges { target: smallButtonSecureMode; visible: true }
                PropertyChanges { target: fillItem; visible: true; Layout.fillWidth: true }
                PropertyChanges { target: buttonSecureMode; visible: false }
            }
        ]

        GridLayout {
            id: combatControls
            objectName: "combatControls"
            flow: GridLayout.TopToBottom
            rows: 3
            rowSpacing: 3
            columnSpacing: 3

            // No exclusive groups here: the controller keeps each choice single, and a group would
            // uncheck the chosen button before the controller has answered the click.

            QuelmIconButton {
                id: combatButtonOffensive
                objectName: "combatButtonOffensive"
                checkable: true
                sourceUp: "/images/button-combat-offensive-up.png"
                sourceDown: "/images/button-combat-offensive-down.png"
                tooltipText: qsTrId("combatpanel_offensive_stance")
                buttonShouldBeChecked: controllerValue("combatOffensive")
                onClicked: {
                    if (hasController()) {
                        panelController.onCombatModeOffensiveRequested()
                    }
                }
            }
            QuelmIconButton {
                id: combatButtonBalanced
                objectName: "combatButtonBalanced"
                checkable: true
                sourceUp: "/images/button-combat-balanced-up.png"
                sourceDown: "/images/button-combat-balanced-down.png"
                tooltipText: qsTrId("combatpanel_balanced_stance")
                buttonShouldBeChecked: controllerValue("combatBalanced")
                onClicked: {
                    if (hasController()) {
                        panelController.onCombatModeBalancedRequested()
                    }
                }
            }
            QuelmIconButton {
                id: combatButtonDefensive
                objectName: "combatButtonDefensive"
                checkable: true
                sourceUp: "/images/button-combat-defensive-up.png"
                sourceDown: "/images/button-combat-defensive-down.png"
                tooltipText: qsTrId("combatpanel_defensive_stance")
                buttonShouldBeChecked: controllerValue("combatDefensive")
                onClicked: {
                    if (hasController()) {
                        panelController.onCombatModeDefensiveRequested()
                    }
                }
            }
            QuelmIconButton {
                id: buttonStand
                objectName: "buttonStand"
                checkable: true
                sourceUp: "/images/button-stand-up.png"
                sourceDown: "/images/button-stand-down.png"
                tooltipText: qsTrId("combatpanel_stand_still")
                buttonShouldBeChecked: hasController() ? !panelController.chaseEnabled : false
                onClicked: {
                    if (hasController()) {
                        panelController.onChaseModeChangeRequested(false)
                    }
                }
            }
            QuelmIconButton {
                id: buttonFollow
                objectName: "buttonFollow"
                checkable: true
                sourceUp: "/images/button-follow-up.png"
                sourceDown: "/images/button-follow-down.png"
                tooltipText: qsTrId("combatpanel_chase_opponent")
                buttonShouldBeChecked: controllerValue("chaseEnabled")
                onClicked: {
                    if (hasController()) {
                        panelController.onChaseModeChangeRequested(true)
                    }
                }
            }
            QuelmIconButton {
                id: buttonExpert
                objectName: "buttonExpert"
                checkable: true
                enabled: combatControlsRoot.exportModeButtonEnable
                sourceUp: enabled ? "/images/button-expert-up.png" : "/images/button-expert-disabled.png"
                sourceDown: enabled ? "/images/button-expert-down.png" : "/images/button-expert-disabled.png"
                tooltipText: qsTrId("combatpanel_expert_mode")
                buttonShouldBeChecked: combatControlsRoot.expertModeEnabled
                onClicked: combatControlsRoot.expertModeEnabled = checked
                onEnabledChanged: combatControlsRoot.expertModeEnabled = false
                onCheckedChanged: {
                    if (!checked && hasController()) {
                        panelController.onPvPModeDoveRequested()
                    }
                }
            }
            QuelmIconButton {
                id: smallButtonSecureMode
                objectName: "smallButtonSecureMode"
                visible: false
                checkable: true
                sourceUp: "/images/button-combat-pvp-small-up.png"
                sourceDown: "/images/button-combat-pvp-small-down.png"
                tooltipText: qsTrId("combatpanel_secure_mode_on")
                tooltipTextChecked: qsTrId("combatpanel_secure_mode_off")
                buttonShouldBeChecked: hasController() ? !panelController.secureModeEnabled : false
                onClicked: {
                    if (hasController()) {
                        panelController.onSecureModeEnabledRequested(!checked)
                    }
                }
            }
        }

        QuelmIconButton {
            id: buttonSecureMode
            objectName: "buttonSecureMode"
            checkable: true
            sourceUp: "/images/button-combat-pvp-up.png"
            sourceDown: "/images/button-combat-pvp-down.png"
            tooltipText: qsTrId("combatpanel_secure_mode_on")
            tooltipTextChecked: qsTrId("combatpanel_secure_mode_off")
            // Checked means secure mode is off.
            buttonShouldBeChecked: hasController() ? !panelController.secureModeEnabled : false
            Layout.bottomMargin: 1
            onClicked: {
                if (hasController()) {
                    panelController.onSecureModeEnabledRequested(!checked)
                }
            }

            Lenshelp {
                objectName: "secureModeLenshelp"
                anchors.fill: parent
                caption: qsTrId("combatpanel_secure_mode_lenshelp_caption")
                content: qsTrId("combatpanel_secure_mode_lenshelp")
            }
        }

        Item {
            id: fillItem
            visible: false
            Layout.fillWidth: false
        }

        GridLayout {
            id: pvpControls
            objectName: "pvpControls"
            visible: buttonExpert.checked
            flow: GridLayout.TopToBottom
            rows: 2
            columns: 2
            rowSpacing: 3
            columnSpacing: 3

            QuelmIconButton {
                objectName: "buttonDoveMode"
                checkable: true
                sourceUp: "/images/button-combat-dovemode-up.png"
                sourceDown: "/images/button-combat-dovemode-down.png"
                tooltipText: qsTrId("combatpanel_dove_mode")
                buttonShouldBeChecked: controllerValue("pvpModeDove")
                onClicked: {
                    if (hasController()) {
                        panelController.onPvPModeDoveRequested()
                    }
                }
            }
            QuelmIconButton {
                objectName: "buttonYellowHand"
                checkable: true
                sourceUp: "/images/button-combat-yellowhandmode-up.png"
                sourceDown: "/images/button-combat-yellowhandmode-down.png"
                tooltipText: qsTrId("combatpanel_yellowhand_mode")
                buttonShouldBeChecked: controllerValue("pvpModeYellowHand")
                onClicked: {
                    if (hasController()) {
                        panelController.onPvPModeYellowHandRequested()
                    }
                }
            }
            QuelmIconButton {
                objectName: "buttonWhiteHand"
                checkable: true
                sourceUp: "/images/button-combat-whitehandmode-up.png"
                sourceDown: "/images/button-combat-whitehandmode-down.png"
                tooltipText: qsTrId("combatpanel_whitehand_mode")
                buttonShouldBeChecked: controllerValue("pvpModeWhiteHand")
                onClicked: {
                    if (hasController()) {
                        panelController.onPvPModeWhiteHandRequested()
                    }
                }
            }
            QuelmIconButton {
                objectName: "buttonRedFist"
                checkable: true
                sourceUp: "/images/button-combat-redfistmode-up.png"
                sourceDown: "/images/button-combat-redfistmode-down.png"
                tooltipText: qsTrId("combatpanel_redfist_mode")
                buttonShouldBeChecked: controllerValue("pvpModeRedFist")
                onClicked: {
                    if (hasController()) {
                        panelController.onPvPModeRedFistRequested()
                    }
                }
            }
        }
    }

    // Each over its target while the target shows, without size while it is hidden.
    Lenshelp {
        objectName: "tacticsLenshelp"
        x: combatControls.x
        y: combatControls.y
        width: combatControls.visible ? combatControls.width : 0
        height: combatControls.visible ? combatControls.height : 0
        caption: qsTrId("combatpanel_tactics_lenshelp_caption")
        // The buttons stand in two columns, or in two rows in the minimized panel.
        content: combatControlsRoot.state === "MINIMIZED" ? qsTrId("combatpanel_tactics_minimized_lenshelp")
                                                          : qsTrId("combatpanel_tactics_lenshelp")
    }

    Lenshelp {
        objectName: "expertModeLenshelp"
        x: buttonExpert.x
        y: buttonExpert.y
        width: buttonExpert.visible ? buttonExpert.width : 0
        height: buttonExpert.visible ? buttonExpert.height : 0
        caption: qsTrId("combatpanel_expert_mode_lenshelp_caption")
        content: qsTrId("combatpanel_expert_mode_lenshelp")
    }

    Lenshelp {
        objectName: "smallSecureModeLenshelp"
        x: smallButtonSecureMode.x
        y: smallButtonSecureMode.y
        width: smallButtonSecureMode.visible ? smallButtonSecureMode.width : 0
        height: smallButtonSecureMode.visible ? smallButtonSecureMode.height : 0
        caption: qsTrId("combatpanel_secure_mode_lenshelp_caption")
        content: qsTrId("combatpanel_secure_mode_lenshelp")
    }

    Lenshelp {
        objectName: "pvpControlsLenshelp"
        x: pvpControls.x
        y: pvpControls.y
        width: pvpControls.visible ? pvpControls.width : 0
        height: pvpControls.visible ? pvpControls.height : 0
        caption: qsTrId("combatpanel_pvp_controls_lenshelp_caption")
        content: qsTrId("combatpanel_pvp_controls_lenshelp")
    }
}
