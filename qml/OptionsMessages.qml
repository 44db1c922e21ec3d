import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

ColumnLayout {
    id: messagesOptions

    property QtObject optionsSet: null

    readonly property bool hasOptions: optionsSet !== null && optionsSet !== undefined

    anchors.fill: parent
    spacing: QuelmStyle.marginUnrelated
    implicitHeight: childrenRect.height
    clip: true
    KeyNavigation.tab: messagesOptions

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmText {
            text: qsTrId("messagesoptions_console_header")
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.leftMargin: QuelmStyle.paragraphIndentation
            Layout.fillWidth: true

            QuelmMenuOptionCheckBox {
                id: showInfoMessagesInConsole
                objectName: "showInfoMessagesInConsole"
                text: qsTrId("messagesoptions_show_info_messages_in_console")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showInfoMessagesInConsole : false
                Layout.fillWidth: true
                onFocusChanged: {
                    if (focus) {
                        messagesOptions.forceActiveFocus()
                    }
                }

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showInfoMessagesInConsole"
                    value: showInfoMessagesInConsole.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showEventMessagesInConsole
                objectName: "showEventMessagesInConsole"
                text: qsTrId("messagesoptions_show_event_messages_in_console")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showEventMessagesInConsole : false
                Layout.fillWidth: true

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showEventMessagesInConsole"
                    value: showEventMessagesInConsole.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showStatusMessagesInConsole
                objectName: "showStatusMessagesInConsole"
                text: qsTrId("messagesoptions_show_status_messages_in_console")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showStatusMessagesInConsole : false
                Layout.fillWidth: true

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showStatusMessagesInConsole"
                    value: showStatusMessagesInConsole.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showStatusMessagesOfOthersInConsole
                objectName: "showStatusMessagesOfOthersInConsole"
                text: qsTrId("messagesoptions_show_other_status_messages_in_console")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showStatusMessagesOfOthersInConsole : false
                Layout.fillWidth: true

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showStatusMessagesOfOthersInConsole"
                    value: showStatusMessagesOfOthersInConsole.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showTimestampsInConsole
                objectName: "showTimestampsInConsole"
                text: qsTrId("messagesoptions_show_timestamps_in_console")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showTimestampsInConsole : false
                Layout.fillWidth: true

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showTimestampsInConsole"
                    value: showTimestampsInConsole.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showLevelsInConsole
                objectName: "showLevelsInConsole"
                text: qsTrId("messagesoptions_show_levels_in_console")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showLevelsInConsole : false
                Layout.fillWidth: true

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showLevelsInConsole"
                    value: showLevelsInConsole.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showLinkCopyWarning
                objectName: "showLinkCopyWarning"
                text: qsTrId("messagesoptions_show_link_copy_warning")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showLinkCopyWarning : false
                Layout.fillWidth: true

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showLinkCopyWarning"
                    value: showLinkCopyWarning.checked
                }
            }
        }
    }

    ColumnLayout {
        spacing: QuelmStyle.marginRelated
        Layout.fillWidth: true

        QuelmText {
            text: qsTrId("messagesoptions_gamewindow_header")
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.leftMargin: QuelmStyle.paragraphIndentation
            Layout.fillWidth: true

            QuelmMenuOptionCheckBox {
                id: showTextualEffects
                objectName: "showTextualEffects"
                text: qsTrId("messagesoptions_show_text_effects")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showTextualEffects : false
                Layout.fillWidth: true

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showTextualEffects"
                    value: showTextualEffects.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showMessagesInGameWindow
                objectName: "showMessagesInGameWindow"
                text: qsTrId("messagesoptions_show_messages_game_window")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showMessagesInGameWindow : false
                Layout.fillWidth: true

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showMessagesInGameWindow"
                    value: showMessagesInGameWindow.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showPrivateMessagesInGameWindow
                objectName: "showPrivateMessagesInGameWindow"
                text: qsTrId("messagesoptions_show_private_messages_in_game_window")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showPrivateMessagesInGameWindow : false
                Layout.fillWidth: true
                enabled: showMessagesInGameWindow.checked

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showPrivateMessagesInGameWindow"
                    value: showPrivateMessagesInGameWindow.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showOwnSpellsInGameWindow
                objectName: "showOwnSpellsInGameWindow"
                text: qsTrId("messagesoptions_show_own_spells_in_game_window")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showOwnSpellsInGameWindow : false
                Layout.fillWidth: true
                enabled: showMessagesInGameWindow.checked

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showOwnSpellsInGameWindow"
                    value: showOwnSpellsInGameWindow.checked
                }
            }

            QuelmMenuOptionCheckBox {
                id: showOthersSpellsInGameWindow
                objectName: "showOthersSpellsInGameWindow"
                text: qsTrId("messagesoptions_show_others_spells_in_game_window")
                checked: messagesOptions.hasOptions ? messagesOptions.optionsSet.showOthersSpellsInGameWindow : false
                Layout.fillWidth: true
                enabled: showMessagesInGameWindow.checked

                Binding {
                    target: messagesOptions.optionsSet
                    property: "showOthersSpellsInGameWindow"
                    value: showOthersSpellsInGameWindow.checked
                }
            }
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
