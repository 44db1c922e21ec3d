import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.1
import QtQuick.Layouts 1.2
import QtGraphicalEffects 1.0
import QtQuick.Controls.Private 1.0

Rectangle {
    id: outer

    property alias fpsResultText: fpsResult.text

    width: 500
    height: 200
    color: "transparent"

    BorderImage {
        source: "/images/background.png"
        anchors.fill: parent
        horizontalTileMode: BorderImage.Repeat
        verticalTileMode: BorderImage.Repeat
    }

    Rectangle {
        color: "transparent"
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.topMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: 10

        Column {
            id: resultsColumn

            Text {
                color: "lightgreen"
                text: "Thank you for your patience\nand participation!"
                font.family: "Verdana"
                font.pointSize: 20
                font.bold: true
            }
            Item {
                width: 10
                height: 30
            }
            Text {
                color: "lightgreen"
                text: "Framerate (average): "
                font.family: "Verdana"
                font.pointSize: 12
                font.bold: true
            }
            Text {
                id: fpsResult
                objectName: "fpsResult"
                color: "lightgreen"
                font.family: "Verdana"
                font.pointSize: 20
                font.bold: true
            }
        }

        Button {
            objectName: "exitButton"
            text: "Exit"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            onClicked: {
                if (typeof controller !== "undefined" && controller !== null) {
                    controller.closeBenchmarkResults()
                }
            }
            style: ButtonStyle {
                background: BorderImage {
                    id: backgroundImage
                    objectName: "backgroundImage"
                    anchors.fill: parent
                    border.left: 1
                    border.top: 1
                    border.right: 1
                    border.bottom: 1
                    horizontalTileMode: BorderImage.Repeat
                    verticalTileMode: BorderImage.Repeat
                    source: control.pressed ? "/images/skin/classic/button-grey-down.png" : "/images/skin/classic/button-grey-up.png"
                }
                label: Text {
                    text: control.text
                    color: "#C0C0C0"
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignHCenter
                    font.family: "Verdana"
                    font.pointSize: 8
                    font.bold: true
                }
            }
        }
    }
}
