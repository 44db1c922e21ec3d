import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarPanel {
    id: premiumPanel

    property bool maximized: (panelController === null || panelController === undefined) ? false : panelController.isMaximized
    property bool highlight: (panelController === null || panelController === undefined) ? false
                                                                                           : panelController.highlightMaximizeButton

    ColumnLayout {
        id: premiumFeaturesRegion
        objectName: "premiumFeaturesRegion"
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginRelated

        states: [
            State {
                name: "MAXIMIZED"
                when: premiumPanel.maximized
                PropertyChanges { target: premiumFeatureList; visible: true }
                PropertyChanges { target: minButton; visible: true }
                PropertyChanges { target: maxButton; visible: false }
            }
        ]

        RowLayout {
            spacing: 4
            Layout.fillWidth: true

            Image {
                source: "/images/skin/classic/pic-premium.png"
            }
            QuelmText {
                text: qsTrId("premium_features_caption")
                Layout.fillWidth: true
            }
            QuelmIconButton {
                id: minButton
                objectName: "premiumMinButton"
                visible: false
                sourceUp: "/images/skin/classic/min-button-small-up.png"
                sourceDown: "/images/skin/classic/min-button-small-down.png"
                tooltipText: qsTrId("hide_premium_features_tooltip")
                onClicked: {
                    if (panelController !== null && panelController !== undefined) {
                        panelController.minimizePanel()
                    } else {
                        premiumFeaturesRegion.state = ""
                    }
                }
            }
            QuelmIconButton {
                id: maxButton
                objectName: "premiumMaxButton"
                sourceUp: highlight ? "/images/skin/classic/max-button-small-highlight-up.png"
                                    : "/images/skin/classic/max-button-small-up.png"
                sourceDown: highlight ? "/images/skin/classic/max-button-small-highlight-down.png"
                                      : "/images/skin/classic/max-button-small-down.png"
                tooltipText: qsTrId("show_premium_features_tooltip")
                onClicked: {
                    if (panelController !== null && panelController !== undefined) {
                        panelController.maximizePanel()
                    } else {
                        premiumFeaturesRegion.state = "MAXIMIZED"
                    }
                }
            }
        }

        QuelmFrame1PixelDown {
            id: premiumFeatureList
            objectName: "premiumFeatureList"
            visible: false
            Layout.fillWidth: true
            Layout.preferredHeight: messagesLayout.height + 2 * (borderWidth + QuelmStyle.marginNarrow)

            ColumnLayout {
                id: messagesLayout
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: premiumFeatureList.borderWidth
                anchors.topMargin: premiumFeatureList.borderWidth + QuelmStyle.marginNarrow

                Repeater {
                    objectName: "premiumMessageRepeater"
                    model: (panelController === null || panelController === undefined) ? [] : panelController.premiumMessages

                    ColumnLayout {
                        id: delegateRoot
                        spacing: QuelmStyle.marginNarrow
                        Layout.fillWidth: true

                        QuelmHorizontalSeparator {
                            visible: index !== 0
                            Layout.fillWidth: true
                        }
                        RowLayout {
                            spacing: QuelmStyle.marginNarrow
                            Layout.fillWidth: true
                            Layout.leftMargin: QuelmStyle.marginNarrow
                            Layout.rightMargin: QuelmStyle.marginNarrow

                            Image {
                                source: modelData.imageUrl
                            }
                            QuelmText {
                                objectName: "premiumMessageText"
                                text: modelData.message
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                            }
                        }
                    }
                }
            }
        }
    }
}
