import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtQuick.Controls 1.4
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

ColumnLayout {
    id: categorySelection

    property var controller: null
    property alias categoryModel: categoryView.model
    property var categoryItemModel: null
    property bool weaponCategorySelected: false
    property string bankGoldBalance: "0"
    property string cashGoldBalance: "0"
    property string totalGoldBalance: "0"
    property var storeCreditBalance: null
    property var itemViewIndexToSelect: -1
    property bool __ignoreItemIndexChanged: false
    // True while a category's selection empties the search field, so that the field's own request
    // is left to the category.
    property bool __categoryClearsSearch: false

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function triggerItemListUpdate() {
        if (!hasController()) {
            return
        }
        var flags = [levelFilterButton.checked, vocationFilterButton.checked, oneHandFilterButton.checked,
                     twoHandFilterButton.checked]
        if (categoryView.selection.count > 0) {
            categoryView.selection.forEach(function(rowIndex) {
                var category = categoryView.model[rowIndex]
                if (category !== null && category !== undefined) {
                    controller.onMarketCategorySelected(category.categoryIdentifier, flags[0], flags[1],
                                                        flags[2], flags[3])
                }
            })
        } else {
            controller.onMarketCategorySelected(String(nameFilterText.text), flags[0], flags[1], flags[2],
                                                flags[3])
        }
    }

    function coinBalanceText() {
        if (storeCreditBalance === null || storeCreditBalance === undefined) {
            return "-"
        }
        return (storeCreditBalance.isValid ? storeCreditBalance.confirmedBalanceString : "-")
                + (storeCreditBalance.isUpdating ? qsTrId("market_coins_updating") : "")
    }

    spacing: QuelmStyle.marginUnrelated

    onFocusChanged: {
        if (focus) {
            nameFilterText.forceActiveFocus()
        }
    }
    onCategoryItemModelChanged: {
        __ignoreItemIndexChanged = true
        itemView.model = categoryItemModel
        __ignoreItemIndexChanged = false
    }
    onItemViewIndexToSelectChanged: itemView.currentIndex = itemViewIndexToSelect

    QuelmText {
        styleType: "Dialog"
        text: qsTrId("market_categories")
    }

    QuelmTableView {
        id: categoryView
        objectName: "categoryView"
        headerVisible: false
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
        Layout.preferredWidth: 160
        Layout.preferredHeight: 60

        TableViewColumn {
            role: "text"
        }

        Connections {
            target: categoryView.selection
            function onSelectionChanged() {
                categoryView.selection.forEach(function(rowIndex) {
                    var category = categoryView.model[rowIndex]
                    if (category === null || category === undefined) {
                        return
                    }
                    categorySelection.__categoryClearsSearch = true
                    nameFilterText.text = ""
                    categorySelection.__categoryClearsSearch = false
                    categorySelection.weaponCategorySelected = category.isHandWeaponCategory()
                    categorySelection.triggerItemListUpdate()
                })
            }
        }
    }

    RowLayout {
        QuelmButton {
            id: levelFilterButton
            objectName: "levelFilterButton"
            checkable: true
            text: qsTrId("market_level_filter_button")
            tooltipText: qsTrId("market_level_filter_tooltip")
            Layout.maximumWidth: 34
            onClicked: categorySelection.triggerItemListUpdate()
        }

        QuelmButton {
            id: vocationFilterButton
            objectName: "vocationFilterButton"
            checkable: true
            text: qsTrId("market_vocation_filter_button")
            tooltipText: qsTrId("market_vocation_filter_tooltip")
            Layout.maximumWidth: 34
            onClicked: categorySelection.triggerItemListUpdate()
        }

        QuelmButton {
            id: oneHandFilterButton
            objectName: "oneHandFilterButton"
            checkable: true
            text: qsTrId("market_onehand_filter_button")
            tooltipText: qsTrId("market_onehand_filter_tooltip")
            enabled: categorySelection.weaponCategorySelected
            Layout.maximumWidth: 34
            onClicked: {
                twoHandFilterButton.checked = false
                categorySelection.triggerItemListUpdate()
            }
            onEnabledChanged: {
                if (!enabled) {
                    checked = false
                }
            }
        }

        QuelmButton {
            id: twoHandFilterButton
            objectName: "twoHandFilterButton"
            checkable: true
            text: qsTrId("market_twohand_filter_button")
            tooltipText: qsTrId("market_twohand_filter_tooltip")
            enabled: categorySelection.weaponCategorySelected
            Layout.maximumWidth: 34
            onClicked: {
                oneHandFilterButton.checked = false
                categorySelection.triggerItemListUpdate()
            }
            onEnabledChanged: {
                if (!enabled) {
                    checked = false
                }
            }
        }
    }

    QuelmText {
        styleType: "Dialog"
        text: qsTrId("market_object_types")
    }

    Rectangle {
        color: QuelmStyle.tableViewBackgroundColor
        Layout.preferredWidth: 160
        Layout.preferredHeight: 150

        QuelmFrame1PixelDown {
            anchors.fill: parent
        }

        QuelmScrollView {
            anchors.fill: parent

            ListView {
                id: itemView
                objectName: "itemView"
                interactive: false
                clip: true
                delegate: itemRow

                onModelChanged: {
                    currentIndex = -1
                    selectedMarketItem.slotAppearanceInstanceSpriteInfo = null
                    selectedMarketItem.slotText = ""
                }
                onCurrentIndexChanged: {
                    if (!categorySelection.__ignoreItemIndexChanged && currentIndex > -1
                            && categorySelection.hasController() && model !== null && model !== undefined
                            && currentIndex < model.length) {
                        categorySelection.controller.onMarketCategoryItemSelected(model[currentIndex].appearanceTypeID)
                    }
                }
                onCurrentItemChanged: {
                    if (currentItem !== null && currentItem !== undefined) {
                        currentItem.updateSelectedMarketItem()
                    }
                }
                Keys.onUpPressed: {
                    var index = currentIndex
                    decrementCurrentIndex()
                    if (index === currentIndex) {
                        event.accepted = false
                    }
                }
                Keys.onDownPressed: {
                    var index = currentIndex
                    incrementCurrentIndex()
                    if (index === currentIndex) {
                        event.accepted = false
                    }
                }
            }
        }
    }

    Component {
        id: itemRow

        Rectangle {
            id: rowRoot
            objectName: "itemRow"

            readonly property bool hasItem: modelData !== null && modelData !== undefined
            readonly property int itemCount: hasItem ? modelData.itemCountInDepot : 0

            function updateSelectedMarketItem() {
                var row = modelData
                selectedMarketItem.slotAppearanceInstanceSpriteInfo = Qt.binding(function() {
                    return row.displaySprite
                })
                selectedMarketItem.slotText = Qt.binding(function() {
                    return row.displayItemCountInDepot ? row.prettyItemCountInDepot : ""
                })
            }

            height: 36
            width: itemView.width
            color: ListView.isCurrentItem ? QuelmStyle.tableViewSelectionColor : "transparent"

            ContainerSlot {
                id: itemListIcon
                width: 34
                height: 34
                anchors.left: parent.left
                anchors.leftMargin: 1
                anchors.top: parent.top
                anchors.topMargin: 1
                slotAppearanceInstanceSpriteInfo: rowRoot.hasItem ? modelData.displaySprite : null
                slotText: rowRoot.hasItem && modelData.displayItemCountInDepot ? modelData.prettyItemCountInDepot : ""
                spriteOpacity: rowRoot.itemCount === 0 ? 0.5 : 1
            }

            QuelmText {
                objectName: "itemName"
                styleType: "Dialog"
                anchors.left: itemListIcon.right
                anchors.leftMargin: 3
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: rowRoot.hasItem ? modelData.text : ""
                color: rowRoot.ListView.isCurrentItem ? QuelmStyle.textFieldSelectionTextColor
                                                      : (rowRoot.itemCount > 0 ? QuelmStyle.textFieldTextColor
                                                                               : QuelmStyle.textColors["Dimmed"])
                font: rowRoot.itemCount > 0 ? QuelmStyle.defaultTextFont : QuelmStyle.defaultTextFontItalic
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    itemView.forceActiveFocus()
                    itemView.currentIndex = index
                }
            }
        }
    }

    RowLayout {
        Layout.topMargin: QuelmStyle.marginRelated

        ContainerSlot {
            id: selectedMarketItem
            objectName: "selectedMarketItem"
        }

        ColumnLayout {
            RowLayout {
                Layout.alignment: Qt.AlignVCenter

                QuelmText {
                    styleType: "Dialog"
                    text: qsTrId("market_search")
                    font: QuelmStyle.defaultTightFont
                    verticalAlignment: Text.AlignVCenter
                }

                QuelmTextField {
                    id: nameFilterText
                    objectName: "nameFilterText"
                    maximumLength: 29
                    Layout.fillWidth: true
                    KeyNavigation.tab: nameFilterText
                    onTextChanged: {
                        if (categorySelection.__categoryClearsSearch) {
                            return
                        }
                        if (text !== "") {
                            categorySelection.weaponCategorySelected = true
                            categoryView.selection.clear()
                        } else {
                            categorySelection.weaponCategorySelected = false
                        }
                        categorySelection.triggerItemListUpdate()
                    }
                }
            }

            RowLayout {
                spacing: 0
                Layout.maximumWidth: 110

                QuelmText {
                    text: qsTrId("market_gold")
                    font: QuelmStyle.defaultTightFont
                }

                QuelmText {
                    objectName: "totalGoldText"
                    text: categorySelection.totalGoldBalance
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: QuelmStyle.defaultTightFont
                    Layout.fillWidth: true

                    Tooltip {
                        objectName: "goldTooltip"
                        anchors.fill: parent
                        text: qsTrId("gold_balance_tooltip").arg(categorySelection.cashGoldBalance)
                                                             .arg(categorySelection.bankGoldBalance)
                    }
                }
            }

            QuelmText {
                objectName: "coinBalanceText"
                font: QuelmStyle.defaultTightFont
                elide: Text.ElideNone
                textFormat: Text.PlainText
                Layout.maximumWidth: 110
                text: qsTrId("market_coins").arg(categorySelection.coinBalanceText())
            }
        }
    }
}
