import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: optionMenu

    property QtObject controller: null
    property QtObject optionsGeneral: null
    property QtObject optionsGraphic: null
    property QtObject optionsConsole: null
    property QtObject optionsHelpTab: null
    property QtObject optionsStatus: null
    property alias currentTabIndex: tabView.currentIndex

    signal generalOptionsCreated()
    signal graphicOptionsCreated()
    signal messagesOptionsCreated()
    signal hotkeyOptionsCreated()
    signal optionsStatusCreated()

    width: 541
    caption: qsTrId("options")
    initialFocusItem: tabView
    onReturnPressedFunction: (controller === null || controller === undefined) ? null : controller.onOkClicked
    onCancelPressedFunction: (controller === null || controller === undefined) ? null : controller.onCancelClicked
    KeyNavigation.tab: tabView

    ColumnLayout {
        height: 546
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginUnrelated

        QuelmTabView {
            id: tabView
            objectName: "optionsTabView"
            frameVisible: true
            Layout.fillWidth: true
            Layout.fillHeight: true

            Tab {
                title: qsTrId("general")
                anchors.fill: parent
                anchors.margins: QuelmStyle.marginUnrelated

                OptionsGeneral {
                    objectName: "optionsGeneral"
                    optionsSet: optionMenu.optionsGeneral
                    Component.onCompleted: optionMenu.generalOptionsCreated()
                }
            }

            Tab {
                title: qsTrId("status")
                anchors.fill: parent
                anchors.margins: QuelmStyle.marginUnrelated

                OptionsStatus {
                    objectName: "optionsStatus"
                    optionsSet: optionMenu.optionsStatus
                    Component.onCompleted: optionMenu.optionsStatusCreated()
                }
            }

            Tab {
                title: qsTrId("graphics")
                anchors.fill: parent
                anchors.margins: QuelmStyle.marginUnrelated

                OptionsGraphics {
                    objectName: "optionsGraphic"
                    optionsSet: optionMenu.optionsGraphic
                    Component.onCompleted: optionMenu.graphicOptionsCreated()
                }
            }

            Tab {
                title: qsTrId("messages")
                anchors.fill: parent
                anchors.margins: QuelmStyle.marginUnrelated

                OptionsMessages {
                    objectName: "optionsConsole"
                    optionsSet: optionMenu.optionsConsole
                    Component.onCompleted: optionMenu.messagesOptionsCreated()
                }
            }

            Tab {
                title: qsTrId("hotkeys")
                anchors.fill: parent
                anchors.margins: QuelmStyle.marginUnrelated

                OptionsHotkeys {
                    id: hotkeysTab
                    objectName: "optionsHotkey"
                    Component.onCompleted: optionMenu.hotkeyOptionsCreated()
                }
            }

            Tab {
                title: qsTrId("help")
                anchors.fill: parent
                anchors.margins: QuelmStyle.marginUnrelated

                HelpTab {
                    id: helpTab
                    optionsSet: optionMenu.optionsHelpTab
                }
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginUnrelated

            QuelmButton {
                id: helpButton
                objectName: "helpButton"
                text: qsTrId("help")
                visible: optionMenu.currentTabIndex >= 0 && optionMenu.currentTabIndex <= 3
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.onHelpClicked(optionMenu.currentTabIndex)
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                id: okButton
                objectName: "okButton"
                text: qsTrId("ok")
                isDefault: true
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.onOkClicked()
                    }
                }
            }

            QuelmButton {
                id: applyButton
                objectName: "applyButton"
                text: qsTrId("apply")
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.onApplyClicked()
                    }
                }
            }

            QuelmButton {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.onCancelClicked()
                    }
                }
            }
        }
    }
}
