import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: openChatChannelDialog

    property QtObject controller: null
    property alias channelsModel: channelList.model
    property int selectedChannelRowIndex: -1

    function openSelectedOrPrivteChannel() {
        if (controller === null || controller === undefined) {
            return
        }
        if (privateMessageRecipient.text !== "") {
            controller.onOpenPrivateChannelTo(privateMessageRecipient.text)
        } else if (selectedChannelRowIndex === -1) {
            controller.onCancelClicked()
        } else {
            controller.onOpenChannelFromList(selectedChannelRowIndex)
        }
    }

    width: 250
    caption: qsTrId("openchannel_caption")
    onReturnPressedFunction: openSelectedOrPrivteChannel
    onCancelPressedFunction: (controller === null || controller === undefined) ? null : controller.onCancelClicked
    initialFocusItem: privateMessageRecipient

    ColumnLayout {
        id: columns
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginRelated

        QuelmText {
            styleType: "Dialog"
            text: qsTrId("openchannel_description")
        }

        QuelmTableView {
            id: channelList
            objectName: "channelList"
            headerVisible: false
            Layout.fillWidth: true
            Layout.preferredHeight: 146
            Keys.forwardTo: [privateMessageRecipient]

            TableViewColumn {
                role: "modelData "
            }

            Connections {
                target: channelList.selection
                function onSelectionChanged() {
                    channelList.selection.forEach(function(rowIndex) {
                        openChatChannelDialog.selectedChannelRowIndex = rowIndex
                    })
                }
            }

            onFocusChanged: {
                if (focus) {
                    privateMessageRecipient.focus = true
                }
            }
            onDoubleClicked: {
                if (controller !== null && controller !== undefined) {
                    controller.onOpenChannelFromList(openChatChannelDialog.selectedChannelRowIndex)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 0
        }

        QuelmText {
            styleType: "Dialog"
            text: qsTrId("openchannel_private_channel_name")
        }

        QuelmTextField {
            id: privateMessageRecipient
            objectName: "privateMessageRecipient"
            focus: true
            maximumLength: QuelmStyle.maxCharacterNameLength
            Layout.fillWidth: true
            KeyNavigation.tab: privateMessageRecipient
            Component.onCompleted: forceActiveFocus()
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginUnrelated
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                id: openButton
                objectName: "openButton"
                isDefault: true
                text: qsTrId("openchannel_open_button")
                onClicked: openChatChannelDialog.openSelectedOrPrivteChannel()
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
