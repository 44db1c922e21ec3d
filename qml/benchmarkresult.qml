import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.1
import QtQuick.Layouts 1.2
import QtGraphicalEffects 1.0
import QtQuick.Controls.Private 1.0
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

// Shown over the benchmark screen inside the client window rather than in a window of its own,
// which the client window could cover (nothing keeps one window above another without a window
// manager) and which would leave the client window without a way out.
Rectangle {
    id: outer

    property var controller: null
    property alias fpsResultText: fpsResult.text

    anchors.fill: parent
    color: "transparent"

    // The map's last frame stays visible around the result, but takes no clicks.
    QuelmMouseShield {
        objectName: "resultMouseShield"
    }

    Item {
        id: resultPanel
        objectName: "resultPanel"
        width: QuelmStyle.benchmarkResultWidth
        height: QuelmStyle.benchmarkResultHeight
        anchors.centerIn: parent

        BorderImage {
            source: "/images/background.png"
            anchors.fill: parent
            horizontalTileMode: BorderImage.Repeat
            verticalTileMode: BorderImage.Repeat
        }

        Column {
            id: resultsColumn
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: QuelmStyle.marginUnrelated

            QuelmText {
                objectName: "thanksText"
                color: QuelmStyle.benchmarkResultTextColor
                text: qsTrId("benchmark_result_thanks")
                font.family: QuelmStyle.defaultTextFont.family
                font.pointSize: 20
                font.bold: true
            }
            Item {
                width: 10
                height: 30
            }
            QuelmText {
                objectName: "framerateCaption"
                color: QuelmStyle.benchmarkResultTextColor
                text: qsTrId("benchmark_result_framerate")
                font.family: QuelmStyle.defaultTextFont.family
                font.pointSize: 12
                font.bold: true
            }
            QuelmText {
                id: fpsResult
                objectName: "fpsResult"
                color: QuelmStyle.benchmarkResultTextColor
                font.family: QuelmStyle.defaultTextFont.family
                font.pointSize: 20
                font.bold: true
            }
        }

        QuelmButton {
            objectName: "exitButton"
            text: qsTrId("benchmark_result_exit")
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: QuelmStyle.marginUnrelated
            onClicked: {
                if (outer.controller !== null) {
                    outer.controller.closeBenchmarkResults()
                }
            }
        }
    }
}
