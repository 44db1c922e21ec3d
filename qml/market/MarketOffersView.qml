import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtQuick.Controls 1.4
import "qrc:/qmlcomponents"

ColumnLayout {
    id: offersView

    property var controller: null
    property var buyOffersModel: null
    property var sellOffersModel: null
    property int maximumOfferCreationAmount: 0
    property string creationFee: "0"
    property var canCreateNewOffer: false
    property int tradePacketSize: 1
    property int selectedAppearanceTypeID: 0
    property int selectedSellOfferIndex: -1
    property int selectedBuyOfferIndex: -1
    // A packet size below 1 would make every amount step and rounding divide by zero: the amount
    // sliders then stay disabled at 0.
    readonly property bool hasTradePacketSize: tradePacketSize > 0
    readonly property bool canChooseCreationAmount: hasTradePacketSize
                                                    && wholePackets(maximumOfferCreationAmount) > 0

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function offerTypeText() {
        return sellOfferButton.checked ? "sell" : "buy"
    }

    function piecePrice() {
        return parseInt(piecePriceText.text)
    }

    // The largest multiple of the packet size not above the amount, 0 without a packet size.
    function wholePackets(amount) {
        return hasTradePacketSize ? amount - amount % tradePacketSize : 0
    }

    function requestUpdateForMaximumOfferCreationAmount() {
        if (hasController()) {
            controller.onMarketOfferMaximumAmountRequest(offerTypeText(), piecePrice())
        }
    }

    function requestUpdateForCreationFee() {
        if (hasController()) {
            controller.onMarketFeeRequest(createAmountSlider.value, piecePrice())
        }
    }

    // A new list, or a change to the rows of the one shown, ends the selection made in the old one.
    function sellOffersChanged() {
        selectedSellOfferIndex = -1
        requestUpdateForMaximumOfferCreationAmount()
        requestUpdateForCreationFee()
    }
    function buyOffersChanged() {
        selectedBuyOfferIndex = -1
        requestUpdateForMaximumOfferCreationAmount()
        requestUpdateForCreationFee()
    }

    spacing: QuelmStyle.marginRelated

    onSellOffersModelChanged: sellOffersChanged()
    onBuyOffersModelChanged: buyOffersChanged()
    // The models stay while their rows change.
    Connections {
        target: offersView.sellOffersModel
        ignoreUnknownSignals: true
        function onOffersChanged() { offersView.sellOffersChanged() }
    }
    Connections {
        target: offersView.buyOffersModel
        ignoreUnknownSignals: true
        function onOffersChanged() { offersView.buyOffersChanged() }
    }
    onSelectedAppearanceTypeIDChanged: {
        createAmountSlider.value = selectedAppearanceTypeID === 0 ? 0 : createAmountSlider.minimumValue
        requestUpdateForMaximumOfferCreationAmount()
    }

    Component {
        id: offerTableView

        QuelmTableView {
            id: tableView

            property var itemSelectedFunction: null

            Connections {
                target: tableView.model
                ignoreUnknownSignals: true
                function onOffersChanged() { tableView.selection.clear() }
            }

            headerVisible: true
            alternatingRowColors: true
            horizontalScrollBarPolicy: Qt.ScrollBarAsNeeded
            verticalScrollBarPolicy: Qt.ScrollBarAlwaysOn

            itemDelegate: Item {
                anchors.fill: parent

                readonly property bool hasOffer: modelData !== null && modelData !== undefined

                QuelmText {
                    styleType: "Dialog"
                    text: styleData.value === undefined || styleData.value === null ? "" : styleData.value
                    textFormat: Text.PlainText
                    anchors.fill: parent
                    anchors.leftMargin: 2
                    anchors.rightMargin: QuelmStyle.marginRelated
                    verticalAlignment: Text.AlignVCenter
                    elide: styleData.elideMode
                    horizontalAlignment: styleData.textAlignment
                    color: parent.hasOffer && modelData.isDubious
                           ? (styleData.selected ? QuelmStyle.marketDubiousOfferSelectedColor
                                                 : QuelmStyle.marketDubiousOfferColor)
                           : styleData.selected ? QuelmStyle.textFieldSelectionTextColor
                           : parent.hasOffer && modelData.maximumAcceptAmount > 0 ? QuelmStyle.textFieldTextColor
                           : QuelmStyle.textColors["Dimmed"]
                    font: parent.hasOffer && !modelData.isDubious && modelData.maximumAcceptAmount <= 0
                          ? QuelmStyle.defaultTextFontItalic : QuelmStyle.defaultTextFont
                }

                QuelmVerticalSeparator {
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    visible: styleData.column < tableView.columnCount - 1
                }
            }

            TableViewColumn {
                role: "bidder"
                title: qsTrId("market_bidder_name_header")
                width: 130
                movable: false
            }
            TableViewColumn {
                role: "amountText"
                title: qsTrId("market_amount_header")
                width: 60
                movable: false
                horizontalAlignment: Text.AlignRight
            }
            TableViewColumn {
                role: "piecePriceText"
                title: qsTrId("market_piece_price_header")
                width: 85
                movable: false
                horizontalAlignment: Text.AlignRight
            }
            TableViewColumn {
                role: "totalPriceText"
                title: qsTrId("market_total_price_header")
                width: 85
                movable: false
                horizontalAlignment: Text.AlignRight
            }
            TableViewColumn {
                role: "endsAtTime"
                title: qsTrId("market_ends_at_header")
                width: 150
                movable: false
            }

            Connections {
                target: tableView.selection
                function onSelectionChanged() {
                    if (tableView.itemSelectedFunction === null || tableView.itemSelectedFunction === undefined) {
                        return
                    }
                    tableView.selection.forEach(function(rowIndex) {
                        tableView.itemSelectedFunction(rowIndex)
                    })
                    if (tableView.selection.count === 0) {
                        tableView.itemSelectedFunction(-1)
                    }
                }
            }
        }
    }

    Component {
        id: offerAcceptViewComponent

        GridLayout {
            id: offerAcceptViewRoot

            property string headerText: ""
            property var model: null
            property int modelIndex: -1
            readonly property bool validSelection: model !== null && model !== undefined && modelIndex >= 0
                                                   && modelIndex < model.length
            // At least one packet of the selected offer can be taken; otherwise slider and button
            // stay disabled at 0 instead of holding a minimum above the maximum.
            readonly property int acceptableAmount: validSelection
                                                    ? offersView.wholePackets(model.row(modelIndex).maximumAcceptAmount)
                                                    : 0
            readonly property bool canAccept: offersView.hasTradePacketSize && acceptableAmount > 0

            // Checked on each call: a handler of a new model may run before the bindings follow.
            function selectedOffer() {
                var valid = model !== null && model !== undefined && modelIndex >= 0 && modelIndex < model.length
                return valid ? model.row(modelIndex) : null
            }

            function updateTotalValue() {
                var offer = selectedOffer()
                if (amountSlider.value > 0 && offer !== null && offer !== undefined) {
                    totalValueText.totalValue = offer.formatTotalValue(amountSlider.value)
                } else {
                    totalValueText.totalValue = "0"
                }
            }

            columns: 4
            rowSpacing: -2
            columnSpacing: QuelmStyle.marginUnrelated

            onModelIndexChanged: {
                amountSlider.value = 0
                updateTotalValue()
            }
            onModelChanged: {
                amountSlider.value = 0
                updateTotalValue()
            }

            QuelmText {
                styleType: "Dialog"
                text: offerAcceptViewRoot.headerText
                Layout.fillWidth: true
            }

            QuelmText {
                objectName: "acceptAmountText"
                styleType: "Dialog"
                text: qsTrId("market_create_amount").arg(amountSlider.value)
                horizontalAlignment: Text.AlignRight
            }

            QuelmSlider {
                id: amountSlider
                objectName: "acceptAmountSlider"

                property bool validSelection: offerAcceptViewRoot.validSelection

                enabled: offerAcceptViewRoot.canAccept
                Layout.preferredWidth: 150
                value: 0
                minimumValue: offerAcceptViewRoot.canAccept ? offersView.tradePacketSize : 0
                maximumValue: offerAcceptViewRoot.canAccept ? offerAcceptViewRoot.acceptableAmount : 0
                stepSize: offersView.hasTradePacketSize ? offersView.tradePacketSize : 1
                onValueChanged: offerAcceptViewRoot.updateTotalValue()
                onMinimumValueChanged: {
                    value = minimumValue
                    offerAcceptViewRoot.updateTotalValue()
                }
            }

            QuelmButton {
                objectName: "acceptButton"
                text: qsTrId("accept")
                enabled: offerAcceptViewRoot.canAccept && amountSlider.value > 0
                onClicked: {
                    var offer = offerAcceptViewRoot.selectedOffer()
                    if (!offersView.hasController() || amountSlider.value <= 0 || offer === null || offer === undefined) {
                        return
                    }
                    offersView.controller.onMarketOfferAccept(offer.terminationTimestamp,
                                                              offer.terminationTimestampUniqueIdentifier,
                                                              amountSlider.value)
                }
            }

            QuelmText {
                id: totalValueText
                objectName: "totalValueText"

                property string totalValue: "0"

                styleType: "Dialog"
                text: qsTrId("market_total_offer_value").arg(totalValue)
                horizontalAlignment: Text.AlignRight
                Layout.fillWidth: true
                Layout.columnSpan: 2
            }

            QuelmText {
                styleType: "Dialog"
                text: qsTrId("market_total_offer_gold")
            }
        }
    }

    Loader {
        id: sellAcceptLoader
        objectName: "sellAcceptLoader"
        sourceComponent: offerAcceptViewComponent
        Layout.fillWidth: true
        onLoaded: {
            item.headerText = qsTrId("market_sell_offers_nocount")
            item.model = Qt.binding(function() { return offersView.sellOffersModel })
            item.modelIndex = Qt.binding(function() { return offersView.selectedSellOfferIndex })
        }
    }

    Loader {
        id: sellOfferLoader
        objectName: "sellOfferLoader"
        sourceComponent: offerTableView
        Layout.preferredHeight: 110
        Layout.fillWidth: true
        onLoaded: {
            item.model = Qt.binding(function() { return offersView.sellOffersModel })
            item.itemSelectedFunction = function(index) { offersView.selectedSellOfferIndex = index }
        }
    }

    Loader {
        id: buyAcceptLoader
        objectName: "buyAcceptLoader"
        sourceComponent: offerAcceptViewComponent
        Layout.fillWidth: true
        onLoaded: {
            item.headerText = qsTrId("market_buy_offers_nocount")
            item.model = Qt.binding(function() { return offersView.buyOffersModel })
            item.modelIndex = Qt.binding(function() { return offersView.selectedBuyOfferIndex })
        }
    }

    Loader {
        id: buyOfferLoader
        objectName: "buyOfferLoader"
        sourceComponent: offerTableView
        Layout.preferredHeight: sellOfferLoader.Layout.preferredHeight - 1
        Layout.fillWidth: true
        onLoaded: {
            item.model = Qt.binding(function() { return offersView.buyOffersModel })
            item.itemSelectedFunction = function(index) { offersView.selectedBuyOfferIndex = index }
        }
    }

    RowLayout {
        spacing: QuelmStyle.marginRelated

        QuelmText {
            styleType: "Dialog"
            text: qsTrId("market_create_offer")
        }

        QuelmButton {
            id: anonymousButton
            objectName: "anonymousButton"
            checkable: true
            text: qsTrId("market_anonymous_offer")
            tooltipText: qsTrId("market_anonymous_offer_tooltip")
            Layout.preferredWidth: 60
        }

        QuelmText {
            objectName: "createAmountText"
            styleType: "Dialog"
            text: QuelmStyle.numberWithThousandsSeparators.arg(createAmountSlider.value)
            horizontalAlignment: Text.AlignRight
            Layout.fillWidth: true
        }

        QuelmSlider {
            id: createAmountSlider
            objectName: "createAmountSlider"
            enabled: offersView.canChooseCreationAmount
            Layout.preferredWidth: 150
            value: 0
            minimumValue: offersView.canChooseCreationAmount ? offersView.tradePacketSize : 0
            maximumValue: offersView.canChooseCreationAmount
                          ? offersView.wholePackets(offersView.maximumOfferCreationAmount) : 0
            stepSize: offersView.hasTradePacketSize ? offersView.tradePacketSize : 1
            onValueChanged: offersView.requestUpdateForCreationFee()
        }

        QuelmButton {
            objectName: "createOfferButton"
            text: qsTrId("market_create_offer_button")
            enabled: createAmountSlider.value > 0 && offersView.piecePrice() > 0 && offersView.canCreateNewOffer
            onClicked: {
                if (offersView.hasController()) {
                    offersView.controller.onMarketOfferCreate(offersView.offerTypeText(), createAmountSlider.value,
                                                              offersView.piecePrice(), anonymousButton.checked)
                }
            }
        }
    }

    RowLayout {
        spacing: QuelmStyle.marginUnrelated

        ExclusiveGroup {
            id: sellBuyGroup
            onCurrentChanged: {
                piecePriceText.text = ""
                createAmountSlider.value = 0
                offersView.requestUpdateForMaximumOfferCreationAmount()
            }
        }

        QuelmButton {
            id: sellOfferButton
            objectName: "sellOfferButton"
            checked: true
            checkable: true
            exclusiveGroup: sellBuyGroup
            text: qsTrId("market_sell_button")
            tooltipText: qsTrId("market_sell_button_tooltip")
            Layout.preferredWidth: 34
        }

        QuelmButton {
            id: buyOfferButton
            objectName: "buyOfferButton"
            checkable: true
            exclusiveGroup: sellBuyGroup
            text: qsTrId("market_buy_button")
            tooltipText: qsTrId("market_buy_button_tooltip")
            Layout.preferredWidth: 34
        }

        QuelmText {
            styleType: "Dialog"
            text: qsTrId("market_piece_price")
        }

        QuelmTextField {
            id: piecePriceText
            objectName: "piecePriceText"
            maximumLength: 9
            validator: RegExpValidator { regExp: /[0-9]{0,9}/ }
            Layout.preferredWidth: 80
            KeyNavigation.tab: piecePriceText
            enabled: sellBuyGroup.current !== null && sellBuyGroup.current !== undefined
            onEnabledChanged: {
                if (!enabled) {
                    text = ""
                }
            }
            onTextChanged: {
                offersView.requestUpdateForMaximumOfferCreationAmount()
                offersView.requestUpdateForCreationFee()
            }
        }

        QuelmText {
            id: feeText
            objectName: "feeText"
            styleType: "Dialog"
            text: qsTrId("market_fee").arg(offersView.creationFee)
        }
    }
}
