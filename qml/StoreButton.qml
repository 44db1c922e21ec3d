import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmIconButton {
    property QtObject buttonController: null
    property bool highlighted: (buttonController === null || buttonController === undefined)
                               ? false : buttonController.highlighted

    tooltipText: qsTrId("store_button_tooltip")
    sourceUp: "/images/button-store-up.png"
    sourceDown: "/images/button-store-down.png"

    onClicked: {
        if (buttonController !== null && buttonController !== undefined) {
            buttonController.onOpenStoreButtonClicked()
        }
    }

    Image {
        objectName: "storeButtonHighlight"
        source: "/images/button-store-highlight.png"
        visible: highlighted
        anchors.centerIn: parent
    }

    Image {
        id: buttonHighlight
        visible: highlighted
        anchors.centerIn: parent

        SequentialAnimation {
            alwaysRunToEnd: true
            loops: Animation.Infinite
            running: highlighted

            SequentialAnimation {
                alwaysRunToEnd: true
                loops: 3

                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/0"; duration: 5000 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/1"; duration: 50 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/2"; duration: 50 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/3"; duration: 50 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/4"; duration: 20 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/5"; duration: 20 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/6"; duration: 20 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/7"; duration: 20 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/8"; duration: 20 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: "image://store-button-animation/9"; duration: 20 }
                PropertyAnimation { target: buttonHighlight; property: "source"; to: ""; duration: 50 }
            }
            PropertyAnimation { target: buttonHighlight; property: "source"; to: ""; duration: 30000 }
        }
    }

    Image {
        objectName: "storeButtonNewBadge"
        source: "/images/button-store-new.png"
        visible: (buttonController === null || buttonController === undefined) ? false : buttonController.newFlag
        anchors.left: parent.left
        anchors.top: parent.top
    }

    Image {
        objectName: "storeButtonSaleBadge"
        source: "/images/button-store-sale.png"
        visible: (buttonController === null || buttonController === undefined) ? false : buttonController.saleFlag
        anchors.right: parent.right
        anchors.top: parent.top
    }

    Lenshelp {
        objectName: "storeButtonLenshelp"
        anchors.fill: parent
        caption: qsTrId("store_button_lenshelp_caption")
        content: qsTrId("store_button_lenshelp")
    }
}
