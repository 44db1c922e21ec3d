import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmDialog {
    id: storeDialog
    objectName: "storeDialog"

    property var controller: null
    property var dynamicallyLoadedImageManager: null
    property var balance: controller != null ? controller.balance : null
    property var selectedCategory: controller != null ? controller.selectedCategory : null
    property var availableOffers: controller != null ? controller.availableOffers : []
    property var transactionPage: controller != null ? controller.transactionPage : null
    property bool selectionChangedFromController: false
    property var selectedOffer: null
    property int defaultButtonWidth: 65

    // The selection changes this makes never reach the controller: the table swallows its first
    // one, or selectionChangedFromController is set.
    function selectMainCategoriesRow(row) {
        mainCategories.currentRow = row
        mainCategories.selection.clear()
        mainCategories.selection.select(row, row)
    }

    width: 550
    caption: qsTrId("store_caption")
    initialFocusItem: storeDialog
    KeyNavigation.tab: storeDialog
    onReturnPressedFunction: function() {}
    onCancelPressedFunction: function() {
        if (controller != null) {
            controller.requestClose()
        }
    }

    onSelectedCategoryChanged: {
        if (controller == null || mainCategories.rowCount <= 0) {
            return
        }
        var row = controller.selectedMainCategoryIndex
        if (row < 0 || row >= mainCategories.rowCount) {
            return
        }
        selectionChangedFromController = true
        selectMainCategoriesRow(row)
        selectionChangedFromController = false
    }

    onAvailableOffersChanged: {
        selectedOffer = null
        mainContent.state = "PRODUCTS"
    }

    onTransactionPageChanged: {
        if (transactionPage != null) {
            transactionHistoryButton.enabled = true
        }
    }

    Component {
        id: categoryNameDelegate

        QuelmText {
            id: categoryListNameText
            anchors.fill: parent
            anchors.leftMargin: 2
            Layout.fillWidth: true
            elide: Text.ElideRight
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            text: modelData != null ? modelData.name : "-"
            // On a chosen row the highlight takes the selection's text colour, as the offer rows do.
            color: {
                if (styleData.selected) {
                    return QuelmStyle.textFieldSelectionTextColor
                }
                switch (modelData != null ? modelData.highlightState : TOffer.STATE_NONE) {
                case TOffer.STATE_NEW:
                    return QuelmStyle.storeColorNew
                case TOffer.STATE_SALE:
                    return QuelmStyle.storeColorSale
                case TOffer.STATE_TIMED:
                    return QuelmStyle.storeColorTimed
                default:
                    return QuelmStyle.textFieldTextColor
                }
            }
        }
    }

    Component {
        id: offerRowDelegate

        Item {
            anchors.fill: parent

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 2
                spacing: QuelmStyle.marginRelated

                StoreHighlightState {
                    highlightState: modelData != null ? modelData.highlightState : TOffer.STATE_NONE
                    selected: styleData.selected
                }
                QuelmText {
                    objectName: "offerRowText"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: modelData != null ? modelData.name + " | " + modelData.priceString + modelData.saleStringShort
                                            : "-"
                    color: styleData.selected ? QuelmStyle.textFieldSelectionTextColor
                                              : (modelData != null && !modelData.canBeBought
                                                 ? QuelmStyle.textColors["Dimmed"]
                                                 : QuelmStyle.textFieldTextColor)
                    font: modelData != null && !modelData.canBeBought ? QuelmStyle.defaultTextFontItalic
                                                                      : QuelmStyle.defaultTextFont
                }
            }
            Tooltip {
                objectName: "offerRowTooltip"
                anchors.fill: parent
                maxWidth: QuelmStyle.storeTooltipWidth
                text: modelData == null ? "-"
                                        : (modelData.canBeBought
                                           ? styleData.value
                                           : TextMarkup.withArguments(qsTrId("store_offer_disabled_tooltip"),
                                                                      [modelData.disabledReason, styleData.value]))
            }
        }
    }

    Component {
        id: historyEntryDelegate

        RowLayout {
            anchors.fill: parent
            spacing: QuelmStyle.marginRelated

            QuelmText {
                textFormat: Text.PlainText
                text: modelData == null ? "-" : modelData.dateString + ":"
                color: styleData.selected ? QuelmStyle.textFieldSelectionTextColor : QuelmStyle.textFieldTextColor
            }
            QuelmText {
                id: transactionChange
                objectName: "transactionChange"
                textFormat: Text.PlainText
                text: modelData == null ? "-" : modelData.changeText

                states: [
                    State {
                        name: "POSITIVE"
                        when: modelData != null
                              && modelData.transactionType == THistoryEntry.TRANSACTION_TYPE_POSITIVE
                        PropertyChanges { target: transactionChange; color: QuelmStyle.storeColorPositiveBalance }
                    },
                    State {
                        name: "NEGATIVE"
                        when: modelData != null
                              && modelData.transactionType == THistoryEntry.TRANSACTION_TYPE_NEGATIVE
                        PropertyChanges { target: transactionChange; color: QuelmStyle.storeColorNegativeBalance }
                    },
                    State {
                        name: "GIFT_REFUND"
                        when: modelData != null
                              && modelData.transactionType == THistoryEntry.TRANSACTION_TYPE_GIFT_OR_REFUND
                        PropertyChanges { target: transactionChange; color: QuelmStyle.storeColorGiftRefund }
                    }
                ]
            }
            QuelmText {
                textFormat: Text.PlainText
                text: modelData == null ? "-" : modelData.description
                elide: Text.ElideRight
                Layout.fillWidth: true
                color: styleData.selected ? QuelmStyle.textFieldSelectionTextColor : QuelmStyle.textFieldTextColor
            }
        }
    }

    Item {
        width: parent.width
        height: 420

        RowLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: QuelmStyle.marginUnrelated

            ColumnLayout {
                spacing: QuelmStyle.marginUnrelated
                Layout.maximumWidth: 155
                Layout.preferredWidth: Layout.maximumWidth
                Layout.alignment: Qt.AlignTop

                QuelmSunkenRectangle {
                    Layout.preferredHeight: 50
                    Layout.fillWidth: true

                    ColumnLayout {
                        anchors.top: parent.top
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.topMargin: QuelmStyle.marginRelated
                        spacing: QuelmStyle.marginRelated

                        QuelmText {
                            text: qsTrId("store_balance")
                            horizontalAlignment: Text.AlignHCenter
                            Layout.fillWidth: true
                        }
                        QuelmText {
                            objectName: "balanceText"
                            styleType: "Dialog"
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            Layout.fillWidth: true
                            text: balance == null ? "-"
                                                  : (balance.isValid ? balance.totalBalanceString : "-")
                                                    + (balance.isUpdating ? " " + qsTrId("store_balance_updating") : "")

                            Tooltip {
                                objectName: "balanceTooltip"
                                anchors.fill: parent
                                maxWidth: QuelmStyle.storeTooltipWidth
                                text: balance == null ? "-"
                                                      : qsTrId("store_transferable_balance")
                                                        .arg(balance.confirmedBalanceString)
                            }
                        }
                    }
                }

                RowLayout {
                    spacing: QuelmStyle.marginUnrelated * 2
                    Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                    Layout.fillWidth: true

                    QuelmButton {
                        id: transactionHistoryButton
                        objectName: "transactionHistoryButton"
                        text: qsTrId("store_history")
                        Layout.preferredWidth: defaultButtonWidth
                        onClicked: {
                            if (controller != null) {
                                controller.openTransactionHistory()
                                transactionHistoryButton.enabled = false
                            }
                            mainContent.state = "TRANSACTIONHISTORY"
                        }
                    }
                    QuelmButton {
                        objectName: "getCoinsButton"
                        color: "green"
                        text: qsTrId("store_get_coins")
                        Layout.preferredWidth: defaultButtonWidth
                        onClicked: {
                            if (controller != null) {
                                controller.openGetCoinsUrl()
                            }
                        }
                    }
                }

                QuelmText {
                    text: qsTrId("store_categories")
                    Layout.topMargin: QuelmStyle.marginRelated
                    Layout.bottomMargin: -QuelmStyle.marginRelated
                }

                QuelmTableView {
                    id: mainCategories
                    objectName: "mainCategories"
                    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

                    property bool __preventedInitialUpdate: false

                    model: controller != null ? controller.categoryList : null
                    Layout.fillWidth: true
                    Layout.preferredHeight: subCategories.visible ? 140 : 235
                    KeyNavigation.tab: storeDialog

                    TableViewColumn {
                        width: mainCategories.viewport.width
                        delegate: categoryNameDelegate
                    }

                    onRowCountChanged: {
                        if (selection.count === 0 && rowCount > 0) {
                            __preventedInitialUpdate = false
                            selection.select(0, 0)
                        }
                    }
                    Connections {
                        target: mainCategories.selection
                        function onSelectionChanged() {
                            if (!mainCategories.__preventedInitialUpdate) {
                                mainCategories.__preventedInitialUpdate = true
                                return
                            }
                            if (controller != null && !selectionChangedFromController) {
                                mainCategories.selection.forEach(function(row) {
                                    controller.selectMainCategory(row)
                                })
                            }
                        }
                    }
                    onClicked: mainContent.state = "PRODUCTS"
                }

                QuelmText {
                    text: qsTrId("store_subcategories")
                    visible: subCategories.visible
                    Layout.bottomMargin: -QuelmStyle.marginRelated
                }

                QuelmTableView {
                    id: subCategories
                    objectName: "subCategories"
                    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
                    model: controller != null ? controller.subcategoryList : null
                    visible: model != null && model.length > 0
                    Layout.preferredHeight: 68
                    Layout.fillWidth: true
                    KeyNavigation.tab: storeDialog

                    TableViewColumn {
                        width: subCategories.viewport.width
                        delegate: categoryNameDelegate
                    }

                    Connections {
                        target: subCategories.selection
                        function onSelectionChanged() {
                            if (controller != null && !selectionChangedFromController) {
                                subCategories.selection.forEach(function(row) {
                                    controller.selectSubCategory(row)
                                })
                            }
                        }
                    }
                    onClicked: mainContent.state = "PRODUCTS"
                }

                QuelmIconButton {
                    objectName: "transferCoinsButton"
                    sourceUp: "/images/skin/classic/button-transfercoins-up.png"
                    sourceDown: "/images/skin/classic/button-transfercoins-down.png"
                    onClicked: {
                        if (controller != null) {
                            controller.requestTransferCredits()
                        }
                    }
                }
            }

            ColumnLayout {
                id: mainContent
                objectName: "mainContent"
                state: "PRODUCTS"
                spacing: QuelmStyle.marginUnrelated
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true

                states: [
                    State {
                        name: "PRODUCTS"
                    },
                    State {
                        name: "PRODUCTDETAILS"
                        PropertyChanges { target: detailsButton; text: qsTrId("back") }
                        PropertyChanges { target: detailsView; visible: true }
                        PropertyChanges { target: offersTable; visible: false }
                    },
                    State {
                        name: "TRANSACTIONHISTORY"
                        PropertyChanges { target: detailsView; visible: false }
                        PropertyChanges { target: offersTable; visible: false }
                        PropertyChanges { target: offerButtons; visible: false }
                    }
                ]

                Item {
                    id: mainHeader
                    objectName: "mainHeader"
                    Layout.preferredHeight: 80
                    Layout.fillWidth: true

                    states: [
                        State {
                            name: "CATEGORY"
                            when: offersTable.selection.count === 0 && mainContent.state !== "TRANSACTIONHISTORY"
                        },
                        State {
                            name: "PRODUCT"
                            when: offersTable.selection.count > 0 && mainContent.state !== "TRANSACTIONHISTORY"
                            PropertyChanges { target: categoryHeader; visible: false }
                            PropertyChanges { target: offerHeader; visible: true }
                        },
                        State {
                            name: "TRANSACTIONHISTORY"
                            when: mainContent.state === "TRANSACTIONHISTORY"
                            PropertyChanges { target: categoryHeader; visible: false }
                            PropertyChanges { target: transactionHistoryHeader; visible: true }
                            PropertyChanges { target: historyTable; visible: true }
                        }
                    ]

                    QuelmSunkenRectangle {
                        id: categoryHeader
                        objectName: "categoryHeader"
                        anchors.fill: parent

                        DynamicallyLoadedMultiImage {
                            id: categoryIcon
                            width: 64
                            height: 64
                            anchors.left: parent.left
                            anchors.leftMargin: QuelmStyle.marginUnrelated
                            anchors.verticalCenter: parent.verticalCenter
                            dynamicallyLoadedImageManager: storeDialog.dynamicallyLoadedImageManager
                            imageIdentifiers: selectedCategory != null ? selectedCategory.imageIdentifiers : []
                        }
                        ColumnLayout {
                            spacing: QuelmStyle.marginRelated
                            anchors.left: categoryIcon.right
                            anchors.leftMargin: QuelmStyle.marginUnrelated * 2
                            anchors.right: parent.right
                            anchors.rightMargin: QuelmStyle.marginUnrelated
                            anchors.top: parent.top
                            anchors.topMargin: QuelmStyle.marginUnrelated

                            QuelmText {
                                objectName: "categoryNameText"
                                styleType: "Default"
                                textFormat: Text.PlainText
                                text: selectedCategory != null ? selectedCategory.name : ""
                            }
                            QuelmText {
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                                text: selectedCategory != null ? selectedCategory.description : ""
                            }
                        }
                    }

                    StoreOfferDisplay {
                        id: offerHeader
                        objectName: "offerHeader"
                        anchors.fill: parent
                        visible: false
                        offer: selectedOffer
                        dynamicallyLoadedImageManager: storeDialog.dynamicallyLoadedImageManager
                    }

                    QuelmSunkenRectangle {
                        id: transactionHistoryHeader
                        objectName: "transactionHistoryHeader"
                        anchors.fill: parent
                        visible: false

                        Image {
                            id: transactionIcon
                            source: "/images/transaction-history-logo.png"
                            anchors.left: parent.left
                            anchors.leftMargin: QuelmStyle.marginUnrelated
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        ColumnLayout {
                            spacing: QuelmStyle.marginRelated
                            anchors.left: transactionIcon.right
                            anchors.leftMargin: QuelmStyle.marginUnrelated * 2
                            anchors.right: parent.right
                            anchors.rightMargin: QuelmStyle.marginUnrelated
                            anchors.top: parent.top
                            anchors.topMargin: QuelmStyle.marginUnrelated

                            QuelmText {
                                styleType: "Default"
                                text: qsTrId("store_coin_history_caption")
                            }
                            QuelmText {
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                                text: qsTrId("store_coin_history_description")
                            }
                        }
                    }
                }

                QuelmText {
                    text: qsTrId("store_coin_history_products")
                    visible: offersTable.visible
                    Layout.topMargin: QuelmStyle.marginRelated
                    Layout.bottomMargin: -QuelmStyle.marginRelated
                }

                QuelmTableView {
                    id: offersTable
                    objectName: "offersTable"
                    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

                    property int lastViewOfferID: -1
                    property bool __detailsAfterRelease: false

                    model: storeDialog.availableOffers
                    Layout.preferredHeight: 235
                    Layout.fillWidth: true

                    // The details or the history take the table's place: the keys it held go back to
                    // the dialog rather than stay on rows the player no longer sees. A dialog shown
                    // over the shop hides it all and keeps the keys.
                    onVisibleChanged: {
                        if (!visible && activeFocus && storeDialog.visible) {
                            storeDialog.forceActiveFocus()
                        }
                    }

                    TableViewColumn {
                        width: offersTable.viewport.width
                        role: "description"
                        delegate: offerRowDelegate
                    }

                    // The table clears its selection itself when its model changes; what is selected
                    // after that is the player's choice.
                    onModelChanged: lastViewOfferID = -1
                    Connections {
                        target: offersTable.selection
                        function onSelectionChanged() {
                            var table = offersTable
                            if (table.selection.count > 0 && table.model != null && table.model.length === 0) {
                                table.selection.clear()
                                selectedOffer = null
                                table.lastViewOfferID = -1
                                return
                            }
                            table.selection.forEach(function(row) { selectedOffer = table.model[row] })
                        }
                    }
                    onClicked: {
                        if (controller != null && model[row] != null && lastViewOfferID !== model[row].offerID) {
                            lastViewOfferID = model[row].offerID
                            controller.viewOffer(lastViewOfferID)
                        }
                    }
                    // Hidden while its double click is still held, the table would keep its mouse
                    // area pressed and miss the player's next click: the details wait for the release.
                    onActivated: {
                        if (offersTable.__mouseArea.pressed) {
                            offersTable.__detailsAfterRelease = true
                        } else {
                            mainContent.state = "PRODUCTDETAILS"
                        }
                    }
                    Connections {
                        target: offersTable.__mouseArea
                        function onReleased() {
                            if (offersTable.__detailsAfterRelease) {
                                offersTable.__detailsAfterRelease = false
                                mainContent.state = "PRODUCTDETAILS"
                            }
                        }
                    }
                }

                QuelmText {
                    text: qsTrId("store_offer_details")
                    visible: detailsView.visible
                    Layout.topMargin: QuelmStyle.marginRelated
                    Layout.bottomMargin: -QuelmStyle.marginRelated
                }

                QuelmTextArea {
                    id: detailsView
                    objectName: "detailsView"
                    visible: false
                    readOnly: true
                    textFormat: TextEdit.PlainText
                    text: selectedOffer == null ? ""
                                                : (selectedOffer.canBeBought
                                                   ? selectedOffer.description
                                                   : TextMarkup.withArguments(qsTrId("store_offer_disabled_description"),
                                                                              [selectedOffer.disabledReason,
                                                                               selectedOffer.description]))
                    Layout.fillWidth: true
                    Layout.preferredHeight: bundleView.visible ? 97 : offersTable.Layout.preferredHeight
                }

                QuelmText {
                    text: qsTrId("store_offer_bundle_contents")
                    visible: bundleView.visible
                    Layout.bottomMargin: -QuelmStyle.marginRelated
                }

                QuelmSunkenRectangle {
                    id: bundleView
                    objectName: "bundleView"
                    visible: detailsView.visible && selectedOffer != null && selectedOffer.products.length > 0
                    Layout.preferredHeight: 110
                    Layout.fillWidth: true

                    QuelmScrollView {
                        anchors.fill: parent
                        anchors.topMargin: 1
                        anchors.rightMargin: 1
                        anchors.bottomMargin: 1

                        ColumnLayout {
                            width: bundleView.width - QuelmStyle.marginUnrelated * 2

                            Repeater {
                                model: selectedOffer != null ? selectedOffer.products : null

                                RowLayout {
                                    spacing: QuelmStyle.marginUnrelated
                                    Layout.fillWidth: true

                                    DynamicallyLoadedMultiImage {
                                        width: 64
                                        height: 64
                                        Layout.preferredWidth: 64
                                        Layout.preferredHeight: 64
                                        Layout.leftMargin: QuelmStyle.marginUnrelated
                                        dynamicallyLoadedImageManager: storeDialog.dynamicallyLoadedImageManager
                                        imageIdentifiers: modelData != null ? modelData.imageIdentifiers : []
                                    }
                                    QuelmText {
                                        textFormat: Text.PlainText
                                        text: modelData != null ? modelData.name : ""
                                        Layout.leftMargin: QuelmStyle.marginRelated
                                        Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
                                        Layout.fillWidth: true

                                        Tooltip {
                                            anchors.fill: parent
                                            maxWidth: QuelmStyle.storeTooltipWidth
                                            text: modelData != null ? modelData.description : ""
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                RowLayout {
                    id: offerButtons
                    objectName: "offerButtons"
                    visible: selectedOffer != null
                    spacing: QuelmStyle.marginUnrelated
                    Layout.alignment: Qt.AlignRight

                    QuelmButton {
                        id: detailsButton
                        objectName: "detailsButton"
                        text: qsTrId("store_details")
                        Layout.preferredWidth: defaultButtonWidth
                        onClicked: mainContent.state = mainContent.state === "PRODUCTDETAILS" ? "PRODUCTS"
                                                                                               : "PRODUCTDETAILS"
                    }
                    QuelmButton {
                        objectName: "offerGetCoinsButton"
                        color: "green"
                        text: qsTrId("store_get_coins")
                        Layout.preferredWidth: defaultButtonWidth
                        visible: selectedOffer != null && balance != null
                                 && selectedOffer.price > balance.totalBalance && selectedOffer.canBeBought
                        onClicked: {
                            if (controller != null) {
                                controller.openGetCoinsUrl()
                            }
                        }
                    }
                    QuelmButton {
                        id: buyButton
                        objectName: "buyButton"
                        color: "green"
                        text: qsTrId("store_buy_now")
                        Layout.preferredWidth: defaultButtonWidth
                        visible: selectedOffer != null && balance != null
                                 && selectedOffer.price <= balance.totalBalance && selectedOffer.canBeBought
                        onClicked: {
                            if (controller != null) {
                                controller.buyOffer(selectedOffer.offerID)
                            }
                        }
                    }
                }

                QuelmText {
                    text: qsTrId("store_history_caption")
                    visible: historyTable.visible
                    Layout.topMargin: QuelmStyle.marginRelated
                    Layout.bottomMargin: -QuelmStyle.marginRelated
                }

                QuelmTableView {
                    id: historyTable
                    objectName: "historyTable"
                    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
                    visible: false
                    verticalScrollBarPolicy: Qt.ScrollBarAlwaysOff
                    model: transactionPage != null ? transactionPage.transactionEntries : null
                    Layout.fillWidth: true
                    Layout.preferredHeight: offersTable.Layout.preferredHeight

                    TableViewColumn {
                        width: historyTable.viewport.width
                        delegate: historyEntryDelegate
                    }

                    onModelChanged: {
                        nextPageButton.enabled = true
                        prevPageButton.enabled = true
                    }
                }

                Item {
                    visible: historyTable.visible
                    Layout.fillWidth: true
                    // The buttons' height, so that the pager keeps its place above the bottom bar.
                    Layout.preferredHeight: prevPageButton.height

                    QuelmButton {
                        id: prevPageButton
                        objectName: "prevPageButton"
                        text: qsTrId("store_history_prev_page")
                        width: defaultButtonWidth * 1.5
                        anchors.left: parent.left
                        visible: transactionPage != null && transactionPage.canLoadPreviousPage
                        onClicked: {
                            if (controller != null) {
                                controller.previousTransactionPage()
                                nextPageButton.enabled = false
                                prevPageButton.enabled = false
                            }
                        }
                    }
                    QuelmText {
                        objectName: "pageNumberText"
                        anchors.left: prevPageButton.right
                        anchors.right: nextPageButton.left
                        anchors.verticalCenter: prevPageButton.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        visible: prevPageButton.visible || nextPageButton.visible
                        text: qsTrId("store_tansaction_page")
                              .arg(transactionPage != null ? transactionPage.currentPage + 1 : 1)
                              .arg(transactionPage != null ? transactionPage.numberOfPages : 1)
                    }
                    QuelmButton {
                        id: nextPageButton
                        objectName: "nextPageButton"
                        text: qsTrId("store_history_next_page")
                        width: defaultButtonWidth * 1.5
                        anchors.right: parent.right
                        anchors.rightMargin: 1
                        visible: transactionPage != null && transactionPage.canLoadNextPage
                        onClicked: {
                            if (controller != null) {
                                controller.nextTransactionPage()
                                nextPageButton.enabled = false
                                prevPageButton.enabled = false
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: QuelmStyle.marginUnrelated
            Layout.alignment: Qt.AlignBottom

            QuelmHorizontalSeparator {
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: QuelmStyle.marginRelated
                Layout.alignment: Qt.AlignRight

                QuelmButton {
                    objectName: "closeButton"
                    text: qsTrId("close")
                    onClicked: onCancelPressedFunction()
                }
            }
        }
    }
}
