import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: enterTextDialog

    property QtObject controller: null
    property var blacklistSource: null
    property var whitelistSource: null

    function sendUpdateWhiteBlacklist() {
        if (controller === null || controller === undefined) {
            return
        }
        blacklistTableView.focus = false
        blacklistTableView.forceActiveFocus()
        controller.onOkClicked()
    }

    width: 570
    caption: qsTrId("white_black_list_caption")
    onReturnPressedFunction: sendUpdateWhiteBlacklist
    onCancelPressedFunction: (controller === null || controller === undefined) ? null : controller.onCancelClicked
    initialFocusItem: blacklistTableView

    ColumnLayout {
        id: content
        property int contentWidth: width
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginUnrelated

        RowLayout {
            spacing: 0
            Layout.fillWidth: true

            ColumnLayout {
                spacing: QuelmStyle.marginRelated
                Layout.fillWidth: false
                Layout.preferredWidth: Math.floor(0.5 * (content.contentWidth - QuelmStyle.marginUnrelated))

                QuelmMenuOptionCheckBox {
                    id: blacklistActive
                    objectName: "blacklistActive"
                    text: qsTrId("activate_blacklist_list")
                    checked: (controller === null || controller === undefined) ? false : controller.blacklistActive
                    Layout.fillWidth: true
                    onCheckedChanged: {
                        if (controller !== null && controller !== undefined) {
                            controller.blacklistActive = blacklistActive.checked
                        }
                    }
                }

                QuelmText {
                    text: qsTrId("blacklist_cpation")
                    Layout.topMargin: QuelmStyle.marginRelated
                }

                QuelmWhiteBlacklistTableView {
                    id: blacklistTableView
                    objectName: "blacklistTableView"
                    model: blacklistSource
                    permanentlyCheckbox: ignorePermanently
                    permanenltyColor: QuelmStyle.textColors["IgnorePermanently"]
                    Layout.preferredHeight: 115
                    Layout.fillWidth: true
                    KeyNavigation.tab: whitelistTableView
                    // The table would take Return to activate its row; here Return is the dialog's OK.
                    Keys.onReturnPressed: enterTextDialog.sendUpdateWhiteBlacklist()
                }

                RowLayout {
                    spacing: QuelmStyle.marginUnrelated
                    Layout.fillWidth: true

                    QuelmMenuOptionCheckBox {
                        id: ignorePermanently
                        objectName: "ignorePermanently"
                        text: qsTrId("ignore_permanently")
                        checked: false
                        enabled: blacklistTableView.selection.count > 0
                        Layout.fillWidth: true
                        onCheckedChanged: {
                            blacklistTableView.focus = false
                            blacklistTableView.forceActiveFocus()
                            blacklistTableView.selection.forEach(function(rowIndex) {
                                if (blacklistSource !== null && blacklistSource !== undefined) {
                                    blacklistSource[rowIndex].permanently = ignorePermanently.checked
                                }
                            })
                        }
                    }

                    QuelmButton {
                        objectName: "addBlacklistEntryButton"
                        text: qsTrId("add")
                        onClicked: {
                            if (controller === null || controller === undefined) {
                                return
                            }
                            blacklistTableView.enableAutoFocusHandling = false
                            controller.addNewBlacklistEntry()
                            blacklistTableView.selectRow(blacklistTableView.rowCount - 1)
                            blacklistTableView.enableAutoFocusHandling = true
                        }
                    }

                    QuelmButton {
                        objectName: "deleteBlacklistEntryButton"
                        text: qsTrId("delete")
                        onClicked: {
                            if (controller === null || controller === undefined) {
                                return
                            }
                            blacklistTableView.selection.forEach(function(rowIndex) {
                                controller.removeEntryAtIndexFromBlacklist(rowIndex)
                            })
                            blacklistTableView.selection.clear()
                        }
                    }
                }

                QuelmText {
                    text: qsTrId("gloabl_blacklisting_settings")
                    Layout.topMargin: QuelmStyle.marginRelated
                }

                QuelmMenuOptionCheckBox {
                    id: ignoreYelling
                    objectName: "ignoreYelling"
                    text: qsTrId("ignore_yelling")
                    checked: (controller === null || controller === undefined) ? false : controller.ignoreYelling
                    Layout.fillWidth: true
                    onCheckedChanged: {
                        if (controller !== null && controller !== undefined) {
                            controller.ignoreYelling = ignoreYelling.checked
                        }
                    }
                }

                QuelmMenuOptionCheckBox {
                    id: ignorePrivateMessages
                    objectName: "ignorePrivateMessages"
                    text: qsTrId("ignore_private_messages")
                    checked: (controller === null || controller === undefined) ? false : controller.ignorePrivateMessages
                    Layout.fillWidth: true
                    onCheckedChanged: {
                        if (controller !== null && controller !== undefined) {
                            controller.ignorePrivateMessages = ignorePrivateMessages.checked
                        }
                    }
                }

                Item {
                    Layout.fillHeight: true
                    Layout.topMargin: -QuelmStyle.marginRelated
                }
            }

            Item {
                Layout.fillWidth: true
            }

            ColumnLayout {
                spacing: QuelmStyle.marginRelated
                Layout.fillWidth: false
                Layout.preferredWidth: Math.floor(0.5 * (content.contentWidth - QuelmStyle.marginUnrelated))

                QuelmMenuOptionCheckBox {
                    id: whitelistActive
                    objectName: "whitelistActive"
                    text: qsTrId("activate_whitelist_list")
                    checked: (controller === null || controller === undefined) ? false : controller.whitelistActive
                    Layout.fillWidth: true
                    onCheckedChanged: {
                        if (controller !== null && controller !== undefined) {
                            controller.whitelistActive = whitelistActive.checked
                        }
                    }
                }

                QuelmText {
                    text: qsTrId("whitelist_cpation")
                    Layout.topMargin: QuelmStyle.marginRelated
                }

                QuelmWhiteBlacklistTableView {
                    id: whitelistTableView
                    objectName: "whitelistTableView"
                    model: whitelistSource
                    permanentlyCheckbox: allowPermanently
                    permanenltyColor: QuelmStyle.textColors["AllowPermanently"]
                    Layout.preferredHeight: 115
                    Layout.fillWidth: true
                    KeyNavigation.tab: blacklistTableView
                    // The table would take Return to activate its row; here Return is the dialog's OK.
                    Keys.onReturnPressed: enterTextDialog.sendUpdateWhiteBlacklist()
                }

                RowLayout {
                    spacing: QuelmStyle.marginUnrelated
                    Layout.fillWidth: true

                    QuelmMenuOptionCheckBox {
                        id: allowPermanently
                        objectName: "allowPermanently"
                        text: qsTrId("allow_permanently")
                        checked: false
                        enabled: whitelistTableView.selection.count > 0
                        Layout.fillWidth: true
                        onCheckedChanged: {
                            whitelistTableView.focus = false
                            whitelistTableView.forceActiveFocus()
                            whitelistTableView.selection.forEach(function(rowIndex) {
                                if (whitelistSource !== null && whitelistSource !== undefined) {
                                    whitelistSource[rowIndex].permanently = allowPermanently.checked
                                }
                            })
                        }
                    }

                    QuelmButton {
                        objectName: "addWhitelistEntryButton"
                        text: qsTrId("add")
                        onClicked: {
                            if (controller === null || controller === undefined) {
                                return
                            }
                            whitelistTableView.enableAutoFocusHandling = false
                            controller.addNewWhitelistEntry()
                            whitelistTableView.selectRow(whitelistTableView.rowCount - 1)
                            whitelistTableView.enableAutoFocusHandling = true
                        }
                    }

                    QuelmButton {
                        objectName: "deleteWhitelistEntryButton"
                        text: qsTrId("delete")
                        onClicked: {
                            if (controller === null || controller === undefined) {
                                return
                            }
                            whitelistTableView.selection.forEach(function(rowIndex) {
                                controller.removeEntryAtIndexFromWhitelist(rowIndex)
                            })
                            whitelistTableView.selection.clear()
                        }
                    }
                }

                QuelmText {
                    text: qsTrId("gloabl_whitelisting_settings")
                    Layout.topMargin: QuelmStyle.marginRelated
                }

                QuelmMenuOptionCheckBox {
                    id: allowVips
                    objectName: "allowVips"
                    text: qsTrId("allow_vip_messages")
                    checked: (controller === null || controller === undefined) ? false : controller.allowVips
                    Layout.fillWidth: true
                    onCheckedChanged: {
                        if (controller !== null && controller !== undefined) {
                            controller.allowVips = allowVips.checked
                        }
                    }
                }

                Item {
                    Layout.fillHeight: true
                    Layout.topMargin: -QuelmStyle.marginRelated
                }
            }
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
                id: okButton
                objectName: "okButton"
                text: qsTrId("ok")
                isDefault: true
                onClicked: enterTextDialog.sendUpdateWhiteBlacklist()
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
