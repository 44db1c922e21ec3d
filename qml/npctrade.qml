import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    minimisableToMakeRoom: false
    property var traderListModel: hasController() ? widgetController.traderInventory : null
    property int traderListIndex: hasController() ? widgetController.selectedGoodIndex : -1
    property int preselectedAmount: hasController() ? widgetController.amountPreselected : 1
    property bool selectionUpdateTriggeredFromController: false
    property string selectedGoodName: ""

    function newTradeItemSelected(ModelItem, ModelIndex) {
        if (ModelItem !== null && ModelItem !== undefined) {
            selectedItem.slotAppearanceInstanceSpriteInfo = Qt.binding(function() { return ModelItem.displaySprite })
            amountSlider.value = buyButton.checked ? Math.min(preselectedAmount, ModelItem.maximumTradeAmount)
                                                   : ModelItem.maximumTradeAmount
            amountSlider.minimumValue = Math.min(1, ModelItem.maximumTradeAmount)
            amountSlider.maximumValue = ModelItem.maximumTradeAmount
            if (selectionUpdateTriggeredFromController) {
                itemsTableView.selection.clear()
                itemsTableView.selection.select(ModelIndex)
            }
            selectedGoodName = ModelItem.name
        } else {
            selectedItem.slotAppearanceInstanceSpriteInfo = null
            amountSlider.minimumValue = 0
            amountSlider.maximumValue = 0
            amountSlider.value = 0
            if (selectionUpdateTriggeredFromController) {
                itemsTableView.selection.clear()
            }
            selectedGoodName = ""
        }
        if (selectionUpdateTriggeredFromController && hasController()) {
            priceText.text = widgetController.buyOrSellPrice(amountSlider.value)
        }
    }

    caption: qsTrId("npc_trade_caption")
    picSource: "/images/skin/classic/icon-trade.png"
    minHeight: 160
    initialHeight: 230

    onTraderListModelChanged: {
        selectionUpdateTriggeredFromController = true
        var contentY = itemsTableView.__listView.contentY
        itemsTableView.model = traderListModel
        itemsTableView.__listView.contentY = contentY
        if (traderListIndex > -1 && traderListModel) {
            newTradeItemSelected(traderListModel[traderListIndex], traderListIndex)
        } else {
            newTradeItemSelected(null, traderListIndex)
        }
        selectionUpdateTriggeredFromController = false
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: QuelmStyle.marginRelated
        anchors.bottomMargin: QuelmStyle.marginRelated

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: QuelmStyle.marginRelated

            ExclusiveGroup {
                id: buySellGroup
            }
            QuelmButton {
                id: buyButton
                objectName: "buyButton"
                text: qsTrId("npc_trade_buy")
                tooltipText: qsTrId("npc_trade_buy_tooltip")
                tooltipTextChecked: qsTrId("npc_trade_buy_checked_tooltip")
                checkable: true
                checked: true
                exclusiveGroup: buySellGroup
                onClicked: {
                    if (hasController()) {
                        itemsTableView.__listView.positionViewAtBeginning()
                        widgetController.switchToBuyItems()
                    }
                }
            }
            QuelmButton {
                id: sellButton
                objectName: "sellButton"
                text: qsTrId("npc_trade_sell")
                tooltipText: qsTrId("npc_trade_sell_tooltip")
                tooltipTextChecked: qsTrId("npc_trade_sell_checked_tooltip")
                checkable: true
                exclusiveGroup: buySellGroup
                onClicked: {
                    if (hasController()) {
                        itemsTableView.__listView.positionViewAtBeginning()
                        widgetController.switchToSellItems()
                    }
                }
            }
        }

        QuelmTableView {
            id: itemsTableView
            objectName: "itemsTableView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Rows come as they scroll into view, not ahead of it: every list of goods replaces all
            // rows, and rows built ahead of the view would come only with a later frame, each
            // refresh again.
            __listView.cacheBuffer: 0

            rowDelegate: Rectangle {
                height: 35
                color: styleData.selected ? QuelmStyle.tableViewSelectionColor : QuelmStyle.tableViewBackgroundColor
            }

            TableViewColumn {
                role: "displayText"
                delegate: RowLayout {
                    property var good: (itemsTableView.model && styleData.row >= 0
                                        && styleData.row < itemsTableView.model.length)
                                       ? itemsTableView.model[styleData.row] : null
                    property bool tradable: good !== null && good.canBeTraded
                    property color textColor: styleData.selected ? QuelmStyle.textFieldSelectionTextColor
                                                                 : QuelmStyle.textColors[tradable ? "Dialog" : "Dimmed"]
                    property font textFont: tradable ? QuelmStyle.defaultTextFont : QuelmStyle.defaultTextFontItalic
                    spacing: QuelmStyle.marginNarrow

                    ContainerSlot {
                        mouseAreaEnabled: false
                        slotAppearanceInstanceSpriteInfo: parent.good !== null ? parent.good.displaySprite : null
                        Layout.leftMargin: QuelmStyle.marginNarrow
                    }
                    ColumnLayout {
                        spacing: 0
                        Layout.preferredWidth: 113
                        Layout.maximumWidth: 113

                        QuelmText {
                            text: parent.parent.good !== null ? parent.parent.good.name : ""
                            textFormat: Text.PlainText
                            color: parent.parent.textColor
                            font: parent.parent.textFont
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        QuelmText {
                            text: parent.parent.good !== null ? parent.parent.good.priceAndWeight : ""
                            textFormat: Text.PlainText
                            color: parent.parent.textColor
                            font: parent.parent.textFont
                            Layout.fillWidth: true
                        }
                    }
                }
            }

            Connections {
                target: itemsTableView.selection
                function onSelectionChanged() {
                    if (selectionUpdateTriggeredFromController) {
                        return
                    }
                    itemsTableView.selection.forEach(function(row) {
                        if (hasController()) {
                            widgetController.traderGoodsSelected(row)
                        }
                        newTradeItemSelected(itemsTableView.model[row], row)
                    })
                    if (itemsTableView.selection.count === 0) {
                        newTradeItemSelected(null, -1)
                        if (hasController()) {
                            widgetController.traderGoodsSelected(-1)
                        }
                    }
                    if (hasController()) {
                        priceText.text = widgetController.buyOrSellPrice(amountSlider.value)
                    }
                }
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: {
                    if (hasController()) {
                        widgetController.contextMenuRequested(itemsTableView.rowAt(mouse.x, mouse.y))
                    }
                }
            }
        }

        RowLayout {
            Layout.leftMargin: QuelmStyle.marginRelated
            Layout.maximumWidth: parent.width - 2 * QuelmStyle.marginRelated

            ColumnLayout {
                spacing: 3
                Layout.alignment: Qt.AlignTop

                // The range before the value: a value set first would be cut down to the old range.
                QuelmSlider {
                    id: amountSlider
                    objectName: "amountSlider"
                    minimumValue: 0
                    maximumValue: 0
                    stepSize: 1
                    value: 0
                    Layout.fillWidth: true
                    onValueChanged: {
                        if (hasController() && value > 0) {
                            priceText.text = widgetController.buyOrSellPrice(value)
                            widgetController.setAmountPreselected(value)
                        }
                    }
                }
                RowLayout {
                    QuelmText {
                        text: qsTrId("npc_trade_amount")
                    }
                    QuelmText {
                        objectName: "amountText"
                        text: amountSlider.value
                        horizontalAlignment: Text.AlignRight
                        Layout.fillWidth: true
                    }
                }
                RowLayout {
                    spacing: QuelmStyle.marginNarrow
                    QuelmText {
                        text: qsTrId("npc_trade_price")
                    }
                    QuelmText {
                        id: priceText
                        objectName: "priceText"
                        text: "0"
                        horizontalAlignment: Text.AlignRight
                        Layout.fillWidth: true
                    }
                }
                RowLayout {
                    spacing: QuelmStyle.marginNarrow
                    QuelmText {
                        text: qsTrId("npc_trade_money")
                    }
                    QuelmText {
                        objectName: "moneyText"
                        text: hasController() ? widgetController.totalBalance : qsTrId("dummy_unknown")
                        horizontalAlignment: Text.AlignRight
                        Layout.fillWidth: true

                        Tooltip {
                            anchors.fill: parent
                            text: qsTrId("gold_balance_tooltip")
                                  .arg(hasController() ? widgetController.inventoryBalance : qsTrId("dummy_unknown"))
                                  .arg(hasController() ? widgetController.bankBalance : qsTrId("dummy_unknown"))
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop

                ContainerSlot {
                    id: selectedItem
                    objectName: "selectedItem"
                    Layout.alignment: Qt.AlignRight

                    MouseArea {
                        anchors.fill: parent
                        z: 1000
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onClicked: {
                            if (!hasController()) {
                                return
                            }
                            if (mouse.button === Qt.LeftButton) {
                                widgetController.lookSelectedGoods()
                            } else {
                                var row = itemsTableView.currentRow
                                widgetController.contextMenuRequested(itemsTableView.selection.contains(row) ? row : -1)
                            }
                        }
                    }
                }

                QuelmButton {
                    objectName: "okButton"
                    text: qsTrId("ok")
                    tooltipText: amountSlider.value === 0
                                 ? qsTrId(buyButton.checked ? "npc_trade_select_goods_to_buy_tooltip"
                                                            : "npc_trade_select_goods_to_sell_tooltip")
                                 : TextMarkup.withArguments(qsTrId(buyButton.checked ? "npc_trade_ok_buy_tooltip"
                                                                                     : "npc_trade_ok_sell_tooltip"),
                                                            [amountSlider.value, selectedGoodName, priceText.text])
                    onClicked: {
                        if (hasController() && amountSlider.value > 0) {
                            widgetController.buyOrSellSelectedGoods(amountSlider.value)
                        }
                    }
                }
            }
        }
    }

    Lenshelp {
        anchors.fill: parent
        caption: qsTrId("npc_trade_lenshelp_caption")
        content: qsTrId("npc_trade_lenshelp")
        triggerRect: mapFromItem(widgetRoot, 0, 0, widgetRoot.width, widgetRoot.height)
    }
}
