import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmFrame3PixelFilled {
    id: root

    readonly property int contentStartMargin: borderWidth + 1
    property QtObject controller: null

    width: contextContent.width + 2 * contentStartMargin
    height: contextContent.height + 2 * contentStartMargin

    ColumnLayout {
        id: contextContent
        objectName: "contextContent"

        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: root.contentStartMargin
        spacing: QuelmStyle.entrySpacingVertical

        Repeater {
            id: entryRepeater
            objectName: "entryRepeater"

            model: (root.controller !== null && root.controller !== undefined) ? root.controller.entries : undefined
            // The widest entry sets the width while entries exist; cleared entries start it afresh.
            onCountChanged: {
                if (count === 0) {
                    contextContent.width = 0
                }
            }

            delegate: ColumnLayout {
                spacing: 0

                QuelmHorizontalSeparator {
                    visible: modelData.isSeparator
                    Layout.fillWidth: true
                    Layout.bottomMargin: QuelmStyle.entrySpacingVertical
                }

                Rectangle {
                    objectName: "contextMenuEntry"
                    visible: !modelData.isSeparator
                    implicitHeight: 16
                    implicitWidth: contextContent.width
                    color: mouseArea.containsMouse ? QuelmStyle.contextMenuSelectedBackgroundColor : "transparent"

                    MouseArea {
                        id: mouseArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            modelData.toggled(!checkBox.checked)
                            modelData.triggered()
                        }
                    }

                    RowLayout {
                        spacing: 0
                        height: parent.height
                        onWidthChanged: contextContent.width = Math.max(contextContent.width, width)

                        RowLayout {
                            id: entryContent
                            spacing: 0
                            Layout.alignment: Qt.AlignVCenter
                            Layout.minimumWidth: contextContent.width

                            Item {
                                Layout.fillHeight: true
                                Layout.minimumWidth: QuelmStyle.entryPartMargin
                            }
                            QuelmCheckBox {
                                id: checkBox
                                visible: modelData.checkable
                                checked: modelData.checked
                                onClicked: {
                                    modelData.toggled(checked)
                                    modelData.triggered()
                                }
                            }
                            QuelmText {
                                id: entryText
                                text: modelData.text
                                textFormat: Text.PlainText
                                styleType: "ContextMenu"
                                style: Text.Outline
                                styleColor: QuelmStyle.contextMenuOutlineColor
                            }
                            Item {
                                Layout.fillHeight: true
                                Layout.fillWidth: true
                                Layout.minimumWidth: QuelmStyle.minAfterEntrySpace
                            }
                            QuelmText {
                                text: modelData.shortcutString
                                textFormat: Text.PlainText
                                styleType: "ContextMenu"
                                style: Text.Outline
                                styleColor: QuelmStyle.contextMenuOutlineColor
                                visible: text.length > 0
                            }
                            Item {
                                Layout.fillHeight: true
                                Layout.minimumWidth: QuelmStyle.entryPartMargin
                            }
                        }
                    }
                }
            }
        }
    }
}
