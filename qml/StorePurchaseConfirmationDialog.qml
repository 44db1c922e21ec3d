import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: confirmationDialog
    objectName: "storePurchaseConfirmationDialog"

    property var controller: null
    property var dynamicallyLoadedImageManager: null

    width: 380
    caption: qsTrId("store_purchase_confirmation_caption")
    initialFocusItem: confirmationDialog
    KeyNavigation.tab: confirmationDialog
    // An unchecked box keeps the questions coming.
    onReturnPressedFunction: function() {
        if (controller != null) {
            controller.purchaseRequested(!dontAskAgainCheckbox.checked)
        }
    }
    onCancelPressedFunction: function() {
        if (controller != null) {
            controller.closeRequested()
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: QuelmStyle.marginUnrelated

        QuelmText {
            text: qsTrId("store_purchase_confirmation")
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        StoreOfferDisplay {
            objectName: "offerDisplay"
            offer: controller != null ? controller.offerToPurchase : null
            dynamicallyLoadedImageManager: confirmationDialog.dynamicallyLoadedImageManager
            Layout.preferredHeight: 80
            Layout.fillWidth: true
        }
        QuelmMenuOptionCheckBox {
            id: dontAskAgainCheckbox
            objectName: "dontAskAgainCheckbox"
            text: qsTrId("store_purchase_confirmation_do_not_show_again")
            Layout.fillWidth: true
        }
        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: QuelmStyle.marginRelated
            Layout.alignment: Qt.AlignRight

            QuelmButton {
                id: buyButton
                objectName: "buyButton"
                text: qsTrId("buy")
                onClicked: onReturnPressedFunction()
            }
            QuelmButton {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: onCancelPressedFunction()
            }
        }
    }
}
