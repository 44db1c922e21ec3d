import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    id: skillsSidebarWidget

    signal rightButtonClicked()
    signal beforeTooltipShow()
    signal openStoreWithXpBoost()

    caption: qsTrId("skills_caption")
    picSource: "/images/skin/classic/icon-skills-widget.png"
    initialContentHeight: 200
    maxContentHeight: skillsFlickable.contentHeight

    function valueStyle(row) {
        if (row === null || row === undefined) {
            return "Dialog"
        }
        switch (row.valueStringColor) {
        case SkillsWidgetEntryData.MODIFIER_POSITIVE:
            return "ModifierPositive"
        case SkillsWidgetEntryData.MODIFIER_NEGATIVE:
            return "ModifierNegative"
        case SkillsWidgetEntryData.MODIFIER_ZERO:
            return "ModifierZero"
        default:
            return "Dialog"
        }
    }

    function componentFor(separatorType) {
        if (separatorType === SkillsWidgetEntryData.NONE) {
            return textComponent
        }
        if (separatorType === SkillsWidgetEntryData.CAPTION) {
            return captionComponent
        }
        if (separatorType === SkillsWidgetEntryData.SEPARATOR) {
            return separatorComponent
        }
        if (separatorType === SkillsWidgetEntryData.XP_BOOST_BUTTON) {
            return xpButtonSeparatorComponent
        }
        return null
    }

    QuelmScrollView {
        id: skillsScrollView
        anchors.fill: parent

        Flickable {
            id: skillsFlickable
            objectName: "skillsFlickable"
            interactive: false
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: skillsContent.width
            contentHeight: skillsContent.height + skillsContent.y + 5

            ColumnLayout {
                id: skillsContent
                objectName: "skillsContent"
                x: 6
                y: 8
                spacing: 1
                width: skillsScrollView.viewport.width - 2 * x

                Repeater {
                    objectName: "skillsRepeater"
                    model: skillsSidebarWidget.hasController() ? skillsSidebarWidget.widgetController.skillsModel : null
                    delegate: Loader {
                        Layout.fillWidth: true
                        sourceComponent: skillsSidebarWidget.componentFor(modelData.separatorType)
                        onLoaded: item.modelData = Qt.binding(function() { return modelData })
                    }
                }
            }
        }
    }

    MouseArea {
        width: skillsScrollView.viewport.width
        anchors.top: skillsScrollView.top
        anchors.bottom: skillsScrollView.bottom
        acceptedButtons: Qt.RightButton
        onClicked: skillsSidebarWidget.rightButtonClicked()
    }

    Lenshelp {
        anchors.fill: parent
        caption: qsTrId("skills_caption")
        content: qsTrId("skills_lensehelp")
        triggerRect: mapFromItem(skillsSidebarWidget.widgetRoot, 0, 0,
                                 skillsSidebarWidget.widgetRoot.width, skillsSidebarWidget.widgetRoot.height)
    }

    Component {
        id: textComponent

        Item {
            property var modelData: null
            width: skillsContent.width
            height: childrenRect.height
            implicitHeight: height

            ColumnLayout {
                id: skillsRowContent
                spacing: 0
                anchors.left: parent.left
                anchors.right: parent.right

                Item {
                    width: skillsContent.width
                    height: lineLabel.height
                    Layout.preferredWidth: skillsContent.width
                    Layout.preferredHeight: lineLabel.height

                    QuelmText {
                        id: lineLabel
                        styleType: "Dialog"
                        text: modelData !== null ? modelData.caption : ""
                        anchors.left: parent.left
                        anchors.right: valueString.left
                        elide: Text.ElideRight

                        property bool blink: false
                        onBlinkChanged: {
                            if (blink) {
                                blinkAnimation.restart()
                            }
                        }
                        Component.onCompleted: {
                            blink = Qt.binding(function() { return modelData !== null ? modelData.changeHighlight : false })
                        }

                        ColorAnimation on color {
                            id: blinkAnimation
                            from: QuelmStyle.white2
                            to: QuelmStyle.textColors["Dialog"]
                            duration: 1500
                            loops: 5
                            running: false
                        }
                    }

                    QuelmText {
                        id: valueString
                        objectName: "valueString"
                        text: modelData !== null ? modelData.valueString : ""
                        anchors.right: parent.right
                        styleType: skillsSidebarWidget.valueStyle(modelData)
                    }
                }

                Loader {
                    sourceComponent: modelData !== null && modelData.progressBarVisible ? progressBarComponent : null
                    visible: sourceComponent !== null
                    Layout.bottomMargin: 2
                    Layout.preferredHeight: QuelmStyle.slimProgressBarHeight
                    onLoaded: item.modelData = Qt.binding(function() { return modelData })
                }
            }

            Tooltip {
                anchors.fill: skillsRowContent
                text: modelData !== null ? modelData.tooltip : ""
                onBeforeTooltipShow: skillsSidebarWidget.beforeTooltipShow()
            }
        }
    }

    Component {
        id: progressBarComponent

        SlimProgressbar {
            property var modelData: null
            height: QuelmStyle.slimProgressBarHeight
            width: skillsContent.width
            progressbarColor: modelData !== null ? modelData.progressBarColor : "white"
            progressbarPercent: modelData !== null ? modelData.progressBarValue : 0
            progressbarBackgroundColor: "transparent"
        }
    }

    Component {
        id: captionComponent

        QuelmText {
            id: caption
            property var modelData: null
            styleType: "Dialog"
            width: skillsContent.width
            text: modelData !== null ? modelData.caption : ""

            Tooltip {
                anchors.fill: parent
                text: caption.modelData !== null ? caption.modelData.tooltip : ""
                onBeforeTooltipShow: skillsSidebarWidget.beforeTooltipShow()
            }
        }
    }

    Component {
        id: separatorComponent

        Item {
            property var modelData: null
            height: 10
            width: skillsContent.width

            QuelmHorizontalSeparator {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Component {
        id: xpButtonSeparatorComponent

        Item {
            id: xpButtonSeparator
            property var modelData: null
            width: skillsContent.width
            height: storeXpBoostButton.visible ? 16 : 10

            QuelmHorizontalSeparator {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }

            QuelmIconButton {
                id: storeXpBoostButton
                objectName: "storeXpBoostButton"
                anchors.centerIn: parent
                visible: xpButtonSeparator.modelData !== null ? xpButtonSeparator.modelData.showButton : false
                sourceUp: "/images/button-store-storexp-up.png"
                sourceDown: "/images/button-store-storexp-down.png"
                tooltipText: qsTrId("store_xp_boost_tooltip")
                onClicked: skillsSidebarWidget.openStoreWithXpBoost()
            }
        }
    }
}
