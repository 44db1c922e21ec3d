import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: characterSelection

    property string accountStatusText: (controller === null || controller === undefined)
                                       ? "No account status information available" : controller.accountPremiumStatus
    property alias charactersModel: characterList.model
    property alias selectedCharacterRowIndex: characterList.currentRow
    property bool allowMultiselection: false
    property QtObject controller: null

    function confirmCharacterSelection() {
        if (controller === null || controller === undefined || !okButton.enabled) {
            return
        }
        var selectedRows = []
        characterList.selection.forEach(function(row) {
            selectedRows.push(row)
        })
        controller.onCharacterSelectionConfirmed(selectedRows)
    }

    width: 380
    caption: qsTrId("characterselection_caption")
    onReturnPressedFunction: confirmCharacterSelection
    onCancelPressedFunction: (controller === null || controller === undefined) ? null : controller.onCancelClicked
    initialFocusItem: characterList

    Keys.onPressed: {
        if (event.key >= Qt.Key_A && event.key <= Qt.Key_Z) {
            var letter = event.text.toUpperCase()
            for (var i = 0; i < charactersModel.length; ++i) {
                if (charactersModel[i].characterName.charAt(0).toUpperCase() >= letter) {
                    characterList.selection.clear()
                    characterList.selectRow(i)
                    break
                }
            }
            event.accepted = true
        }
    }

    ColumnLayout {
        id: columns
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginUnrelated

        QuelmTableView {
            id: characterList
            objectName: "characterList"

            function selectRow(row) {
                currentRow = row
                selection.clear()
                selection.select(row)
            }

            Layout.fillWidth: true
            Layout.preferredHeight: 250
            headerVisible: false
            focus: true
            model: (controller === null || controller === undefined) ? null : controller.characterList
            selectionMode: allowMultiselection ? SelectionMode.ExtendedSelection : SelectionMode.SingleSelection
            KeyNavigation.tab: characterList
            Keys.forwardTo: [characterSelection]

            onDoubleClicked: {
                if (rowCount > 0) {
                    characterSelection.confirmCharacterSelection()
                }
            }
            onVisibleChanged: {
                if (rowCount > 0 && model !== null && model !== undefined && model.length > 0) {
                    selectRow(controller.lastSelectedIndex)
                }
            }
            Component.onCompleted: forceActiveFocus()

            Connections {
                target: characterList.selection
                function onSelectionChanged() {
                    characterList.selection.forEach(function(row) {
                        useDosProtection.visible = characterSelection.charactersModel[row].enableDosProtection
                    })
                }
            }

            TableViewColumn {
                id: levelColumn
                role: "level"
                width: 30
                horizontalAlignment: Text.AlignRight
                visible: false
            }
            TableViewColumn {
                id: charNameColumn
                role: "characterName"
                width: characterList.viewport.width - worldColumn.width - (levelColumn.visible ? levelColumn.width : 0)
            }
            TableViewColumn {
                id: worldColumn
                role: "world"
                width: 125
            }
        }

        QuelmMenuOptionCheckBox {
            id: useDosProtection
            objectName: "useDosProtection"
            text: qsTrId("characterselection_use_ddos_protection")
            visible: false
            Layout.fillWidth: true
            checked: (controller === null || controller === undefined) ? false : controller.useDosProtection
            styleType: checked ? "Dialog" : "MessageCritical"
            onClicked: {
                if (controller !== null && controller !== undefined) {
                    controller.onUseDosProtectionChanged(checked)
                }
            }

            QuelmGuiHelp {
                anchors.right: parent.right
                anchors.rightMargin: QuelmStyle.marginRelated
                anchors.verticalCenter: parent.verticalCenter
                text: useDosProtection.checked ? qsTrId("characterselection_use_ddos_protection_tooltip")
                                               : qsTrId("characterselection_use_ddos_protection_disabled_tooltip")
                color: useDosProtection.checked ? "grey" : "red"
            }
        }

        // Our own markup (the status colour) around texts of our catalogue; no server text here.
        QuelmText {
            objectName: "accountStatus"
            styleType: "Dialog"
            textFormat: Text.RichText
            text: qsTrId("characterselection_accountstatus_caption") + "<br>" + accountStatusText
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginUnrelated
            Layout.fillWidth: true

            QuelmButton {
                id: getPremiumButtonGreen
                objectName: "getPremiumButton"
                text: qsTrId("get_premium")
                color: "green"
                Layout.preferredWidth: QuelmStyle.buttonWidthWide
                visible: (controller === null || controller === undefined) ? true : controller.showGetPremiumButton
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.onGetPremiumClicked()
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
                enabled: characterList.rowCount > 0 && characterList.selection.count > 0
                onClicked: characterSelection.confirmCharacterSelection()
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
