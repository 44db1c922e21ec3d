import QtQuick 2.5
import QtQml 2.2
import QtQuick.Window 2.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"
import "qrc:/qml"

Window {
    id: clientWindow

    property int numberOfSidebars: 1
    property int minWidthConsideringSidebars: QuelmStyle.mapWindowMinWidth + (QuelmStyle.mapWindowMargins + 1) * 2
                                              + numberOfSidebars * QuelmStyle.sidebarWidth

    visible: true
    title: gamewindowContainer.windowTitleExtension.length > 0
           ? gamewindowContainer.windowTitle + " - " + gamewindowContainer.windowTitleExtension
           : gamewindowContainer.windowTitle
    minimumWidth: Math.max(QuelmStyle.clientMinWidth, minWidthConsideringSidebars)
    minimumHeight: QuelmStyle.clientMinHeight

    Component.onCompleted: {
        width = minimumWidth
        height = minimumHeight
    }

    Image {
        property real imageAspectRatio: sourceSize.width / sourceSize.height

        source: gamewindowContainer.backgroundImageVisible ? "/images/title.jpg" : ""
        visible: gamewindowContainer.backgroundImageVisible
        fillMode: Image.PreserveAspectCrop
        smooth: true
        // Decoded off the GUI thread, so the window shows without waiting for the picture.
        asynchronous: true
        height: parent.height
        width: height * imageAspectRatio
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
    }

    Item {
        id: pleaseWaitBox

        property bool gameFinishedLoading: gamewindowContainer.children.length !== 0

        visible: !gameFinishedLoading
        anchors.top: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Timer {
            property int maximumDots: 3
            property int currentDots: 0

            interval: 750
            repeat: true
            running: pleaseWaitBox.visible
            onTriggered: {
                currentDots = (currentDots + 1) % (maximumDots + 1)
                var dots = ""
                for (var i = 0; i < currentDots; ++i) {
                    dots += "."
                }
                pleaseWaitDots.text = dots
            }
        }

        QuelmDialogFrameWithCaption {
            id: pleaseWaitFrame
            width: 250
            height: 60
            caption: qsTrId("startscreen_please_wait_caption")
            anchors.centerIn: parent

            QuelmText {
                id: pleaseWaitText
                text: qsTrId("startscreen_please_wait_description")
                anchors.horizontalCenter: pleaseWaitFrame.horizontalCenter
                anchors.top: pleaseWaitFrame.top
                anchors.topMargin: pleaseWaitFrame.border.top + QuelmStyle.marginUnrelated
            }
            QuelmText {
                id: pleaseWaitDots
                anchors.left: pleaseWaitText.right
                anchors.verticalCenter: pleaseWaitText.verticalCenter
            }
        }
    }

    Item {
        id: gamewindowContainer
        objectName: "placeholder"

        property string windowTitle: "Quelm"
        property string windowTitleExtension: ""
        property bool backgroundImageVisible: true
        property bool backgroundImageSmooth: false

        anchors.fill: parent
    }
}
