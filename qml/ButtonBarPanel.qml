import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtQuick.Controls 1.4
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"
import "qrc:/qml"

QuelmSidebarPanel {
    id: buttonBarPanel

    function hasController() {
        return panelController !== null && panelController !== undefined
    }

    ColumnLayout {
        spacing: 0
        anchors.left: parent.left
        anchors.right: parent.right

        RowLayout {
            spacing: 0
            Layout.fillWidth: true

            StoreButton {
                objectName: "storeButton"
                buttonController: hasController() ? panelController.storeButtonController : null
            }
            Item {
                Layout.fillWidth: true
            }
            QuelmIconButton {
                id: dropDownButton
                objectName: "dropDownButton"
                checkable: true
                // Held down, it shows the bar before its click decides, which it never refuses.
                heldLooksDown: true
                buttonShouldBeChecked: hasController() ? panelController.controllButtonsVisible : false
                sourceUp: "/images/button-menu-up.png"
                sourceDown: "/images/button-menu-down.png"
                tooltipText: qsTrId("buttonbar_control_buttons_show_tooltip")
                tooltipTextChecked: qsTrId("buttonbar_control_buttons_hide_tooltip")
                onClicked: {
                    if (hasController()) {
                        panelController.onDropdownButtonClicked()
                    }
                }

                Lenshelp {
                    objectName: "dropDownButtonLenshelp"
                    anchors.fill: parent
                    caption: qsTrId("buttonbar_lenshelp_caption")
                    content: qsTrId("buttonbar_lenshelp")
                }
            }
        }

        RowLayout {
            id: buttonBar
            objectName: "buttonBar"
            spacing: QuelmStyle.marginNarrow
            Layout.fillWidth: true
            // Held down, the drop-down button shows the bar before its click decides.
            visible: dropDownButton.pressed || (hasController() ? panelController.controllButtonsVisible : false)

            Item {
                Layout.fillWidth: true
            }

            ColumnLayout {
                spacing: QuelmStyle.marginNarrow
                Layout.topMargin: QuelmStyle.marginRelated

                RowLayout {
                    spacing: QuelmStyle.marginNarrow

                    QuelmIconButton {
                        objectName: "skillsButton"
                        checkable: true
                        buttonShouldBeChecked: hasController() ? panelController.skillWidgetVisible : false
                        sourceUp: "/images/button-skills-up.png"
                        sourceDown: "/images/button-skills-down.png"
                        tooltipText: qsTrId("buttonbar_skillswidget_open_tooltip")
                        tooltipTextChecked: qsTrId("buttonbar_skillswidget_close_tooltip")
                        onClicked: {
                            if (hasController()) {
                                panelController.onSkillButtonClicked()
                            }
                        }
                    }
                    QuelmIconButton {
                        objectName: "battleListButton"
                        checkable: true
                        buttonShouldBeChecked: hasController() ? panelController.battleListVisible : false
                        sourceUp: "/images/button-battlelist-up.png"
                        sourceDown: "/images/button-battlelist-down.png"
                        tooltipText: qsTrId("buttonbar_battlewidget_open_tooltip")
                        tooltipTextChecked: qsTrId("buttonbar_battlewidget_close_tooltip")
                        onClicked: {
                            if (hasController()) {
                                panelController.onBattleListButtonClicked()
                            }
                        }
                    }
                    QuelmIconButton {
                        objectName: "vipButton"
                        checkable: true
                        buttonShouldBeChecked: hasController() ? panelController.vipWidgetVisible : false
                        sourceUp: "/images/button-viplist-up.png"
                        sourceDown: "/images/button-viplist-down.png"
                        tooltipText: qsTrId("buttonbar_vipwidget_open_tooltip")
                        tooltipTextChecked: qsTrId("buttonbar_vipwidget_close_tooltip")
                        onClicked: {
                            if (hasController()) {
                                panelController.onVipWidgetButtonClicked()
                            }
                        }
                    }
                }

                RowLayout {
                    spacing: QuelmStyle.marginNarrow

                    QuelmIconButton {
                        objectName: "questLogButton"
                        sourceUp: "/images/button-questlog-up.png"
                        sourceDown: "/images/button-questlog-down.png"
                        tooltipText: qsTrId("buttonbar_questdialog_open_tooltip")
                        onClicked: {
                            if (hasController()) {
                                panelController.onQuestLogButtonClicked()
                            }
                        }
                    }
                    QuelmIconButton {
                        objectName: "unjustifiedPointsButton"
                        checkable: true
                        buttonShouldBeChecked: hasController() ? panelController.unjustifiedWidgetVisible : false
                        sourceUp: "/images/button-unjustpoints-up.png"
                        sourceDown: "/images/button-unjustpoints-down.png"
                        tooltipText: qsTrId("buttonbar_unjustwidget_open_tooltip")
                        tooltipTextChecked: qsTrId("buttonbar_unjustwidget_close_tooltip")
                        onClicked: {
                            if (hasController()) {
                                panelController.onUnjustifiedPointsButtonClicked()
                            }
                        }
                    }
                    QuelmIconButton {
                        objectName: "preyButton"
                        checkable: true
                        buttonShouldBeChecked: hasController() ? panelController.preyWidgetVisible : false
                        sourceUp: "/images/button-preywidget-up.png"
                        sourceDown: "/images/button-preywidget-down.png"
                        tooltipText: qsTrId("buttonbar_preywidget_open_tooltip")
                        tooltipTextChecked: qsTrId("buttonbar_preywidget_close_tooltip")
                        onClicked: {
                            if (hasController()) {
                                panelController.onPreyWidgetButtonClicked()
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            ColumnLayout {
                spacing: QuelmStyle.marginNarrow
                Layout.topMargin: QuelmStyle.marginRelated

                RowLayout {
                    spacing: QuelmStyle.marginNarrow

                    Item {
                        Layout.preferredWidth: seperator.width
                        Layout.preferredHeight: optionsButton.height
                        Layout.rightMargin: QuelmStyle.marginNarrow

                        QuelmVerticalSeparator {
                            id: seperator
                            height: parent.height
                            anchors.horizontalCenter: parent.horizontalCenter
                        }
                    }
                    QuelmIconButton {
                        id: optionsButton
                        objectName: "optionsButton"
                        sourceUp: "/images/button-options-up.png"
                        sourceDown: "/images/button-options-down.png"
                        tooltipText: qsTrId("buttonbar_options_open_tooltip")
                        onClicked: {
                            if (hasController()) {
                                panelController.onOptionsButtonClicked()
                            }
                        }
                    }
                    QuelmIconButton {
                        objectName: "logoutButton"
                        sourceUp: "/images/button-logout-up.png"
                        sourceDown: "/images/button-logout-down.png"
                        tooltipText: qsTrId("buttonbar_leave_game_tooltip")
                        onClicked: {
                            if (hasController()) {
                                panelController.onLogoutButtonClicked()
                            }
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }

    Lenshelp {
        objectName: "buttonBarLenshelp"
        x: buttonBar.x
        y: buttonBar.y
        width: buttonBar.visible ? buttonBar.width : 0
        height: buttonBar.visible ? buttonBar.height : 0
        caption: qsTrId("buttonbar_lenshelp_caption")
        content: qsTrId("buttonbar_lenshelp")
    }
}
