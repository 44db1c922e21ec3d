import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Item {
    id: battleListEntry

    property int entryID: 0
    property alias creatureName: creatureNameText.text
    property alias creatureIcon: appearanceInstanceSpriteViewer.appearanceInstanceSpriteInfo
    property color creatureNameColor: "white"
    property real healthProgressbarPercent: 0
    property color healthProgressbarColor: "green"
    property var frameColorsOuterToInner: undefined
    property var statusIcons: undefined
    property alias isElided: creatureNameText.truncated
    property int tutorialMarkerID: 0

    onTutorialMarkerIDChanged: {
        tutorialMarkerLoader.sourceComponent = tutorialMarkerID !== 0 ? tutorialMarkerComponent : null
    }

    Tooltip {
        anchors.fill: parent
        text: battleListEntry.creatureName
        enabled: creatureNameText.truncated
    }

    Component {
        id: tutorialMarkerComponent
        QuelmTutorialMarker {
            anchors.fill: parent
        }
    }

    GridLayout {
        anchors.fill: parent
        columns: 3
        rows: 2
        columnSpacing: 2
        rowSpacing: 0
        flow: GridLayout.TopToBottom

        Item {
            id: iconWrapper
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: 2

            AppearanceInstanceSpriteViewer {
                id: appearanceInstanceSpriteViewer
                anchors.fill: parent
                anchors.margins: 1
            }

            // Counted, not the list itself: a list model would rebuild the frames whenever the row
            // changes, a count only when the number of frames does.
            Repeater {
                model: battleListEntry.frameColorsOuterToInner ? battleListEntry.frameColorsOuterToInner.length : 0
                delegate: Rectangle {
                    anchors.fill: parent
                    anchors.margins: index
                    color: "transparent"
                    border.width: 1
                    border.color: battleListEntry.frameColorsOuterToInner[index] || "transparent"
                }
            }
        }

        QuelmText {
            id: creatureNameText
            objectName: "creatureNameText"
            styleType: "Dialog"
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: battleListEntry.creatureNameColor
            Layout.fillWidth: true
            Layout.row: 0
            Layout.column: 1
        }

        Row {
            spacing: 2
            Layout.row: 0
            Layout.column: 2

            Repeater {
                model: battleListEntry.statusIcons ? battleListEntry.statusIcons.length : 0
                delegate: Image {
                    source: battleListEntry.statusIcons[index] || ""
                    visible: source != ""
                }
            }
        }

        SlimProgressbar {
            Layout.row: 1
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            height: QuelmStyle.slimProgressBarHeight
            Layout.preferredHeight: QuelmStyle.slimProgressBarHeight
            progressbarPercent: battleListEntry.healthProgressbarPercent
            progressbarColor: battleListEntry.healthProgressbarColor
            progressbarBackgroundColor: "transparent"
        }
    }

    Loader {
        id: tutorialMarkerLoader
        anchors.fill: parent
        z: 999
        onLoaded: item.markerID = Qt.binding(function() { return battleListEntry.tutorialMarkerID })
    }
}
