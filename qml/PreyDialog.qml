import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmDialog {
    id: preyDialog

    property var controller: null
    readonly property bool hasController: controller !== null && controller !== undefined

    function closeDialog() {
        if (hasController) {
            controller.closeButtonClicked()
        }
    }

    caption: qsTrId("prey_caption")
    width: preyViewsLayout.width + 2 * QuelmStyle.dialogMarginBorder
    initialFocusItem: preyDialog
    KeyNavigation.tab: preyDialog
    onReturnPressedFunction: function() {}
    onCancelPressedFunction: closeDialog

    ColumnLayout {
        id: preyViewsLayout
        objectName: "preyViewsLayout"
        anchors.left: parent.left
        anchors.top: parent.top
        spacing: QuelmStyle.marginUnrelated

        RowLayout {
            spacing: QuelmStyle.marginUnrelated

            Repeater {
                objectName: "preyViews"
                model: preyDialog.hasController ? preyDialog.controller.preyList : null

                PreyView {
                    objectName: "preyView" + index
                    preyViewModel: modelData
                    clientSettingSmoothFiltering: preyDialog.hasController ? preyDialog.controller.clientSettingSmoothFiltering : false
                    listRerollPrice: preyDialog.hasController ? preyDialog.controller.listRercollPrice : "?"
                    listRerollTooExpensive: preyDialog.hasController ? preyDialog.controller.listRerollTooExpensive : false
                    bonusRerollTooExpensive: preyDialog.hasController ? preyDialog.controller.bonusRerollsTooExpensive : false
                }
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginRelated
            Layout.alignment: Qt.AlignRight

            QuelmCurrencyView {
                objectName: "goldBalance"
                iconId: "GoldCoin"
                rightAligned: true
                balance: preyDialog.hasController ? preyDialog.controller.totalBalance : qsTrId("dummy_unknown")
                tooltipText: qsTrId("gold_balance_tooltip")
                             .arg(preyDialog.hasController ? preyDialog.controller.inventoryBalance : qsTrId("dummy_unknown"))
                             .arg(preyDialog.hasController ? preyDialog.controller.bankBalance : qsTrId("dummy_unknown"))
            }

            RowLayout {
                spacing: QuelmStyle.marginNarrow

                QuelmCurrencyView {
                    objectName: "bonusRerollBalance"
                    iconId: "PreyBonusRerolls"
                    rightAligned: true
                    balance: preyDialog.hasController ? preyDialog.controller.bonusRerolls : "-"
                    Layout.preferredWidth: QuelmStyle.currencyViewWidthShort
                }

                QuelmButton {
                    objectName: "getMoreBonusRerollsButton"
                    color: "blue"
                    imageSource: "/images/icon-store-16x10.png"
                    tooltipText: qsTrId("prey_get_more_bonus_rerolls_tooltip")
                    Layout.preferredWidth: QuelmStyle.buttonWidthStoreSmall
                    Layout.preferredHeight: closeButton.height
                    onClicked: {
                        if (preyDialog.hasController) {
                            preyDialog.controller.getMoreBonusRerollsClicked()
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                id: closeButton
                objectName: "closeButton"
                text: qsTrId("close")
                onClicked: preyDialog.closeDialog()
            }
        }
    }
}
