import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    id: vipSidebarWidget

    property var vipModel: null

    function nameStyle(highlighted, state) {
        if (highlighted === true) {
            return "VipHighlight"
        }
        if (state === 0) {
            return "VipOffline"
        }
        if (state === 2) {
            return "VipPending"
        }
        return "VipOnline"
    }

    caption: qsTrId("vip_caption")
    picSource: "/images/skin/classic/icon-vip-widget.png"
    initialContentHeight: 200

    QuelmScrollView {
        id: vipListScrollView
        anchors.fill: parent

        ListView {
            id: vipListView
            objectName: "vipListView"
            anchors.fill: parent
            anchors.margins: 2
            model: vipSidebarWidget.vipModel
            interactive: false
            pixelAligned: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: 3

            section.property: (vipSidebarWidget.vipModel !== null && vipSidebarWidget.vipModel !== undefined
                               && vipSidebarWidget.vipModel.showGroups) ? "groupName" : ""
            section.delegate: Item {
                id: sectionComponent
                objectName: "vipGroupHeader"
                width: vipListView.width
                height: sectionLayout.height

                MouseArea {
                    anchors.fill: sectionLayout
                    acceptedButtons: Qt.RightButton
                    onClicked: vipSidebarWidget.widgetController.onVipOrGroupClicked("", section, mouse.button,
                                                                                     mouse.modifiers)
                }

                ColumnLayout {
                    id: sectionLayout
                    spacing: 2
                    width: vipListView.width
                    visible: true

                    Item {
                        height: 2
                        Layout.fillWidth: true
                    }
                    QuelmText {
                        styleType: "VipGroup"
                        textFormat: Text.PlainText
                        text: section === "" ? qsTrId("vip_ungrouped_group_name") : section
                        Layout.fillWidth: true
                    }
                    QuelmHorizontalSeparator {
                        Layout.fillWidth: true
                    }
                    Item {
                        height: 2
                        Layout.fillWidth: true
                    }
                }
            }

            delegate: MouseArea {
                objectName: "vipRow"
                acceptedButtons: Qt.RightButton
                height: vipRowEntry.height
                // The list's width rather than anchors: a row is parentless while the proxy re-sorts.
                width: vipListView.width
                onClicked: vipSidebarWidget.widgetController.onVipOrGroupClicked(vipName, "", mouse.button,
                                                                                 mouse.modifiers)

                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton
                    onDoubleClicked: vipSidebarWidget.widgetController.onVipDoubleClicked(vipName)
                }

                RowLayout {
                    id: vipRowEntry
                    spacing: 4
                    anchors.left: parent.left
                    anchors.right: parent.right

                    Image {
                        source: "image://vip-icons/" + vipIconId
                    }
                    QuelmText {
                        id: nameText
                        objectName: "vipNameText"
                        text: vipName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        styleType: vipSidebarWidget.nameStyle(vipHighlighted, vipState)
                    }
                }
            }

            footer: Item {
                height: QuelmStyle.vipListBottomMargin
            }

            MouseArea {
                anchors.fill: parent
                z: parent.z - 1
                acceptedButtons: Qt.RightButton
                onClicked: {
                    if (vipSidebarWidget.hasController()) {
                        vipSidebarWidget.widgetController.onWidgetClicked(mouse.button, mouse.modifiers)
                    }
                }
            }
        }
    }

    Lenshelp {
        anchors.fill: parent
        caption: qsTrId("vip_caption")
        content: qsTrId("vip_widget_lenshelp")
        triggerRect: mapFromItem(vipSidebarWidget.widgetRoot, 0, 0,
                                 vipSidebarWidget.widgetRoot.width, vipSidebarWidget.widgetRoot.height)
    }
}
