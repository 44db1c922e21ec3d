import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    id: preySidebarWidget

    function rowTooltip(slot) {
        if (slot === null || slot === undefined) {
            return ""
        }
        if (!slot.isActive) {
            return qsTrId("prey_widget_tooltip_inactive")
        }
        return TextMarkup.withArguments(qsTrId("prey_hover_prey_view_active"),
                                        [TextMarkup.escaped(slot.monsterName), slot.timeLeft, slot.bonusGradeText,
                                         slot.bonusTypeText])
               + "<br>" + slot.preyDescription + "<br><br>" + qsTrId("prey_widget_tooltip_click_widget")
    }

    caption: qsTrId("prey_caption")
    picSource: "/images/skin/classic/icon-prey-widget.png"
    minContentHeight: QuelmStyle.widgeWithScrollbarMinContentHeight
    maxContentHeight: Math.max(preyList.contentHeight, QuelmStyle.widgeWithScrollbarMinContentHeight)

    QuelmScrollView {
        id: preyScrollView
        anchors.fill: parent

        ListView {
            id: preyList
            objectName: "preyList"
            anchors.fill: parent
            clip: true
            interactive: false
            boundsBehavior: Flickable.StopAtBounds
            rebound: Transition {}
            model: preySidebarWidget.hasController() ? preySidebarWidget.widgetController.preyList : null

            footer: Item {
                height: QuelmStyle.marginRelated
            }

            delegate: Item {
                objectName: "preySlotRow"
                // Room for the scroll bar on the right.
                width: preyList.width - 7
                visible: modelData !== null && modelData !== undefined && !modelData.isLocked
                height: visible ? 22 : 0

                RowLayout {
                    anchors.fill: parent
                    spacing: QuelmStyle.marginNarrow

                    Item {
                        Layout.fillHeight: true
                        Layout.preferredWidth: height

                        AppearanceInstanceSpriteViewer {
                            id: preyMonsterDisplay
                            objectName: "preyMonsterDisplay"
                            width: 18
                            height: 18
                            anchors.centerIn: parent
                            appearanceInstanceSpriteInfo: modelData ? modelData.monsterIcon : null
                            visible: modelData ? modelData.isActive : false
                        }
                        Image {
                            objectName: "noPreyImage"
                            source: "/images/prey-noprey-small.png"
                            anchors.centerIn: parent
                            visible: !preyMonsterDisplay.visible
                        }
                    }

                    Image {
                        id: bonusIcon
                        source: modelData ? modelData.bonusIconSmall : "/images/prey-bonus-none-small.png"
                    }

                    ColumnLayout {
                        spacing: QuelmStyle.marginNarrow
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        QuelmText {
                            objectName: "preyMonsterName"
                            text: modelData && modelData.isActive ? modelData.monsterName : qsTrId("prey_inactive")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        SlimProgressbar {
                            objectName: "preyTimeLeftBar"
                            height: QuelmStyle.slimProgressBarHeight
                            Layout.preferredHeight: QuelmStyle.slimProgressBarHeight
                            progressbarPercent: modelData && modelData.isActive ? modelData.timeLeftProgress : 0
                            progressbarColor: QuelmStyle.preyProgressBarColor
                            progressbarBackgroundColor: "transparent"
                            Layout.fillWidth: true
                        }
                    }
                }

                Tooltip {
                    objectName: "preySlotTooltip"
                    anchors.fill: parent
                    // The catalogue text breaks its lines with markup; the monster name is escaped.
                    textFormat: Text.StyledText
                    text: preySidebarWidget.rowTooltip(modelData)
                }
            }

            MouseArea {
                anchors.fill: parent
                z: -1
                onClicked: {
                    if (preySidebarWidget.hasController()) {
                        preySidebarWidget.widgetController.requestOpenPreyDialog()
                    }
                }
            }
        }
    }

    Lenshelp {
        anchors.fill: parent
        caption: qsTrId("preywidget_lenshelp_caption")
        content: qsTrId("preywidget_lenshelp")
        triggerRect: mapFromItem(preySidebarWidget.widgetRoot, 0, 0,
                                 preySidebarWidget.widgetRoot.width, preySidebarWidget.widgetRoot.height)
    }
}
