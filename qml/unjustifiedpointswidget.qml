import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    id: vipSidebarWidget

    function controllerValue(name, fallback) {
        return hasController() ? widgetController[name] : fallback
    }

    caption: qsTrId("unjustified_caption")
    picSource: "/images/skin/classic/icon-unjustified-points-widget.png"
    minContentHeight: 55
    maxContentHeight: 55

    RowLayout {
        spacing: 0
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 3

        ColumnLayout {
            spacing: QuelmStyle.skullBarSpacing
            Layout.fillWidth: true

            QuelmText {
                objectName: "openPvpSituationsText"
                text: qsTrId("open_pvp_situations").arg(vipSidebarWidget.controllerValue("openPvpSituationCount", 0))
                Layout.fillWidth: true

                Tooltip {
                    anchors.fill: parent
                    text: qsTrId("open_pvp_situations_tooltip")
                }
            }

            QuelmUnjustifiedPointsSkull {
                id: currentSkull
                objectName: "currentSkull"
                Layout.alignment: Qt.AlignHCenter
                skullImageSource: vipSidebarWidget.controllerValue("currentSkullSource", "")

                Tooltip {
                    anchors.fill: parent
                    text: parent.skullImageSource == "" ? qsTrId("no_skull_tooltip") : qsTrId("current_skull_tooltip")
                }
            }

            QuelmText {
                id: daysLeftText
                objectName: "skullDaysText"
                property int days: vipSidebarWidget.controllerValue("skullDuration", 0)
                opacity: days > 0 ? 1 : 0
                text: (days > 1 ? qsTrId("skull_time_left_plural") : qsTrId("skull_time_left")).arg(days)

                Tooltip {
                    anchors.fill: parent
                    enabled: daysLeftText.days > 0
                    text: qsTrId("skull_time_left_tooltip")
                }
            }
        }

        ColumnLayout {
            spacing: QuelmStyle.skullBarSpacing

            Tooltip {
                id: dayTooltip
                objectName: "dayTooltip"
                property int killsToNextSkullDay: vipSidebarWidget.controllerValue("fullKillsToNextSkullDay", 3)
                implicitWidth: dayDataRow.width
                implicitHeight: dayDataRow.height
                text: (killsToNextSkullDay === 1 ? qsTrId("unjustified_point_24h_tooltip")
                                                 : qsTrId("unjustified_point_24h_tooltip_plural")).arg(killsToNextSkullDay)

                RowLayout {
                    id: dayDataRow
                    spacing: QuelmStyle.skullBarSpacing

                    QuelmUnjustifiedPointsProgressBar {
                        objectName: "dayProgressBar"
                        fillPercentage: vipSidebarWidget.controllerValue("progressDay", 0)
                        killsToNextSkull: dayTooltip.killsToNextSkullDay
                    }
                    QuelmUnjustifiedPointsSkull {
                        skullImageSource: vipSidebarWidget.controllerValue("nextSkullSource",
                                                                           "image://creaturestateflags-playerkiller/3")
                    }
                }
            }

            Tooltip {
                id: weekTooltip
                objectName: "weekTooltip"
                property int killsToNextSkullWeek: vipSidebarWidget.controllerValue("fullKillsToNextSkullWeek", 3)
                implicitWidth: weekDataRow.width
                implicitHeight: weekDataRow.height
                text: (killsToNextSkullWeek === 1 ? qsTrId("unjustified_point_7days_tooltip")
                                                  : qsTrId("unjustified_point_7days_tooltip_plural")).arg(killsToNextSkullWeek)

                RowLayout {
                    id: weekDataRow
                    spacing: QuelmStyle.skullBarSpacing

                    QuelmUnjustifiedPointsProgressBar {
                        objectName: "weekProgressBar"
                        fillPercentage: vipSidebarWidget.controllerValue("progressWeek", 0)
                        killsToNextSkull: weekTooltip.killsToNextSkullWeek
                    }
                    QuelmUnjustifiedPointsSkull {
                        skullImageSource: vipSidebarWidget.controllerValue("nextSkullSource",
                                                                           "image://creaturestateflags-playerkiller/3")
                    }
                }
            }

            Tooltip {
                id: monthTooltip
                objectName: "monthTooltip"
                property int killsToNextSkullMonth: vipSidebarWidget.controllerValue("fullKillsToNextSkullMonth", 3)
                implicitWidth: monthDataRow.width
                implicitHeight: monthDataRow.height
                text: (killsToNextSkullMonth === 1 ? qsTrId("unjustified_point_30days_tooltip")
                                                   : qsTrId("unjustified_point_30days_tooltip_plural")).arg(killsToNextSkullMonth)

                RowLayout {
                    id: monthDataRow
                    spacing: QuelmStyle.skullBarSpacing

                    QuelmUnjustifiedPointsProgressBar {
                        objectName: "monthProgressBar"
                        fillPercentage: vipSidebarWidget.controllerValue("progressMonth", 0)
                        killsToNextSkull: monthTooltip.killsToNextSkullMonth
                    }
                    QuelmUnjustifiedPointsSkull {
                        skullImageSource: vipSidebarWidget.controllerValue("nextSkullSource",
                                                                           "image://creaturestateflags-playerkiller/3")
                    }
                }
            }
        }
    }

    Lenshelp {
        anchors.fill: parent
        caption: qsTrId("unjustified_lenshelp_caption")
        content: qsTrId("unjustified_lenshelp")
        triggerRect: mapFromItem(vipSidebarWidget.widgetRoot, 0, 0,
                                 vipSidebarWidget.widgetRoot.width, vipSidebarWidget.widgetRoot.height)
    }
}
