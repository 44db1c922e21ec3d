import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Item {
    property var spellGroupCooldowns: null
    property var spellCooldowns: null

    implicitWidth: rowLayout.width + 2 * QuelmStyle.marginCooldownBar
    implicitHeight: rowLayout.height + 2 * QuelmStyle.marginCooldownBar

    Component {
        id: iconWithProgressBarShadedWhenOnCooldown

        BorderImage {
            id: spellIconBorder
            source: "/images/skin/classic/button-textured-up.png"
            border.left: 1
            border.right: 1
            border.top: 1
            border.bottom: 1
            horizontalTileMode: BorderImage.Repeat
            verticalTileMode: BorderImage.Repeat
            Layout.preferredWidth: spellIcon.width + 2
            Layout.preferredHeight: spellIcon.height + 2 + 2

            Image {
                id: spellIcon
                source: modelData.sourceURL
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 1

                Rectangle {
                    objectName: "cooldownShade"
                    anchors.fill: parent
                    color: "black"
                    opacity: QuelmStyle.opacityOfCooldownBarIconOverlay
                    visible: modelData.remainingDurationMilliseconds === 0
                }
            }

            Rectangle {
                id: cooldownBarBackground
                color: "black"
                anchors.left: parent.left
                anchors.top: spellIcon.bottom
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 1
                anchors.topMargin: 0

                Rectangle {
                    id: cooldownProgress
                    objectName: "cooldownProgress"

                    // A total of 0 or less (or none at all) is no cooldown: the strip stays empty.
                    property real startFraction: modelData.totalDurationMilliseconds > 0
                                                 ? Math.max(0, Math.min(1, modelData.remainingDurationMilliseconds
                                                                        / modelData.totalDurationMilliseconds))
                                                 : 0
                    property real remainingFraction: startFraction

                    color: "white"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    // The delegate is made before the row lays its cell out: a width taken once at
                    // the start would keep the cell's unlaid width and run past the icon.
                    width: cooldownBarBackground.width * remainingFraction

                    NumberAnimation on remainingFraction {
                        id: progressAnimation
                        from: cooldownProgress.startFraction
                        to: 0
                        duration: Math.max(0, modelData.remainingDurationMilliseconds)
                    }

                    // The icon stays while its cooldown changes: the strip starts again from the
                    // remaining part.
                    Connections {
                        target: modelData
                        function onRestarted() { progressAnimation.restart() }
                    }
                }
            }

            Tooltip {
                objectName: "cooldownTooltip"
                anchors.fill: parent
                text: modelData.tooltip
            }
        }
    }

    RowLayout {
        id: rowLayout
        spacing: QuelmStyle.marginCooldownBar
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: QuelmStyle.marginCooldownBar

        RowLayout {
            spacing: QuelmStyle.marginCooldownBar
            Repeater {
                id: spellGroupCooldownsRepeater
                objectName: "spellGroupCooldownsRepeater"
                model: spellGroupCooldowns
                delegate: iconWithProgressBarShadedWhenOnCooldown
            }
        }

        BorderImage {
            source: "/images/skin/classic/button-textured-up.png"
            border.left: 1
            border.right: 1
            border.top: 1
            border.bottom: 1
            Layout.preferredWidth: 2
            // As high as the row, without the row's height depending on it.
            Layout.fillHeight: true
        }

        RowLayout {
            spacing: QuelmStyle.marginCooldownBar
            Repeater {
                id: spellCooldownsRepeater
                objectName: "spellCooldownsRepeater"
                model: spellCooldowns
                delegate: iconWithProgressBarShadedWhenOnCooldown
            }
        }
    }

    Lenshelp {
        objectName: "cooldownBarLenshelp"
        anchors.fill: parent
        caption: qsTrId("spellcooldown_lenshelp_caption")
        content: qsTrId("spellcooldown_lenshelp")
    }
}
