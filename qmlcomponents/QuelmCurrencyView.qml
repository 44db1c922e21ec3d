import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Item {
    id: currencyView

    property alias price: priceText.text
    property alias balance: priceText.text
    property alias discountPrice: discountPriceText.text
    property alias iconSource: currencyIconImage.source
    property string tooltipText: ""
    property bool hasDiscount: discountPrice.length > 0 && price !== discountPrice
    property bool tooLowBalance: false
    property string iconId: "QuelmCoin"
    property bool rightAligned: false
    readonly property var iconSources: ({
        "GoldCoin": "/images/icon-goldcoin.png",
        "PreyBonusRerolls": "/images/prey-bonus-rerolls-icon.png",
        "QuelmCoin": "/images/icon-quelmcoin.png"
    })
    readonly property var iconTooltips: ({
        "GoldCoin": qsTrId("currency_view_gold_tooltip"),
        "PreyBonusRerolls": qsTrId("currency_view_preybonusrerolls_tooltip"),
        "QuelmCoin": qsTrId("currency_view_quelmcoins_tooltip")
    })

    implicitWidth: QuelmStyle.currencyViewWidth
    implicitHeight: QuelmStyle.currencyViewHeight

    RowLayout {
        spacing: QuelmStyle.marginRelated
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: currencyView.rightAligned ? parent.left : undefined
        anchors.right: currencyView.rightAligned ? parent.right : undefined
        anchors.horizontalCenter: currencyView.rightAligned ? undefined : parent.horizontalCenter
        anchors.leftMargin: currencyView.rightAligned ? frame.borderWidth + QuelmStyle.marginNarrow : 0
        anchors.rightMargin: currencyView.rightAligned ? frame.borderWidth + QuelmStyle.marginNarrow : 0

        QuelmText {
            id: priceText
            objectName: "priceText"
            textFormat: Text.PlainText
            Layout.fillWidth: currencyView.rightAligned
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            font: currencyView.hasDiscount ? QuelmStyle.defaultTextFontStrikeout : QuelmStyle.defaultTextFont
            styleType: currencyView.hasDiscount ? "Dimmed" : (currencyView.tooLowBalance ? "CurrencyLowBalance" : "Dialog")

            Tooltip {
                anchors.fill: parent
                text: currencyView.tooltipText
                enabled: text.length > 0
            }
        }

        QuelmText {
            id: discountPriceText
            objectName: "discountPriceText"
            textFormat: Text.PlainText
            visible: currencyView.hasDiscount
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            styleType: currencyView.tooLowBalance ? "CurrencyLowBalance" : "Dialog"

            Tooltip {
                anchors.fill: parent
                text: currencyView.tooltipText
                enabled: text.length > 0
            }
        }

        Image {
            id: currencyIconImage
            objectName: "currencyIconImage"
            visible: currencyView.iconId.length > 0
            source: visible ? (currencyView.iconSources[currencyView.iconId] || "") : ""

            Tooltip {
                objectName: "currencyIconTooltip"
                anchors.fill: parent
                text: currencyIconImage.visible ? (currencyView.iconTooltips[currencyView.iconId] || "") : ""
                enabled: text.length > 0
            }
        }
    }

    Image {
        source: "/images/backdrop-dark-grey.png"
        fillMode: Image.Tile
        z: -1
        anchors.fill: parent

        QuelmFrame1PixelDown {
            id: frame
            anchors.fill: parent
        }
    }
}
