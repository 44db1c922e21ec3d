import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: transferCreditsDialog
    objectName: "transferCreditsDialog"

    property var controller: null
    // Transfers go in whole packets; without a packet size there is nothing to choose.
    property int packetSize: controller != null ? controller.creditPacketSize : 0

    width: 280
    caption: qsTrId("store_gift_coins_caption")
    initialFocusItem: nameField
    onReturnPressedFunction: function() {
        if (controller != null && okButton.enabled) {
            controller.requestTransfer(nameField.text, amountSlider.value)
        }
    }
    onCancelPressedFunction: function() {
        if (controller != null) {
            controller.requestCancel()
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: QuelmStyle.marginUnrelated

        QuelmText {
            text: qsTrId("store_gift_coins_description")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true

            QuelmText {
                text: qsTrId("store_gift_coins_recipient")
                Layout.fillWidth: true
            }
            QuelmTextField {
                id: nameField
                objectName: "nameField"
                maximumLength: controller != null ? controller.maximumNameLength : 0
                KeyNavigation.tab: nameField
                Layout.fillWidth: true
            }
        }
        QuelmText {
            objectName: "giftableAmountText"
            text: qsTrId("store_giftable_amount")
                  .arg(controller != null ? controller.formatCreditNumber(controller.transferableCredits) : "0")
        }
        QuelmText {
            objectName: "giftAmountText"
            text: qsTrId("store_gift_amount")
                  .arg(controller != null ? controller.formatCreditNumber(amountSlider.value) : "-")
        }
        QuelmSlider {
            id: amountSlider
            objectName: "amountSlider"
            enabled: packetSize > 0
            minimumValue: packetSize > 0 ? packetSize : 0
            maximumValue: packetSize > 0
                          ? controller.transferableCredits - controller.transferableCredits % packetSize : 0
            stepSize: packetSize > 0 ? packetSize : 1
            value: minimumValue
            Layout.fillWidth: true
        }
        QuelmHorizontalSeparator {
            Layout.fillWidth: true
            Layout.topMargin: QuelmStyle.marginRelated
        }
        RowLayout {
            spacing: QuelmStyle.marginUnrelated
            Layout.alignment: Qt.AlignRight

            QuelmButton {
                id: okButton
                objectName: "okButton"
                text: qsTrId("store_gift_button")
                enabled: nameField.text.trim().length > 0 && amountSlider.value > 0
                onClicked: onReturnPressedFunction()
            }
            QuelmButton {
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: onCancelPressedFunction()
            }
        }
    }
}
