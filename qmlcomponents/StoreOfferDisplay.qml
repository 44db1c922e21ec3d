import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Item {
    id: offerDisplay

    property var offer: null
    property alias dynamicallyLoadedImageManager: dynImage.dynamicallyLoadedImageManager

    QuelmSunkenRectangle {
        id: offerIcon
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: height

        DynamicallyLoadedMultiImage {
            id: dynImage
            objectName: "offerImage"
            width: 64
            height: 64
            anchors.centerIn: parent
            imageIdentifiers: offer != null ? offer.imageIdentifiers : []
        }
    }

    QuelmSunkenRectangle {
        anchors.left: offerIcon.right
        anchors.leftMargin: QuelmStyle.marginUnrelated
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            anchors.left: parent.left
            anchors.leftMargin: QuelmStyle.marginUnrelated
            anchors.right: parent.right
            anchors.rightMargin: QuelmStyle.marginUnrelated
            anchors.verticalCenter: parent.verticalCenter

            StoreHighlightState {
                objectName: "offerHighlight"
                highlightState: offer != null ? offer.highlightState : TOffer.STATE_NONE
            }
            QuelmText {
                objectName: "offerName"
                styleType: "Dialog"
                textFormat: Text.PlainText
                text: offer != null ? offer.name : ""
                Layout.fillWidth: true
            }
            QuelmText {
                objectName: "offerPrice"
                textFormat: Text.PlainText
                text: qsTrId("store_offer_price").arg(offer != null ? offer.priceString : "")
                Layout.fillWidth: true
            }
        }
    }
}
