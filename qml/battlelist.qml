import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    id: battleListSidebarWidget

    property var battleListObjectsModel: undefined
    property real oldListPosition: 0
    property int battleListBottomMargin: 5
    property int currentlyHoveredCreatureID: 0

    signal currentlyHoveredCreatureChanged(int CreatureID)
    signal creatureClicked(int CreatureID, int MouseButton, int KeyboardModifiers)
    signal creatureTargetSelected(int CreatureID)

    caption: qsTrId("battlelist_caption")
    picSource: "/images/skin/classic/icon-battlelist.png"
    initialContentHeight: 200
    minContentHeight: QuelmStyle.defaultInitialContentHeight + filterButtons.height

    function controllerFlag(name) {
        return hasController() ? widgetController[name] : false
    }

    function filterTooltip(shown, categoryId) {
        return qsTrId(shown ? "battlelist_configure_menuentry_prefix_hide"
                            : "battlelist_configure_menuentry_prefix_show").arg(qsTrId(categoryId))
    }

    onBattleListObjectsModelChanged: {
        oldListPosition = creaturesList.contentY
        creaturesList.model = battleListObjectsModel
        creaturesList.contentY = oldListPosition
    }

    onCurrentlyHoveredCreatureIDChanged: currentlyHoveredCreatureChanged(currentlyHoveredCreatureID)

    customButtonContainerData: [
        QuelmIconButton {
            id: contextMenuButton
            objectName: "contextMenuButton"
            sourceUp: "/images/skin/classic/button-contextmenu-12x12-idle.png"
            sourceDown: "/images/skin/classic/button-contextmenu-12x12-pressed.png"
            tooltipText: qsTrId("battlelist_configure_tooltip")
            onClicked: {
                if (battleListSidebarWidget.hasController()) {
                    battleListSidebarWidget.widgetController.onShowConfigurationMenu()
                }
            }
        },
        QuelmIconButton {
            id: filtersButton
            objectName: "filtersButton"
            checkable: true
            sourceUp: "/images/skin/classic/button-expand-12x12-up.png"
            sourceDown: "/images/skin/classic/button-expand-12x12-down.png"
            tooltipText: qsTrId("battlelist_configure_tooltip")
            enabled: battleListSidebarWidget.maximized
            buttonShouldBeChecked: battleListSidebarWidget.controllerFlag("filterButtonsVisible")
            onClicked: {
                if (battleListSidebarWidget.hasController()) {
                    battleListSidebarWidget.widgetController.onFilterButtonsVisibleClicked()
                }
            }
        }
    ]

    MouseArea {
        id: mouseAreaForConfigurationMenu
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        hoverEnabled: true
        onClicked: {
            if (battleListSidebarWidget.hasController()) {
                battleListSidebarWidget.widgetController.onShowConfigurationMenu()
            }
        }
    }

    Item {
        id: filterButtons
        objectName: "filterButtons"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: filtersButton.checked
        height: filtersButton.checked
                ? filterButtonPlayers.height + filterButtonsSeparator.height + 2 * QuelmStyle.marginNarrow : 0

        RowLayout {
            id: filterButtonsLayout
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: QuelmStyle.marginNarrow
            spacing: QuelmStyle.marginNarrow

            Item { Layout.fillWidth: true }

            QuelmIconButton {
                id: filterButtonPlayers
                objectName: "filterButtonPlayers"
                checkable: true
                sourceUp: "/images/skin/classic/battlelist-players-up.png"
                sourceDown: "/images/skin/classic/battlelist-players-down.png"
                buttonShouldBeChecked: battleListSidebarWidget.controllerFlag("showPlayers")
                tooltipText: battleListSidebarWidget.filterTooltip(checked, "battlelist_configure_menuentry_players")
                onClicked: {
                    if (battleListSidebarWidget.hasController()) {
                        battleListSidebarWidget.widgetController.onFilterButtonPlayersClicked()
                    }
                }
            }
            QuelmIconButton {
                id: filterButtonNPCs
                objectName: "filterButtonNPCs"
                checkable: true
                sourceUp: "/images/skin/classic/battlelist-npc-up.png"
                sourceDown: "/images/skin/classic/battlelist-npc-down.png"
                buttonShouldBeChecked: battleListSidebarWidget.controllerFlag("showNPCs")
                tooltipText: battleListSidebarWidget.filterTooltip(checked, "battlelist_configure_menuentry_npcs")
                onClicked: {
                    if (battleListSidebarWidget.hasController()) {
                        battleListSidebarWidget.widgetController.onFilterButtonNPCsClicked()
                    }
                }
            }
            QuelmIconButton {
                id: filterButtonMonsters
                objectName: "filterButtonMonsters"
                checkable: true
                sourceUp: "/images/skin/classic/battlelist-monster-up.png"
                sourceDown: "/images/skin/classic/battlelist-monster-down.png"
                buttonShouldBeChecked: battleListSidebarWidget.controllerFlag("showMonsters")
                tooltipText: battleListSidebarWidget.filterTooltip(checked, "battlelist_configure_menuentry_monsters")
                onClicked: {
                    if (battleListSidebarWidget.hasController()) {
                        battleListSidebarWidget.widgetController.onFilterButtonMonstersClicked()
                    }
                }
            }
            QuelmIconButton {
                id: filterButtonNonSkulledPlayers
                objectName: "filterButtonNonSkulledPlayers"
                checkable: true
                sourceUp: "/images/skin/classic/battlelist-skull-up.png"
                sourceDown: "/images/skin/classic/battlelist-skull-down.png"
                buttonShouldBeChecked: battleListSidebarWidget.controllerFlag("showNonSkulledPlayers")
                tooltipText: battleListSidebarWidget.filterTooltip(checked,
                                                                   "battlelist_configure_menuentry_non_skulled_players")
                onClicked: {
                    if (battleListSidebarWidget.hasController()) {
                        battleListSidebarWidget.widgetController.onFilterButtonNonSkulledPlayersClicked()
                    }
                }
            }
            QuelmIconButton {
                id: filterButtonPartyMembers
                objectName: "filterButtonPartyMembers"
                checkable: true
                sourceUp: "/images/skin/classic/battlelist-party-up.png"
                sourceDown: "/images/skin/classic/battlelist-party-down.png"
                buttonShouldBeChecked: battleListSidebarWidget.controllerFlag("showPartyMembers")
                tooltipText: battleListSidebarWidget.filterTooltip(checked,
                                                                   "battlelist_configure_menuentry_party_members")
                onClicked: {
                    if (battleListSidebarWidget.hasController()) {
                        battleListSidebarWidget.widgetController.onFilterButtonPartyMembersClicked()
                    }
                }
            }

            Item { Layout.fillWidth: true }
        }

        QuelmHorizontalSeparator {
            id: filterButtonsSeparator
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: filterButtonsLayout.bottom
            anchors.topMargin: QuelmStyle.marginNarrow
        }
    }

    QuelmScrollView {
        id: creaturesListScrollView
        anchors.top: filterButtons.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ListView {
            id: creaturesList
            objectName: "creaturesList"
            anchors.fill: parent
            clip: true
            interactive: false
            boundsBehavior: Flickable.StopAtBounds
            rebound: Transition {}

            delegate: BattleListEntry {
                property int creatureID: modelData.creatureID
                height: 22
                // Room for the scroll bar on the right; a row is parentless while the list is replaced.
                width: creaturesList.width - 7
                entryID: modelData.creatureID
                creatureName: modelData.creatureName
                creatureIcon: modelData.creatureIcon
                frameColorsOuterToInner: modelData.frameColorsOuterToInner
                creatureNameColor: modelData.creatureNameColor
                healthProgressbarPercent: modelData.healthProgressbarPercent
                healthProgressbarColor: modelData.healthProgressbarColor
                statusIcons: modelData.statusIcons
                tutorialMarkerID: modelData.tutorialMarkerID
            }

            footer: Item {
                height: battleListSidebarWidget.battleListBottomMargin
            }

            QuelmTargetSelection {
                anchors.fill: parent
                onTargetSelected: {
                    var row = creaturesListMouseArea.getItemAtMousePosition(MouseX, MouseY)
                    if (row !== null) {
                        battleListSidebarWidget.creatureTargetSelected(row.creatureID)
                    }
                }
            }

            MouseArea {
                id: creaturesListMouseArea
                objectName: "creaturesListMouseArea"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                hoverEnabled: true

                property bool dualMouseClickEmulationActive: false

                // The row under a point of this area; the footer and the space below the rows are no row.
                // The area lies in the list's content item, so its points already carry the scroll offset.
                function getItemAtMousePosition(x, y) {
                    var row = creaturesList.itemAt(x, y)
                    return row !== null && row !== undefined && row.creatureID !== undefined ? row : null
                }

                onEntered: {
                    hoverElementTimer.start()
                    tooltipTimer.start()
                }
                onExited: {
                    hoverElementTimer.stop()
                    tooltipTimer.stop()
                    tooltip.hideTooltip()
                    battleListSidebarWidget.currentlyHoveredCreatureID = 0
                }
                onPositionChanged: {
                    tooltip.hideTooltip()
                    tooltipTimer.restart()
                }
                onPressed: {
                    dualMouseClickEmulationActive = mouse.buttons === (Qt.LeftButton | Qt.RightButton)
                }
                onClicked: {
                    if (mouse.buttons !== 0) {
                        return
                    }
                    var row = getItemAtMousePosition(mouse.x, mouse.y)
                    if (row !== null) {
                        if (dualMouseClickEmulationActive) {
                            battleListSidebarWidget.creatureClicked(row.creatureID, Qt.MiddleButton, Qt.NoModifier)
                        } else {
                            battleListSidebarWidget.creatureClicked(row.creatureID, mouse.button, mouse.modifiers)
                        }
                    }
                    if (mouse.button === Qt.RightButton && row === null && battleListSidebarWidget.hasController()) {
                        battleListSidebarWidget.widgetController.onShowConfigurationMenu()
                    }
                }

                Timer {
                    id: hoverElementTimer
                    interval: 50
                    repeat: true
                    onTriggered: {
                        var row = creaturesListMouseArea.containsMouse
                                ? creaturesListMouseArea.getItemAtMousePosition(creaturesListMouseArea.mouseX,
                                                                                creaturesListMouseArea.mouseY)
                                : null
                        if (row !== null) {
                            if (row.creatureID !== battleListSidebarWidget.currentlyHoveredCreatureID) {
                                battleListSidebarWidget.currentlyHoveredCreatureID = row.creatureID
                            }
                        } else if (battleListSidebarWidget.currentlyHoveredCreatureID !== 0) {
                            battleListSidebarWidget.currentlyHoveredCreatureID = 0
                        }
                    }
                }

                Timer {
                    id: tooltipTimer
                    interval: QuelmStyle.tooltipDelay
                    repeat: true
                    onTriggered: {
                        var row = creaturesListMouseArea.containsMouse
                                ? creaturesListMouseArea.getItemAtMousePosition(creaturesListMouseArea.mouseX,
                                                                                creaturesListMouseArea.mouseY)
                                : null
                        if (row !== null && row.isElided) {
                            tooltip.text = row.creatureName
                            tooltip.showTooltip()
                        }
                    }
                }
            }
        }
    }

    Tooltip {
        id: tooltip
    }

    Lenshelp {
        anchors.fill: parent
        caption: qsTrId("battlelist_caption")
        content: qsTrId("battlelist_lenshelp")
        triggerRect: mapFromItem(battleListSidebarWidget.widgetRoot, 0, 0,
                                 battleListSidebarWidget.widgetRoot.width, battleListSidebarWidget.widgetRoot.height)
    }
}
