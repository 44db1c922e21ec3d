import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: marketDialog

    property var controller: null
    property alias categoryModel: marketCategories.categoryModel
    property alias categoryItemModel: marketCategories.categoryItemModel
    property alias itemIndexToSelect: marketCategories.itemViewIndexToSelect
    property alias itemDetailsModel: marketDetails.itemDetailsModel
    property alias itemStatisticsModel: marketDetails.itemStatisticsModel
    property alias buyOffersModel: marketOffers.buyOffersModel
    property alias sellOffersModel: marketOffers.sellOffersModel
    property alias historicBuyOffersModel: historyView.buyOffersModel
    property alias historicSellOffersModel: historyView.sellOffersModel
    property alias ownBuyOffersModel: ownOffersView.buyOffersModel
    property alias ownSellOffersModel: ownOffersView.sellOffersModel
    property alias maximumOfferCreationAmount: marketOffers.maximumOfferCreationAmount
    property alias creationFee: marketOffers.creationFee
    property alias canCreateNewOffer: marketOffers.canCreateNewOffer
    property alias tradePacketSize: marketOffers.tradePacketSize
    property var storeCreditBalance: null
    property int selectedAppearanceTypeID: 0

    function hasController() {
        return controller !== null && controller !== undefined
    }

    // Escape and the close button first go back to the offers; only there they leave the market.
    function cancelButtonAction() {
        if (state !== "OFFERS") {
            state = "OFFERS"
        } else if (hasController()) {
            controller.onCloseButtonPressed()
        }
    }

    width: 750
    caption: qsTrId("market")
    onCancelPressedFunction: cancelButtonAction
    initialFocusItem: marketCategories
    state: "OFFERS"

    onControllerChanged: {
        marketCategories.controller = controller
        marketOffers.controller = controller
        ownOffersView.controller = controller
    }

    ColumnLayout {
        height: 410
        spacing: QuelmStyle.marginUnrelated
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        RowLayout {
            id: categoryAndOfferView
            objectName: "categoryAndOfferView"
            spacing: QuelmStyle.marginUnrelated
            Layout.fillHeight: true
            Layout.fillWidth: true

            // The own offers and the history take this view's place: while it is away the dialog
            // holds the keys, so that letters search nothing unseen, and the search has them again
            // when it comes back. A dialog shown over the market hides it all and keeps the keys.
            onVisibleChanged: {
                if (!marketDialog.visible) {
                    return
                }
                if (visible) {
                    marketCategories.forceActiveFocus()
                } else {
                    marketDialog.forceActiveFocus()
                }
            }

            MarketCategorySelection {
                id: marketCategories
                objectName: "marketCategories"
                Layout.maximumWidth: 160
                storeCreditBalance: marketDialog.storeCreditBalance
                bankGoldBalance: marketDialog.hasController() ? marketDialog.controller.bankBalance
                                                              : qsTrId("dummy_unknown")
                cashGoldBalance: marketDialog.hasController() ? marketDialog.controller.inventoryBalance
                                                              : qsTrId("dummy_unknown")
                totalGoldBalance: marketDialog.hasController() ? marketDialog.controller.totalBalance
                                                               : qsTrId("dummy_unknown")
            }

            MarketOffersView {
                id: marketOffers
                objectName: "marketOffers"
                selectedAppearanceTypeID: marketDialog.selectedAppearanceTypeID
                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
            }

            MarketDetailsView {
                id: marketDetails
                objectName: "marketDetails"
                visible: false
            }
        }

        MarketHistoryView {
            id: historyView
            objectName: "historyView"
            visible: false
            Layout.fillHeight: true
            Layout.fillWidth: true
        }

        MarketOwnOffers {
            id: ownOffersView
            objectName: "ownOffersView"
            visible: false
            Layout.fillHeight: true
            Layout.fillWidth: true
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.fillWidth: true

            QuelmButton {
                objectName: "getCoinsButton"
                text: qsTrId("store_get_coins")
                color: "green"
                Layout.preferredWidth: QuelmStyle.buttonWidthBroad
                visible: marketDialog.state === "OFFERS" || marketDialog.state === "DETAILS"
                onClicked: {
                    if (marketDialog.hasController()) {
                        marketDialog.controller.onGetCoinsButtonClicked()
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            Item {
                id: categoryAndOfferViewButtonGroup

                property int buttonWidth: 75
            }

            QuelmButton {
                objectName: "offersButton"
                text: qsTrId("market_offers_button")
                visible: categoryAndOfferViewButtonGroup.visible
                Layout.preferredWidth: categoryAndOfferViewButtonGroup.buttonWidth
                onClicked: marketDialog.state = "OFFERS"
            }

            QuelmButton {
                objectName: "detailsButton"
                text: qsTrId("market_details_button")
                visible: categoryAndOfferViewButtonGroup.visible
                Layout.preferredWidth: categoryAndOfferViewButtonGroup.buttonWidth
                onClicked: marketDialog.state = "DETAILS"
            }

            QuelmButton {
                objectName: "myOffersButton"
                text: qsTrId("market_my_offers")
                visible: categoryAndOfferViewButtonGroup.visible
                Layout.preferredWidth: categoryAndOfferViewButtonGroup.buttonWidth
                onClicked: marketDialog.state = "MYOFFERS"
            }

            Item {
                id: myOfferAndHistoryButtonGroup
                visible: false
            }

            QuelmButton {
                objectName: "currentOffersButton"
                text: qsTrId("market_current_offers_button")
                visible: myOfferAndHistoryButtonGroup.visible
                Layout.preferredWidth: categoryAndOfferViewButtonGroup.buttonWidth
                onClicked: marketDialog.state = "MYOFFERS"
            }

            QuelmButton {
                objectName: "offerHistoryButton"
                text: qsTrId("market_offer_history")
                visible: myOfferAndHistoryButtonGroup.visible
                Layout.preferredWidth: categoryAndOfferViewButtonGroup.buttonWidth
                onClicked: marketDialog.state = "OFFERHISTORY"
            }

            QuelmButton {
                id: closeButton
                objectName: "closeButton"
                text: qsTrId("close")
                Layout.preferredWidth: categoryAndOfferViewButtonGroup.buttonWidth
                onClicked: marketDialog.cancelButtonAction()
            }
        }
    }

    states: [
        State {
            name: "OFFERS"
            StateChangeScript {
                script: {
                    if (marketDialog.hasController()) {
                        marketDialog.controller.onMarketRefreshOffers()
                    }
                }
            }
        },
        State {
            name: "DETAILS"
            PropertyChanges { target: marketOffers; visible: false }
            PropertyChanges { target: marketDetails; visible: true }
            PropertyChanges { target: closeButton; text: qsTrId("market") }
        },
        State {
            name: "MYOFFERS"
            PropertyChanges { target: marketDialog; caption: qsTrId("market_my_offers") }
            PropertyChanges { target: categoryAndOfferView; visible: false }
            PropertyChanges { target: ownOffersView; visible: true }
            PropertyChanges { target: categoryAndOfferViewButtonGroup; visible: false }
            PropertyChanges { target: myOfferAndHistoryButtonGroup; visible: true }
            PropertyChanges { target: closeButton; text: qsTrId("market") }
            StateChangeScript {
                script: {
                    if (marketDialog.hasController()) {
                        marketDialog.controller.onMarketOwnOffersOpened()
                    }
                }
            }
        },
        State {
            name: "OFFERHISTORY"
            PropertyChanges { target: marketDialog; caption: qsTrId("market_offer_history") }
            PropertyChanges { target: categoryAndOfferView; visible: false }
            PropertyChanges { target: historyView; visible: true }
            PropertyChanges { target: categoryAndOfferViewButtonGroup; visible: false }
            PropertyChanges { target: myOfferAndHistoryButtonGroup; visible: true }
            PropertyChanges { target: closeButton; text: qsTrId("market") }
            StateChangeScript {
                script: {
                    if (marketDialog.hasController()) {
                        marketDialog.controller.onMarketHistoryOpened()
                    }
                }
            }
        }
    ]
}
