import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

ColumnLayout {
    id: statusOptions

    property QtObject optionsSet: null

    readonly property bool hasOptions: optionsSet !== null && optionsSet !== undefined

    spacing: QuelmStyle.marginUnrelated
    implicitHeight: childrenRect.height
    clip: true
    KeyNavigation.tab: statusOptions

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmCheckBox {
            id: playerHudEnabled
            objectName: "playerHudEnabled"
            text: qsTrId("statusoptions_player_hud_enabled")
            checked: statusOptions.hasOptions ? statusOptions.optionsSet.playerHudEnabled : false
            Layout.fillWidth: true
            onFocusChanged: {
                if (focus) {
                    statusOptions.forceActiveFocus()
                }
            }

            Binding {
                target: statusOptions.optionsSet
                property: "playerHudEnabled"
                value: playerHudEnabled.checked
            }
        }

        ColumnLayout {
            id: playerStatusOptions
            enabled: playerHudEnabled.checked
            spacing: QuelmStyle.marginRelated
            Layout.leftMargin: QuelmStyle.paragraphIndentation
            Layout.fillWidth: true

            RowLayout {
                spacing: QuelmStyle.marginRelated
                Layout.fillWidth: true

                QuelmText {
                    text: qsTrId("graphicoptions_style")
                }

                QuelmComboBox {
                    id: playerHudStyle
                    objectName: "playerHudStyle"
                    Layout.preferredWidth: QuelmStyle.buttonWidthWide
                    model: ListModel {
                        ListElement {
                            text: qsTrId("statusoptions_hut_style_bars")
                        }
                        ListElement {
                            text: qsTrId("statusoptions_hut_style_arcs")
                        }
                    }
                    currentIndex: statusOptions.hasOptions ? statusOptions.optionsSet.playerHudStyle : 0

                    Binding {
                        target: statusOptions.optionsSet
                        property: "playerHudStyle"
                        value: playerHudStyle.currentIndex
                    }
                }
            }

            QuelmMenuOptionCheckBox {
                id: playerShowName
                objectName: "playerShowName"
                text: qsTrId("statusoptions_show_name")
                checked: statusOptions.hasOptions ? statusOptions.optionsSet.playerShowName : false
                Layout.fillWidth: true

                Binding {
                    target: statusOptions.optionsSet
                    property: "playerShowName"
                    value: playerShowName.checked
                }
            }
            QuelmMenuOptionCheckBox {
                id: playerShowHealth
                objectName: "playerShowHealth"
                text: qsTrId("statusoptions_show_health")
                checked: statusOptions.hasOptions ? statusOptions.optionsSet.playerShowHealth : false
                Layout.fillWidth: true

                Binding {
                    target: statusOptions.optionsSet
                    property: "playerShowHealth"
                    value: playerShowHealth.checked
                }
            }
            QuelmMenuOptionCheckBox {
                id: playerShowMana
                objectName: "playerShowMana"
                text: qsTrId("statusoptions_show_mana")
                checked: statusOptions.hasOptions ? statusOptions.optionsSet.playerShowMana : false
                Layout.fillWidth: true

                Binding {
                    target: statusOptions.optionsSet
                    property: "playerShowMana"
                    value: playerShowMana.checked
                }
            }
            QuelmMenuOptionCheckBox {
                id: playerShowMarks
                objectName: "playerShowMarks"
                text: qsTrId("statusoptions_show_marks")
                checked: statusOptions.hasOptions ? statusOptions.optionsSet.playerShowMarks : false
                Layout.fillWidth: true

                Binding {
                    target: statusOptions.optionsSet
                    property: "playerShowMarks"
                    value: playerShowMarks.checked
                }
            }
        }
    }

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmCheckBox {
            id: creatureHudEnabled
            objectName: "creatureHudEnabled"
            text: qsTrId("statusoptions_creatures_hud_enabled")
            checked: statusOptions.hasOptions ? statusOptions.optionsSet.creatureHudEnabled : false
            Layout.fillWidth: true

            Binding {
                target: statusOptions.optionsSet
                property: "creatureHudEnabled"
                value: creatureHudEnabled.checked
            }
        }

        ColumnLayout {
            id: creaturesStatusOptions
            enabled: creatureHudEnabled.checked
            spacing: QuelmStyle.marginRelated
            Layout.leftMargin: QuelmStyle.paragraphIndentation
            Layout.fillWidth: true

            QuelmMenuOptionCheckBox {
                id: creatureShowName
                objectName: "creatureShowName"
                text: qsTrId("statusoptions_show_name")
                checked: statusOptions.hasOptions ? statusOptions.optionsSet.creatureShowName : false
                Layout.fillWidth: true

                Binding {
                    target: statusOptions.optionsSet
                    property: "creatureShowName"
                    value: creatureShowName.checked
                }
            }
            QuelmMenuOptionCheckBox {
                id: creatureShowHealth
                objectName: "creatureShowHealth"
                text: qsTrId("statusoptions_show_health")
                checked: statusOptions.hasOptions ? statusOptions.optionsSet.creatureShowHealth : false
                Layout.fillWidth: true

                Binding {
                    target: statusOptions.optionsSet
                    property: "creatureShowHealth"
                    value: creatureShowHealth.checked
                }
            }
            QuelmMenuOptionCheckBox {
                id: creatureShowMarks
                objectName: "creatureShowMarks"
                text: qsTrId("statusoptions_show_marks")
                checked: statusOptions.hasOptions ? statusOptions.optionsSet.creatureShowMarks : false
                Layout.fillWidth: true

                Binding {
                    target: statusOptions.optionsSet
                    property: "creatureShowMarks"
                    value: creatureShowMarks.checked
                }
            }
            QuelmMenuOptionCheckBox {
                id: npcShowIcon
                objectName: "npcShowIcon"
                text: qsTrId("statusoptions_npc_show_icon")
                checked: statusOptions.hasOptions ? statusOptions.optionsSet.npcShowIcon : false
                Layout.fillWidth: true

                Binding {
                    target: statusOptions.optionsSet
                    property: "npcShowIcon"
                    value: npcShowIcon.checked
                }
            }
        }
    }

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmText {
            text: qsTrId("statusoptions_options_for_all_header")
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.leftMargin: QuelmStyle.paragraphIndentation
            Layout.fillWidth: true

            QuelmMenuOptionCheckBox {
                id: showFramesPvp
                objectName: "showFramesPvp"
                text: qsTrId("statusoptions_show_frames_pvp")
                checked: statusOptions.hasOptions ? statusOptions.optionsSet.showFramesPvp : false
                Layout.fillWidth: true

                Binding {
                    target: statusOptions.optionsSet
                    property: "showFramesPvp"
                    value: showFramesPvp.checked
                }
            }
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
