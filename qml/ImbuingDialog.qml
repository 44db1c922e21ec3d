import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmDialog {
    id: imbueDialog

    property var controller: null
    readonly property bool hasController: controller !== null && controller !== undefined
    property var imbuementSlots: hasController ? controller.imbuementSlots : []
    property var currentImbuementData: hasController ? controller.currentImbuementData : null
    readonly property bool hasImbuementData: currentImbuementData !== null && currentImbuementData !== undefined
    property var existingImbuement: hasController ? controller.existingImbuement : null
    property bool editingExistingImbuement: existingImbuement !== null && existingImbuement !== undefined
    property bool updateFromControllerInProgress: false
    property bool noImbuementAvailable: editingExistingImbuement ? false
                                        : (hasImbuementData ? currentImbuementData.isDummyWhenNoImbuementAvailable : false)
    property bool clientSettingSmoothFiltering: hasController ? controller.clientSettingSmoothFiltering : false

    function updateImbuementComboBoxes(CategoryIndex, ImbuementIndex) {
        updateFromControllerInProgress = true
        categoriesCombobox.currentIndex = CategoryIndex
        imbuementCombobox.currentIndex = ImbuementIndex
        updateFromControllerInProgress = false
    }

    function aboutToBeClosed() {
        categoriesCombobox.closePopup()
        imbuementCombobox.closePopup()
    }

    function imbuementSlotSelectionChanged() {
        useProtectionButton.checked = false
    }

    // Writes the explanation of the element under the pointer, or clears it.
    function explain(text) {
        hoverText.text = text
    }

    width: 575
    caption: qsTrId("imbuing_dialog_caption")
    initialFocusItem: imbueDialog
    KeyNavigation.tab: imbueDialog
    onReturnPressedFunction: function() {}
    onCancelPressedFunction: function() {
        if (hasController) {
            controller.requestClose()
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        spacing: QuelmStyle.marginUnrelated

        QuelmFrame2PixelUpFilledWithCaption {
            id: itemInfoFrame
            caption: qsTrId("imbuing_item_information_caption")
            Layout.fillWidth: true
            Layout.preferredHeight: itemInfoAndSlotLayout.height + captionHeight + 2 * QuelmStyle.marginUnrelated

            RowLayout {
                id: itemInfoAndSlotLayout
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: itemInfoFrame.borderWidth + QuelmStyle.marginUnrelated
                anchors.topMargin: itemInfoFrame.captionHeight + QuelmStyle.marginUnrelated
                spacing: 2 * QuelmStyle.marginUnrelated

                AppearanceInstanceSpriteViewer {
                    objectName: "imbuedItem"
                    width: 64
                    height: 64
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    fixedScaleFactor: QuelmStyle.imbuingImbuedItemScaleFactor
                    smoothTextureFiltering: imbueDialog.clientSettingSmoothFiltering
                    appearanceInstanceSpriteInfo: imbueDialog.hasController ? imbueDialog.controller.imbuedItemAppearanceInstance : null
                }

                Item {
                    height: 1
                    Layout.fillWidth: true
                }

                QuelmText {
                    text: qsTrId("imbuing_select_slot")
                    verticalAlignment: Text.AlignVCenter
                }

                Repeater {
                    objectName: "imbuementSlotCells"
                    model: imbueDialog.imbuementSlots

                    BorderImage {
                        objectName: "imbuementSlot" + index
                        property bool checked: modelData.isActiveInUi
                        source: checked ? "/images/1pixel-down-frame.png" : "/images/1pixel-up-frame.png"
                        border.left: 1
                        border.top: 1
                        border.right: 1
                        border.bottom: 1
                        horizontalTileMode: BorderImage.Repeat
                        verticalTileMode: BorderImage.Repeat
                        Layout.preferredWidth: 66
                        Layout.preferredHeight: 66

                        Image {
                            source: modelData.imageSource
                            anchors.fill: parent
                            anchors.margins: 1
                        }

                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: {
                                if (imbueDialog.hasController && modelData.isAvailableForImbuement) {
                                    imbueDialog.controller.requestSelectImbuementSlot(modelData.slotId)
                                }
                            }
                            onEntered: imbueDialog.explain(modelData.isAvailableForImbuement
                                                           ? qsTrId("imbuing_time_available_slot_tooltip")
                                                           : qsTrId("imbuing_time_locked_slot_tooltip"))
                            onExited: imbueDialog.explain("")
                        }
                    }
                }
            }
        }

        QuelmFrame2PixelUpFilledWithCaption {
            id: choiceFrame
            objectName: "choiceFrame"
            Layout.fillWidth: true
            Layout.preferredHeight: emptySlotImbuementLayout.height + captionHeight + 2 * QuelmStyle.marginUnrelated
            caption: imbueDialog.editingExistingImbuement
                     ? qsTrId("imbuing_item_existing_slot_caption").arg(imbueDialog.hasImbuementData ? imbueDialog.currentImbuementData.name : "")
                     : qsTrId("imbuing_item_empty_slot_caption")

            ColumnLayout {
                id: emptySlotImbuementLayout
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: choiceFrame.borderWidth + QuelmStyle.marginUnrelated
                anchors.topMargin: choiceFrame.captionHeight + QuelmStyle.marginUnrelated
                spacing: QuelmStyle.marginUnrelated

                RowLayout {
                    spacing: QuelmStyle.marginRelated

                    QuelmComboBox {
                        id: categoriesCombobox
                        objectName: "categoriesCombobox"
                        Layout.fillWidth: true
                        model: imbueDialog.hasController ? imbueDialog.controller.imbuementCategories : null
                        enabled: !imbueDialog.editingExistingImbuement && !imbueDialog.noImbuementAvailable
                        onCurrentIndexChanged: {
                            if (imbueDialog.hasController && !imbueDialog.updateFromControllerInProgress && currentIndex >= 0) {
                                imbueDialog.controller.requestSelectImbuementCategory(currentIndex)
                                useProtectionButton.checked = false
                            }
                        }
                    }

                    QuelmComboBox {
                        id: imbuementCombobox
                        objectName: "imbuementCombobox"
                        Layout.fillWidth: true
                        model: imbueDialog.hasController ? imbueDialog.controller.imbuementNamesForCategory : null
                        enabled: !imbueDialog.editingExistingImbuement && !imbueDialog.noImbuementAvailable
                        onCurrentIndexChanged: {
                            if (imbueDialog.hasController && !imbueDialog.updateFromControllerInProgress && currentIndex >= 0) {
                                imbueDialog.controller.requestSelectImbuement(currentIndex)
                                useProtectionButton.checked = false
                            }
                        }
                    }
                }

                RowLayout {
                    spacing: QuelmStyle.marginUnrelated

                    QuelmText {
                        objectName: "imbuementDescription"
                        text: imbueDialog.hasImbuementData ? imbueDialog.currentImbuementData.description : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        verticalAlignment: Text.AlignTop
                        Layout.fillWidth: true
                        Layout.preferredHeight: 50
                    }

                    Item {
                        Layout.preferredWidth: 128
                        Layout.preferredHeight: 37
                        Layout.alignment: Qt.AlignRight | Qt.AlignTop

                        MouseArea {
                            id: premiumStatusButtonHoverArea
                            property string text: premiumStatusButton.checked ? qsTrId("imbuing_time_premium_available_tooltip")
                                                                              : qsTrId("imbuing_time_premium_only_tooltip")
                            anchors.fill: parent
                            enabled: !premiumStatusButton.enabled && !premiumStatusButton.hide
                            hoverEnabled: enabled
                            onEntered: imbueDialog.explain(text)
                            onExited: imbueDialog.explain("")
                        }

                        QuelmButton {
                            id: premiumStatusButton
                            objectName: "premiumStatusButton"
                            property bool isPremium: imbueDialog.hasController ? imbueDialog.controller.isPremium : false
                            anchors.fill: parent
                            hide: (imbueDialog.hasImbuementData && !imbueDialog.currentImbuementData.premiumOnly)
                                  || imbueDialog.editingExistingImbuement
                            checkable: isPremium
                            checked: isPremium
                            enabled: !isPremium && !hide
                            color: isPremium ? "grey" : "blue"
                            imageSource: isPremium ? "/images/imbuing/imbuing-icon-premium.png"
                                                   : "/images/imbuing/imbuing-icon-nopremium.png"
                            imageSourceDisabled: imageSource
                            onClicked: {
                                if (!checkable && imbueDialog.hasController) {
                                    imbueDialog.controller.requestOpenStoreWithPremiumCategory()
                                }
                            }
                            onHoveredChanged: imbueDialog.explain(hovered && !hide ? premiumStatusButtonHoverArea.text : "")
                        }
                    }
                }

                RowLayout {
                    objectName: "headerRow"
                    spacing: QuelmStyle.marginRelated
                    opacity: imbueDialog.noImbuementAvailable ? 0 : 1

                    QuelmText {
                        text: imbueDialog.editingExistingImbuement ? qsTrId("imbuing_time_remaining")
                                                                   : qsTrId("imbuing_required_materials")
                        Layout.fillWidth: true
                    }

                    QuelmText {
                        text: imbueDialog.editingExistingImbuement ? qsTrId("imbuing_remove_imbuement")
                                                                   : qsTrId("imbuing_success_rate")
                    }

                    QuelmText {
                        objectName: "successChanceText"
                        property real successChance: !imbueDialog.hasImbuementData ? 0
                                                     : (useProtectionButton.checked ? 1 : imbueDialog.currentImbuementData.successRate)
                        text: useProtectionButton.checked ? "100%"
                              : (imbueDialog.hasImbuementData ? imbueDialog.currentImbuementData.successRateString : "")
                        color: successChance <= 0.5 ? QuelmStyle.red1
                               : (successChance >= 1 ? QuelmStyle.green1 : QuelmStyle.textColors["Dialog"])
                        visible: !imbueDialog.editingExistingImbuement
                        horizontalAlignment: Text.AlignRight
                        Layout.preferredWidth: 40
                    }
                }

                RowLayout {
                    objectName: "materialsRow"
                    spacing: QuelmStyle.marginRelated
                    opacity: imbueDialog.noImbuementAvailable ? 0 : 1

                    Item {
                        id: resourcesContainer
                        visible: !imbueDialog.editingExistingImbuement
                        Layout.preferredWidth: resourceLayout.width + QuelmStyle.marginRelated + useProtectionLayout.width
                        Layout.preferredHeight: resourceLayout.height

                        RowLayout {
                            id: resourceLayout

                            Repeater {
                                objectName: "astralSources"
                                model: imbueDialog.hasImbuementData ? imbueDialog.currentImbuementData.astralSources : []

                                ColumnLayout {
                                    spacing: QuelmStyle.marginNarrow

                                    Image {
                                        id: resourceBackground
                                        source: "/images/backdrop-dark-grey.png"
                                        fillMode: Image.Tile
                                        Layout.preferredWidth: 66
                                        Layout.preferredHeight: 66

                                        QuelmFrame1PixelDown {
                                            anchors.fill: parent

                                            AppearanceInstanceSpriteViewer {
                                                width: 64
                                                height: 64
                                                anchors.centerIn: parent
                                                fixedScaleFactor: QuelmStyle.imbuingAstralSourcesScaleFactor
                                                smoothTextureFiltering: imbueDialog.clientSettingSmoothFiltering
                                                appearanceInstanceSpriteInfo: modelData.imbuedItemAppearanceInstance
                                            }
                                        }

                                        MouseArea {
                                            anchors.fill: parent
                                            hoverEnabled: true
                                            onEntered: {
                                                if (modelData && modelData.resourceString !== "") {
                                                    imbueDialog.explain(modelData.hasEnoughToImbue
                                                                        ? qsTrId("imbuing_time_resource_available_tooltip").arg(modelData.name)
                                                                        : qsTrId("imbuing_time_resource_unavailable_tooltip").arg(modelData.name))
                                                } else {
                                                    imbueDialog.explain("")
                                                }
                                            }
                                            onExited: imbueDialog.explain("")
                                        }
                                    }

                                    QuelmCurrencyView {
                                        balance: modelData.resourceString
                                        tooLowBalance: !modelData.hasEnoughToImbue
                                        iconId: ""
                                        rightAligned: false
                                        Layout.preferredWidth: resourceBackground.width
                                    }
                                }
                            }
                        }

                        ColumnLayout {
                            id: useProtectionLayout
                            anchors.left: resourceLayout.right
                            anchors.leftMargin: QuelmStyle.marginRelated
                            spacing: QuelmStyle.marginNarrow

                            Item {
                                Layout.preferredWidth: 66
                                Layout.preferredHeight: 66

                                MouseArea {
                                    id: useProtectionButtonHoverArea
                                    property string text: qsTrId("imbuing_protection_charm_tooltip")
                                    anchors.fill: parent
                                    enabled: !imbueDialog.noImbuementAvailable && !useProtectionButton.enabled
                                             && resourcesContainer.visible
                                    hoverEnabled: enabled
                                    onEntered: imbueDialog.explain(text)
                                    onExited: imbueDialog.explain("")
                                }

                                QuelmButton {
                                    id: useProtectionButton
                                    objectName: "useProtectionButton"
                                    anchors.fill: parent
                                    checkable: true
                                    imageSource: "/images/imbuing/imbuing-icon-useprotection-active.png"
                                    imageSourceDisabled: "/images/imbuing/imbuing-icon-useprotection-disabled.png"
                                    enabled: imbueDialog.hasImbuementData && imbueDialog.currentImbuementData.successRate < 1
                                             && imbueDialog.hasController
                                             && imbueDialog.currentImbuementData.protectionGoldCost <= imbueDialog.controller.totalGoldBalance
                                    onHoveredChanged: imbueDialog.explain(hovered && !imbueDialog.noImbuementAvailable
                                                                          ? useProtectionButtonHoverArea.text : "")
                                }
                            }

                            QuelmCurrencyView {
                                objectName: "protectionPriceView"
                                iconId: "GoldCoin"
                                rightAligned: false
                                balance: imbueDialog.hasImbuementData ? imbueDialog.currentImbuementData.protectionGoldCostString : ""
                                tooLowBalance: imbueDialog.hasController && imbueDialog.hasImbuementData
                                               && imbueDialog.currentImbuementData.protectionGoldCost > imbueDialog.controller.totalGoldBalance
                                Layout.preferredWidth: useProtectionButton.width
                            }
                        }
                    }

                    QuelmProgressBar {
                        id: timeLeftProgressBar
                        objectName: "timeLeftProgressBar"
                        visible: imbueDialog.editingExistingImbuement
                        fillSource: "/images/progressbar-orange-large.png"
                        backgroundSource: "/images/backdrop-dark-grey.png"
                        frameSource: "/images/1pixel-down-frame.png"
                        frameBorder.left: 1
                        frameBorder.top: 1
                        frameBorder.right: 1
                        frameBorder.bottom: 1
                        fillOffset.left: 1
                        fillOffset.top: 1
                        fillOffset.right: 1
                        fillOffset.bottom: 1
                        fillPercentage: imbueDialog.editingExistingImbuement ? imbueDialog.existingImbuement.remainingDurationPercentage : 0
                        Layout.preferredWidth: Math.max(264 + 3 * QuelmStyle.marginRelated, resourcesContainer.width)
                        Layout.preferredHeight: QuelmStyle.progressbarOrangeLargeHeight

                        QuelmText {
                            objectName: "timeLeftText"
                            anchors.centerIn: parent
                            styleType: "Default"
                            text: imbueDialog.editingExistingImbuement ? imbueDialog.existingImbuement.remainingDuration : ""
                        }

                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: imbueDialog.explain(qsTrId("imbuing_time_remaining_tooltip"))
                            onExited: imbueDialog.explain("")
                        }
                    }

                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                    }

                    Image {
                        source: "/images/skin/classic/indicator-arrowright.png"
                        visible: !imbueDialog.editingExistingImbuement
                        Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                    }

                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                    }

                    ColumnLayout {
                        id: imbueButtonLayout
                        visible: !imbueDialog.editingExistingImbuement
                        spacing: QuelmStyle.marginNarrow
                        Layout.alignment: Qt.AlignRight

                        Item {
                            Layout.preferredWidth: 128
                            Layout.preferredHeight: 66

                            MouseArea {
                                id: imbueButtonHoverArea
                                property string text: qsTrId("imbuing_imbue_button_tooltip")
                                anchors.fill: parent
                                enabled: !imbueDialog.noImbuementAvailable && !imbueButton.enabled && imbueButtonLayout.visible
                                hoverEnabled: enabled
                                onEntered: imbueDialog.explain(text)
                                onExited: imbueDialog.explain("")
                            }

                            QuelmButton {
                                id: imbueButton
                                objectName: "imbueButton"
                                property bool canPayGoldCost: !imbuementPriceView.tooLowBalance
                                property bool correctPremiumRequiredment: imbueDialog.hasController && imbueDialog.hasImbuementData
                                                                          && (imbueDialog.controller.isPremium
                                                                              || !imbueDialog.currentImbuementData.premiumOnly)
                                property bool correctAstralSources: imbueDialog.hasImbuementData
                                                                    && imbueDialog.currentImbuementData.enoughAstralSourcesForImbuement
                                anchors.fill: parent
                                imageSource: "/images/imbuing/imbuing-icon-imbue-active.png"
                                imageSourceDisabled: "/images/imbuing/imbuing-icon-imbue-disabled.png"
                                enabled: canPayGoldCost && correctPremiumRequiredment && correctAstralSources
                                onClicked: {
                                    if (imbueDialog.hasController) {
                                        imbueDialog.controller.requestImbue(useProtectionButton.checked)
                                    }
                                }
                                onHoveredChanged: imbueDialog.explain(hovered && !imbueDialog.noImbuementAvailable
                                                                      ? imbueButtonHoverArea.text : "")
                            }
                        }

                        QuelmCurrencyView {
                            id: imbuementPriceView
                            objectName: "imbuementPriceView"
                            property real imbuementPrice: !imbueDialog.hasImbuementData ? 0
                                                          : (useProtectionButton.checked ? imbueDialog.currentImbuementData.goldPlusProtectionGoldCost
                                                                                         : imbueDialog.currentImbuementData.goldCost)
                            property string imbuementPriceString: !imbueDialog.hasImbuementData ? ""
                                                                  : (useProtectionButton.checked ? imbueDialog.currentImbuementData.goldPlusProtectionGoldCostString
                                                                                                 : imbueDialog.currentImbuementData.goldCostString)
                            iconId: "GoldCoin"
                            rightAligned: false
                            balance: imbuementPriceString
                            tooLowBalance: imbueDialog.hasController && imbuementPrice > imbueDialog.controller.totalGoldBalance
                            Layout.preferredWidth: imbueButton.width
                        }
                    }

                    ColumnLayout {
                        id: clearButtonLayout
                        visible: imbueDialog.editingExistingImbuement
                        spacing: QuelmStyle.marginNarrow
                        Layout.alignment: Qt.AlignRight

                        Item {
                            Layout.preferredWidth: 128
                            Layout.preferredHeight: 66

                            MouseArea {
                                id: clearButtonHoverArea
                                property string text: qsTrId("imbuing_clear_button_tooltip")
                                anchors.fill: parent
                                enabled: !clearButton.enabled && clearButtonLayout.visible
                                hoverEnabled: enabled
                                onEntered: imbueDialog.explain(text)
                                onExited: imbueDialog.explain("")
                            }

                            QuelmButton {
                                id: clearButton
                                objectName: "clearButton"
                                property bool canPayGoldCost: !clearPriceView.tooLowBalance
                                anchors.fill: parent
                                imageSource: "/images/imbuing/imbuing-icon-remove-active.png"
                                imageSourceDisabled: "/images/imbuing/imbuing-icon-remove-disabled.png"
                                enabled: canPayGoldCost
                                onClicked: {
                                    if (imbueDialog.hasController) {
                                        imbueDialog.controller.requestClearImbuement()
                                    }
                                }
                                onHoveredChanged: imbueDialog.explain(hovered ? clearButtonHoverArea.text : "")
                            }
                        }

                        QuelmCurrencyView {
                            id: clearPriceView
                            objectName: "clearPriceView"
                            property real clearPrice: imbueDialog.editingExistingImbuement ? imbueDialog.existingImbuement.clearingGoldCost : 0
                            property string clearPriceString: imbueDialog.editingExistingImbuement ? imbueDialog.existingImbuement.clearingGoldCostString : ""
                            iconId: "GoldCoin"
                            rightAligned: false
                            balance: clearPriceString
                            tooLowBalance: imbueDialog.hasController && clearPrice > imbueDialog.controller.totalGoldBalance
                            Layout.preferredWidth: clearButton.width
                        }
                    }
                }
            }
        }

        QuelmFrame2PixelUpFilled {
            Layout.fillWidth: true
            Layout.preferredHeight: 75

            QuelmText {
                id: hoverText
                objectName: "hoverText"
                anchors.fill: parent
                anchors.margins: parent.borderWidth + QuelmStyle.marginUnrelated
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: ""
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginRelated

            QuelmCurrencyView {
                objectName: "goldBalance"
                iconId: "GoldCoin"
                rightAligned: true
                balance: imbueDialog.hasController ? imbueDialog.controller.totalGoldBalanceString : "-"
                tooltipText: qsTrId("gold_balance_tooltip")
                             .arg(imbueDialog.hasController ? imbueDialog.controller.inventoryGoldBalanceString : qsTrId("dummy_unknown"))
                             .arg(imbueDialog.hasController ? imbueDialog.controller.bankGoldBalanceString : qsTrId("dummy_unknown"))
            }

            Item {
                height: 1
                Layout.fillWidth: true
            }

            QuelmButton {
                objectName: "closeButton"
                text: qsTrId("close")
                onClicked: imbueDialog.onCancelPressedFunction()
            }
        }
    }
}
