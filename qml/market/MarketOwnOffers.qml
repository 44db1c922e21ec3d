import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtQuick.Controls 1.4
import "qrc:/qmlcomponents"

ColumnLayout {
    id: ownOffersView

    property var controller: null
    property var buyOffersModel: null
    property var sellOffersModel: null

    function countOf(offers) {
        return offers === null || offers === undefined ? 0 : offers.length
    }

    // Cancels the offer of the table's current row; a row outside the list names no offer.
    function cancelCurrentOffer(table) {
        if (controller === null || controller === undefined || table === null || table.selection.count === 0) {
            return
        }
        var offers = table.model
        if (offers === null || offers === undefined || table.currentRow < 0 || table.currentRow >= offers.length) {
            return
        }
        var offer = offers.row(table.currentRow)
        controller.onMarketOfferCancel(offer.terminationTimestamp, offer.terminationTimestampUniqueIdentifier)
    }

    spacing: QuelmStyle.marginUnrelated

    Component {
        id: offersTable

        QuelmTableView {
            id: ownOffersTable

            // A changed list ends the selection made in the old one: no cancel of the offer now in its row.
            Connections {
                target: ownOffersTable.model
                ignoreUnknownSignals: true
                function onOffersChanged() {
                    ownOffersTable.selection.clear()
                    ownOffersTable.currentRow = -1
                }
            }

            headerVisible: true
            alternatingRowColors: true
            horizontalScrollBarPolicy: Qt.ScrollBarAsNeeded
            verticalScrollBarPolicy: Qt.ScrollBarAlwaysOn

            TableViewColumn {
                role: "itemName"
                title: qsTrId("market_item_name_header")
                width: 200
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
        }
    }

    RowLayout {
        QuelmText {
            objectName: "sellOffersHeading"
            styleType: "Dialog"
            text: qsTrId("market_sell_offers").arg(ownOffersView.countOf(ownOffersView.sellOffersModel))
            Layout.fillWidth: true
        }

        QuelmButton {
            id: cancelSellOffer
            objectName: "cancelSellOffer"
            text: qsTrId("cancel")
            enabled: false
            onClicked: ownOffersView.cancelCurrentOffer(sellOffersTable.item)
        }
    }

    Loader {
        id: sellOffersTable
        objectName: "sellOffersTable"
        sourceComponent: offersTable
        Layout.fillHeight: true
        Layout.fillWidth: true
        onLoaded: {
            item.model = Qt.binding(function() { return ownOffersView.sellOffersModel })
            cancelSellOffer.enabled = Qt.binding(function() { return item.selection.count > 0 })
        }
    }

    RowLayout {
        QuelmText {
            objectName: "buyOffersHeading"
            styleType: "Dialog"
            text: qsTrId("market_buy_offers").arg(ownOffersView.countOf(ownOffersView.buyOffersModel))
            Layout.fillWidth: true
        }

        QuelmButton {
            id: cancelBuyOffer
            objectName: "cancelBuyOffer"
            text: qsTrId("cancel")
            enabled: false
            onClicked: ownOffersView.cancelCurrentOffer(buyOffersTable.item)
        }
    }

    Loader {
        id: buyOffersTable
        objectName: "buyOffersTable"
        sourceComponent: offersTable
        Layout.fillHeight: true
        Layout.fillWidth: true
        onLoaded: {
            item.model = Qt.binding(function() { return ownOffersView.buyOffersModel })
            cancelBuyOffer.enabled = Qt.binding(function() { return item.selection.count > 0 })
        }
    }
}
