import QtQuick 2.5
import QtQuick.Layouts 1.1
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

RowLayout {
    id: fpsLatencyIndicator

    property var controller: null

    function hasController() {
        return controller !== null && controller !== undefined
    }

    visible: hasController() ? controller.visible : false

    Image {
        id: latencyIcon
        objectName: "latencyIcon"
        state: "LOW_LATENCY"

        Tooltip {
            id: latencyTooltip
            objectName: "latencyTooltip"

            property string latencyText: "-"

            anchors.fill: parent
            text: qsTrId("latency_text").arg(latencyText).arg(fpsLatencyIndicator.hasController() ? fpsLatencyIndicator.controller.currentLatency : 0)
        }

        states: [
            State {
                name: "LOW_LATENCY"
                when: fpsLatencyIndicator.hasController() && fpsLatencyIndicator.controller.currentLatencyState === "low"
                PropertyChanges { target: latencyIcon; source: "/images/latency/latency-low.png" }
                PropertyChanges { target: latencyTooltip; latencyText: qsTrId("latency_low") }
            },
            State {
                name: "MEDIUM_LATENCY"
                when: fpsLatencyIndicator.hasController() && fpsLatencyIndicator.controller.currentLatencyState === "medium"
                PropertyChanges { target: latencyIcon; source: "/images/latency/latency-medium.png" }
                PropertyChanges { target: latencyTooltip; latencyText: qsTrId("latency_medium") }
            },
            State {
                name: "HIGH_LATENCY"
                when: fpsLatencyIndicator.hasController() && fpsLatencyIndicator.controller.currentLatencyState === "high"
                PropertyChanges { target: latencyIcon; source: "/images/latency/latency-high.png" }
                PropertyChanges { target: latencyTooltip; latencyText: qsTrId("latency_high") }
            }
        ]
    }

    QuelmText {
        id: fpsDisplay
        objectName: "fpsDisplay"
        styleType: "Default"
        style: Text.Outline
        text: latencyTooltip.text + " " + qsTrId("fps_text").arg(fpsLatencyIndicator.hasController() ? fpsLatencyIndicator.controller.currentFrameRate : 0)
    }
}
