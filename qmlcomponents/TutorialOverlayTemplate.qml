import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

Item {
    id: baseplate

    property alias htmlText: textElement.text
    property alias caption: captionElement.text
    property alias showBorder: borderItem.visible
    property alias textHintRectangle: textHintRectangle.anchors
    property int textHintRectangleBorderOffset: showBorder ? QuelmStyle.tutorialTextHintWithMarkerVisibleOffset : QuelmStyle.tutorialTextHintStandardOffset
    property alias textAnchor: textHintRectangle.state
    property bool textHintVisible: htmlText != ""

    Rectangle {
        id: borderItem
        objectName: "borderItem"
        anchors.fill: parent
        anchors.margins: -QuelmStyle.tutorialMarkerBorderMargins
        color: "transparent"
        border.width: QuelmStyle.tutorialMarkerBorderWidth
        border.color: QuelmStyle.tutorialMarkerColor
        radius: QuelmStyle.tutorialMarkerCornerRadius
        visible: true
    }

    SequentialAnimation {
        running: borderItem.visible
        loops: Animation.Infinite

        NumberAnimation {
            target: borderItem
            property: "opacity"
            to: 0
            duration: 500
        }
        NumberAnimation {
            target: borderItem
            property: "opacity"
            to: 1
            duration: 500
        }
    }

    QuelmRadiusedSemiTranspartentRectangle {
        id: textHintRectangle
        objectName: "textHintRectangle"
        color: QuelmStyle.tutorialBackgroundColor
        // The box follows the natural width of the hint text; taking the laid-out width of the
        // text instead would feed the box's width back into itself.
        width: textElement.implicitWidth + 2 * QuelmStyle.lenshelpContentMargin
        height: contentLayout.height + 2 * QuelmStyle.lenshelpContentMargin
        visible: baseplate.textHintVisible
        z: 9999
        state: "topCenter"

        ColumnLayout {
            id: contentLayout
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: QuelmStyle.lenshelpContentMargin
            spacing: QuelmStyle.marginRelated

            QuelmText {
                id: captionElement
                objectName: "captionElement"
                text: "Caption"
                styleType: "LenshelpCaption"
                style: Text.Outline
                styleColor: QuelmStyle.lenshelpCaptionOutlineColor
                Layout.fillWidth: true
            }

            QuelmText {
                id: textElement
                objectName: "textElement"
                text: "Content"
                styleType: "LenshelpContent"
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                lineHeight: 1.1
                style: Text.Outline
                styleColor: QuelmStyle.lenshelpCaptionOutlineColor
                Layout.fillWidth: true
            }
        }

        states: [
            State {
                name: "topLeft"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.bottom: baseplate.top
                    anchors.left: baseplate.left
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.bottomMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "topCenter"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.bottom: baseplate.top
                    anchors.horizontalCenter: baseplate.horizontalCenter
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.bottomMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "topRight"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.bottom: baseplate.top
                    anchors.right: baseplate.right
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.bottomMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "bottomLeft"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.top: baseplate.bottom
                    anchors.left: baseplate.left
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.topMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "bottomCenter"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.top: baseplate.bottom
                    anchors.horizontalCenter: baseplate.horizontalCenter
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.topMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "bottomRight"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.top: baseplate.bottom
                    anchors.right: baseplate.right
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.topMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "leftBottom"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.right: baseplate.left
                    anchors.bottom: baseplate.bottom
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.rightMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "leftCenter"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.right: baseplate.left
                    anchors.verticalCenter: baseplate.verticalCenter
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.rightMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "leftTop"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.right: baseplate.left
                    anchors.top: baseplate.top
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.rightMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "rightBottom"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.left: baseplate.right
                    anchors.bottom: baseplate.bottom
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.leftMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "rightCenter"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.left: baseplate.right
                    anchors.verticalCenter: baseplate.verticalCenter
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.leftMargin: baseplate.textHintRectangleBorderOffset
                }
            },
            State {
                name: "rightTop"
                AnchorChanges {
                    target: textHintRectangle
                    anchors.left: baseplate.right
                    anchors.top: baseplate.top
                }
                PropertyChanges {
                    target: textHintRectangle
                    anchors.leftMargin: baseplate.textHintRectangleBorderOffset
                }
            }
        ]
    }
}
