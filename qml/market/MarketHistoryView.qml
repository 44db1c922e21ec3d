import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtQuick.Controls 1.4
import "qrc:/qmlcomponents"

ColumnLayout {
    id: historyView

    property var buyOffersModel: null
    property var sellOffersModel: null

    function countOf(offers) {
        return offers === null || offers === undefined ? 0 : offers.length
    }

    spacing: QuelmStyle.marginUnrelated

    Component {
        id: offersTable

        QuelmTableView {
            headerVisible: true
            alternatingRowColors: true
            horizontalScrollBarPolicy: Qt.ScrollBarAsNeeded
            verticalScrollBarPolicy: Qt.ScrollBarAlwaysOn

            TableViewColumn {
                role: "itemName"
                title: qsTrId("market_item_name_header")
                width: 180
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
                title: qsTrId("market_ended_at_header")
                width: 150
                movable: false
            }
            TableViewColumn {
                role: "auctionStatus"
                title: qsTrId("market_status_header")
                // Room for the longest status, "cancelled".
                width: 85
                movable: false
            }
        }
    }

    QuelmText {
        objectName: "sellOffersHeading"
        styleType: "Dialog"
        text: qsTrId("market_sell_offers").arg(historyView.countOf(historyView.sellOffersModel))
        verticalAlignment: Text.AlignVCenter
        Layout.preferredHeight: QuelmStyle.buttonHeightDefault
    }

    Loader {
        objectName: "sellOffersTable"
        sourceComponent: offersTable
        Layout.fillHeight: true
        Layout.fillWidth: true
        onLoaded: item.model = Qt.binding(function() { return historyView.sellOffersModel })
    }

    QuelmText {
        objectName: "buyOffersHeading"
        styleType: "Dialog"
        text: qsTrId("market_buy_offers").arg(historyView.countOf(historyView.buyOffersModel))
        verticalAlignment: Text.AlignVCenter
        Layout.preferredHeight: QuelmStyle.buttonHeightDefault
    }

    Loader {
        objectName: "buyOffersTable"
        sourceComponent: offersTable
        Layout.fillHeight: true
        Layout.fillWidth: true
        onLoaded: item.model = Qt.binding(function() { return historyView.buyOffersModel })
    }
}
