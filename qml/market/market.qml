import QtQuick 2.5
import "qrc:/qmlcomponents"

QuelmDialog {
    id: market

    // Written by the market controller.
    property QtObject controller: null
    property var categoryModel: []
    property var categoryItemModel: []
    property int itemIndexToSelect: -1
    property string itemDetailsModel: ""
    property string itemStatisticsModel: ""
    property var buyOffersModel: []
    property var sellOffersModel: []
    property var historicBuyOffersModel: []
    property var historicSellOffersModel: []
    property var ownBuyOffersModel: []
    property var ownSellOffersModel: []
    property QtObject storeCreditBalance: null
    property bool canCreateNewOffer: false
    property string creationFee: ""
    property real maximumOfferCreationAmount: 0
    property int selectedAppearanceTypeID: 0
    property int tradePacketSize: 1

    // "offers", "ownOffers" or "history": which pair of offer lists is shown.
    property string shownOffers: "offers"
    // The kind of the offer the form creates: the controller knows only "buy" and "sell".
    property string offerKind: "sell"
    property int selectedCategoryIdentifier: -1

    readonly property int listRowHeight: QuelmStyle.textFieldHeight
    readonly property int offerAmount: numberIn(amountField.text)
    readonly property int offerPiecePrice: numberIn(priceField.text)
    readonly property bool offerFormComplete: canCreateNewOffer && selectedAppearanceTypeID !== 0
                                              && offerAmount > 0 && offerAmount <= maximumOfferCreationAmount
                                              && offerAmount % Math.max(tradePacketSize, 1) === 0
                                              && offerPiecePrice > 0

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function numberIn(text) {
        var value = parseInt(text, 10)
        return isNaN(value) ? 0 : value
    }

    function selectCategory(categoryIdentifier) {
        selectedCategoryIdentifier = categoryIdentifier
        searchField.text = ""
        if (hasController()) {
            controller.onMarketCategorySelected(categoryIdentifier, false, false, false, false)
        }
    }

    function searchItems() {
        selectedCategoryIdentifier = -1
        if (hasController()) {
            controller.onMarketCategorySelected(String(searchField.text), false, false, false, false)
        }
    }

    function selectItem(appearanceTypeID) {
        if (hasController() && appearanceTypeID !== selectedAppearanceTypeID) {
            controller.onMarketCategoryItemSelected(appearanceTypeID)
        }
    }

    function showOffers(which) {
        shownOffers = which
        if (!hasController()) {
            return
        }
        if (which === "ownOffers") {
            controller.onMarketOwnOffersOpened()
        } else if (which === "history") {
            controller.onMarketHistoryOpened()
        } else {
            controller.onMarketRefreshOffers()
        }
    }

    function requestOfferFormValues() {
        if (hasController()) {
            controller.onMarketFeeRequest(offerAmount, offerPiecePrice)
            controller.onMarketOfferMaximumAmountRequest(offerKind, offerPiecePrice)
        }
    }

    function createOffer() {
        if (hasController() && offerFormComplete) {
            controller.onMarketOfferCreate(offerKind, offerAmount, offerPiecePrice, false)
        }
    }

    function offersOfKind(kind) {
        if (shownOffers === "ownOffers") {
            return kind === "buy" ? ownBuyOffersModel : ownSellOffersModel
        }
        if (shownOffers === "history") {
            return kind === "buy" ? historicBuyOffersModel : historicSellOffersModel
        }
        return kind === "buy" ? buyOffersModel : sellOffersModel
    }

    function closeMarket() {
        if (hasController()) {
            controller.onCloseButtonPressed()
        }
    }

    caption: qsTrId("market_message_caption")
    width: 640
    onCancelPressedFunction: closeMarket
    onOfferKindChanged: requestOfferFormValues()
    onOfferAmountChanged: requestOfferFormValues()
    onOfferPiecePriceChanged: requestOfferFormValues()
    onSelectedAppearanceTypeIDChanged: requestOfferFormValues()
    onItemIndexToSelectChanged: {
        if (itemIndexToSelect >= 0) {
            itemList.positionViewAtIndex(itemIndexToSelect, ListView.Contain)
        }
    }

    Column {
        width: parent.width
        spacing: QuelmStyle.marginRelated

        Row {
            spacing: QuelmStyle.marginRelated

            Column {
                width: 180
                spacing: QuelmStyle.marginRelated

                QuelmSunkenRectangle {
                    width: parent.width
                    height: 8 * market.listRowHeight

                    ListView {
                        id: categoryList
                        objectName: "categoryList"
                        anchors.fill: parent
                        anchors.margins: 1
                        clip: true
                        model: market.categoryModel
                        delegate: Rectangle {
                            objectName: "categoryRow"

                            readonly property int categoryIdentifier: modelData ? modelData.categoryIdentifier : -1

                            width: categoryList.width
                            height: market.listRowHeight
                            color: categoryIdentifier === market.selectedCategoryIdentifier
                                   ? QuelmStyle.tableViewSelectionColor : "transparent"

                            QuelmText {
                                anchors.fill: parent
                                anchors.leftMargin: QuelmStyle.entryPartMargin
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                text: modelData ? modelData.text : ""
                            }

                            MouseArea {
                                anchors.fill: parent
                                onClicked: market.selectCategory(parent.categoryIdentifier)
                            }
                        }
                    }
                }

                QuelmTextField {
                    id: searchField
                    objectName: "searchField"
                    width: parent.width
                    onAccepted: market.searchItems()
                }

                QuelmSunkenRectangle {
                    width: parent.width
                    height: 12 * market.listRowHeight

                    ListView {
                        id: itemList
                        objectName: "categoryItemList"
                        anchors.fill: parent
                        anchors.margins: 1
                        clip: true
                        model: market.categoryItemModel
                        delegate: Rectangle {
                            objectName: "categoryItemRow"

                            readonly property int appearanceTypeID: modelData ? modelData.appearanceTypeID : 0

                            width: itemList.width
                            height: market.listRowHeight
                            color: appearanceTypeID === market.selectedAppearanceTypeID
                                   ? QuelmStyle.tableViewSelectionColor : "transparent"

                            QuelmText {
                                anchors.fill: parent
                                anchors.leftMargin: QuelmStyle.entryPartMargin
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                text: !modelData ? "" : modelData.displayItemCountInDepot
                                                        ? modelData.text + " (" + modelData.prettyItemCountInDepot + ")"
                                                        : modelData.text
                            }

                            MouseArea {
                                anchors.fill: parent
                                onClicked: market.selectItem(parent.appearanceTypeID)
                            }
                        }
                    }
                }
            }

            Column {
                width: market.width - 180 - 2 * QuelmStyle.dialogMarginBorder - QuelmStyle.marginRelated
                spacing: QuelmStyle.marginRelated

                Row {
                    spacing: QuelmStyle.marginRelated

                    QuelmButton {
                        objectName: "offersButton"
                        width: QuelmStyle.buttonWidthWide
                        text: qsTrId("market_offers")
                        checked: market.shownOffers === "offers"
                        onClicked: market.showOffers("offers")
                    }

                    QuelmButton {
                        objectName: "ownOffersButton"
                        width: QuelmStyle.buttonWidthWide
                        text: qsTrId("market_own_offers")
                        checked: market.shownOffers === "ownOffers"
                        onClicked: market.showOffers("ownOffers")
                    }

                    QuelmButton {
                        objectName: "historyButton"
                        width: QuelmStyle.buttonWidthWide
                        text: qsTrId("market_history")
                        checked: market.shownOffers === "history"
                        onClicked: market.showOffers("history")
                    }
                }

                Repeater {
                    model: ["sell", "buy"]

                    Column {
                        id: offerPane

                        property string kind: modelData

                        width: parent.width
                        spacing: 1

                        QuelmText {
                            text: offerPane.kind === "buy" ? qsTrId("market_buy_offers_nocount")
                                                           : qsTrId("market_sell_offers_nocount")
                        }

                        QuelmSunkenRectangle {
                            width: parent.width
                            height: 5 * market.listRowHeight

                            ListView {
                                id: offerList
                                objectName: offerPane.kind + "OffersList"
                                anchors.fill: parent
                                anchors.margins: 1
                                clip: true
                                model: market.offersOfKind(offerPane.kind)
                                delegate: Item {
                                    objectName: "offerRow"
                                    width: offerList.width
                                    height: market.listRowHeight

                                    Row {
                                        anchors.left: parent.left
                                        anchors.right: offerButton.left
                                        anchors.verticalCenter: parent.verticalCenter
                                        anchors.leftMargin: QuelmStyle.entryPartMargin
                                        spacing: QuelmStyle.marginRelated

                                        Repeater {
                                            model: !modelData ? [] : [
                                                market.shownOffers === "offers" ? modelData.bidder : modelData.itemName,
                                                modelData.amountText, modelData.piecePriceText,
                                                modelData.totalPriceText,
                                                market.shownOffers === "history" ? modelData.auctionStatus
                                                                                 : modelData.endsAtTime]

                                            QuelmText {
                                                width: index === 0 ? 110 : 62
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                text: modelData
                                            }
                                        }
                                    }

                                    QuelmButton {
                                        id: offerButton
                                        objectName: market.shownOffers === "ownOffers" ? "cancelOfferButton"
                                                                                       : "acceptOfferButton"
                                        anchors.right: parent.right
                                        height: market.listRowHeight
                                        hide: market.shownOffers === "history"
                                        text: market.shownOffers === "ownOffers" ? qsTrId("cancel")
                                                                                 : qsTrId("market_accept")
                                        enabled: !hide && modelData !== null && (market.shownOffers === "ownOffers"
                                                                                 || modelData.maximumAcceptAmount > 0)
                                        onClicked: {
                                            if (!market.hasController()) {
                                                return
                                            }
                                            if (market.shownOffers === "ownOffers") {
                                                market.controller.onMarketOfferCancel(
                                                    modelData.terminationTimestamp,
                                                    modelData.terminationTimestampUniqueIdentifier)
                                            } else {
                                                market.controller.onMarketOfferAccept(
                                                    modelData.terminationTimestamp,
                                                    modelData.terminationTimestampUniqueIdentifier,
                                                    Math.min(Math.max(market.offerAmount, 1),
                                                             modelData.maximumAcceptAmount))
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                QuelmText {
                    objectName: "itemDetails"
                    width: parent.width
                    height: 4 * market.listRowHeight
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    clip: true
                    text: market.itemDetailsModel
                }

                QuelmText {
                    objectName: "itemStatistics"
                    width: parent.width
                    height: 3 * market.listRowHeight
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    clip: true
                    text: market.itemStatisticsModel
                }
            }
        }

        QuelmHorizontalSeparator {
            width: parent.width
        }

        Row {
            spacing: QuelmStyle.marginRelated

            QuelmButton {
                objectName: "sellKindButton"
                text: qsTrId("market_sell")
                checked: market.offerKind === "sell"
                onClicked: market.offerKind = "sell"
            }

            QuelmButton {
                objectName: "buyKindButton"
                text: qsTrId("market_buy")
                checked: market.offerKind === "buy"
                onClicked: market.offerKind = "buy"
            }

            QuelmText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("market_amount")
            }

            QuelmTextField {
                id: amountField
                objectName: "amountField"
                width: 70
                anchors.verticalCenter: parent.verticalCenter
                validator: IntValidator { bottom: 0 }
            }

            QuelmText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("market_piece_price")
            }

            QuelmTextField {
                id: priceField
                objectName: "piecePriceField"
                width: 90
                anchors.verticalCenter: parent.verticalCenter
                validator: IntValidator { bottom: 0 }
            }

            QuelmText {
                objectName: "offerFormLimits"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: qsTrId("market_fee").arg(market.creationFee)
                      + "  " + qsTrId("market_maximum_amount").arg(market.maximumOfferCreationAmount)
            }

            QuelmButton {
                objectName: "createOfferButton"
                width: QuelmStyle.buttonWidthBroad
                text: qsTrId("market_create_offer")
                enabled: market.offerFormComplete
                onClicked: market.createOffer()
            }
        }

        QuelmHorizontalSeparator {
            width: parent.width
        }

        Item {
            width: parent.width
            height: QuelmStyle.buttonHeightDefault

            QuelmText {
                objectName: "balances"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: qsTrId("market_gold_balance").arg(market.hasController() ? market.controller.totalBalance : "-")
                      + "  " + qsTrId("market_coin_balance").arg(market.storeCreditBalance !== null
                                                                  ? market.storeCreditBalance.totalBalanceString : "-")
            }

            Row {
                anchors.right: parent.right
                spacing: QuelmStyle.marginRelated

                QuelmButton {
                    objectName: "getCoinsButton"
                    width: QuelmStyle.buttonWidthBroad
                    text: qsTrId("market_get_coins")
                    onClicked: {
                        if (market.hasController()) {
                            market.controller.onGetCoinsButtonClicked()
                        }
                    }
                }

                QuelmButton {
                    objectName: "refreshButton"
                    width: QuelmStyle.buttonWidthBroad
                    text: qsTrId("market_refresh")
                    onClicked: {
                        if (market.hasController()) {
                            market.controller.onMarketRefreshOffers()
                        }
                    }
                }

                QuelmButton {
                    objectName: "closeButton"
                    text: qsTrId("market_close")
                    onClicked: market.closeMarket()
                }
            }
        }
    }
}
