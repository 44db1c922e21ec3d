import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    id: playerTradeWidget
    minimisableToMakeRoom: false

    property int containerSlotOuterSize: 37
    property bool tradeActive: hasController() && widgetController.counterOffer.length > 0

    caption: qsTrId("player_trade_caption")
    picSource: "/images/skin/classic/icon-trade.png"
    minHeight: 100
    initialHeight: 100

    Component {
        id: offeredObjectDelegate

        Item {
            width: playerTradeWidget.containerSlotOuterSize
            height: playerTradeWidget.containerSlotOuterSize

            property bool counterOffer: GridView.view.objectName === "tradePartnerItemsGrid"

            ContainerSlot {
                x: 2
                y: 2
                slotID: modelData.slotID
                slotAppearanceInstanceSpriteInfo: modelData.displaySprite
                slotText: modelData.objectCount > 1 ? modelData.objectCount : ""
                onClicked: {
                    if (!playerTradeWidget.hasController()) {
                        return
                    }
                    var controller = playerTradeWidget.widgetController
                    if (MouseButton === Qt.LeftButton) {
                        if (parent.counterOffer) {
                            controller.lookCounterOfferTradeSide(SlotID)
                        } else {
                            controller.lookOwnTradeSide(SlotID)
                        }
                    } else if (MouseButton === Qt.RightButton) {
                        if (parent.counterOffer) {
                            controller.showContextMenuCounterOfferTradeSide(SlotID)
                        } else {
                            controller.showContextMenuOwnTradeSide(SlotID)
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: mainLayout
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: QuelmStyle.playerTradeBorderMargin
            spacing: verticalSeparator.width + 2 * verticalSeparator.anchors.leftMargin

            QuelmText {
                id: ownName
                objectName: "ownName"
                text: playerTradeWidget.hasController() ? playerTradeWidget.widgetController.ownName : ""
                textFormat: Text.PlainText
                font: QuelmStyle.playerTradeSmallFont
                styleType: "Dialog"
                elide: Text.ElideRight
                Layout.preferredWidth: ownTradeItemsGrid.width - QuelmStyle.playerTradeBorderMargin
            }
            QuelmText {
                id: tradePartnerName
                objectName: "tradePartnerName"
                text: playerTradeWidget.hasController() ? playerTradeWidget.widgetController.tradePartnerName : ""
                textFormat: Text.PlainText
                font: QuelmStyle.playerTradeSmallFont
                styleType: "Dialog"
                elide: Text.ElideRight
                Layout.preferredWidth: tradePartnerItemsGrid.width
            }
            Item {
                Layout.fillWidth: true
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        QuelmScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flickable {
                id: tradableGoodsOuterParent
                objectName: "tradableGoodsOuterParent"
                anchors.fill: parent
                interactive: false
                contentHeight: Math.max(ownTradeItemsGrid.height, tradePartnerItemsGrid.height)

                onContentHeightChanged: {
                    playerTradeWidget.maxContentHeight = (mainLayout.height - tradableGoodsOuterParent.height)
                            + Math.max(playerTradeWidget.containerSlotOuterSize, tradableGoodsOuterParent.contentHeight)
                }

                GridView {
                    id: ownTradeItemsGrid
                    objectName: "ownTradeItemsGrid"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    width: 2 * playerTradeWidget.containerSlotOuterSize
                    height: Math.ceil(count / 2) * playerTradeWidget.containerSlotOuterSize
                    cellWidth: playerTradeWidget.containerSlotOuterSize
                    cellHeight: playerTradeWidget.containerSlotOuterSize
                    clip: true
                    interactive: false
                    model: playerTradeWidget.hasController() ? playerTradeWidget.widgetController.ownOffer : null
                    delegate: offeredObjectDelegate
                }

                QuelmVerticalSeparator {
                    id: verticalSeparator
                    width: 2
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.left: ownTradeItemsGrid.right
                    anchors.leftMargin: 2
                }

                GridView {
                    id: tradePartnerItemsGrid
                    objectName: "tradePartnerItemsGrid"
                    anchors.left: verticalSeparator.right
                    anchors.leftMargin: 2
                    anchors.top: parent.top
                    width: 2 * playerTradeWidget.containerSlotOuterSize
                    height: Math.ceil(count / 2) * playerTradeWidget.containerSlotOuterSize
                    cellWidth: playerTradeWidget.containerSlotOuterSize
                    cellHeight: playerTradeWidget.containerSlotOuterSize
                    clip: true
                    interactive: false
                    model: playerTradeWidget.hasController() ? playerTradeWidget.widgetController.counterOffer : null
                    delegate: offeredObjectDelegate
                }
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginRelated
            Layout.margins: QuelmStyle.playerTradeBorderMargin
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
                visible: acceptButton.visible
            }
            QuelmButton {
                id: acceptButton
                objectName: "acceptButton"
                text: qsTrId("player_trade_accept")
                tooltipText: qsTrId("player_trade_accept_tooltip")
                visible: playerTradeWidget.tradeActive
                onClicked: {
                    if (playerTradeWidget.hasController()) {
                        playerTradeWidget.widgetController.acceptTrade()
                    }
                    visible = false
                    statusText.text = qsTrId("player_trade_wait_for_partner")
                }
            }
            QuelmText {
                id: statusText
                objectName: "statusText"
                text: qsTrId("player_trade_wait_for_offer")
                font: QuelmStyle.playerTradeSmallFont
                styleType: "Dialog"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                visible: !acceptButton.visible
            }
            QuelmButton {
                id: rejectButton
                objectName: "rejectButton"
                text: playerTradeWidget.tradeActive ? qsTrId("player_trade_reject") : qsTrId("cancel")
                tooltipText: playerTradeWidget.tradeActive ? qsTrId("player_trade_reject_tooltip")
                                                           : qsTrId("player_trade_cancel_tooltip")
                onClicked: {
                    if (playerTradeWidget.hasController()) {
                        playerTradeWidget.widgetController.rejectTrade()
                    }
                }
            }
        }
    }

    Lenshelp {
        anchors.fill: parent
        caption: qsTrId("player_trade_lenshelp_caption")
        content: qsTrId("player_trade_lenshelp")
        triggerRect: mapFromItem(playerTradeWidget.widgetRoot, 0, 0, playerTradeWidget.widgetRoot.width,
                                 playerTradeWidget.widgetRoot.height)
    }
}
