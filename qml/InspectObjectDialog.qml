import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmDialog {
    id: inspectObjectDialog

    property var controller: null

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function closeDialog() {
        if (hasController()) {
            controller.okButtonClicked()
        }
    }

    caption: qsTrId("inspect_object_caption")
    width: 2 * QuelmStyle.dialogMarginBorder + 450
    initialFocusItem: inspectObjectDialog
    onReturnPressedFunction: closeDialog
    onCancelPressedFunction: closeDialog

    Component {
        id: inspectObjectView64x64

        ColumnLayout {
            property var inspectModel: modelData

            spacing: QuelmStyle.marginRelated
            Layout.fillWidth: true

            RowLayout {
                spacing: QuelmStyle.marginRelated
                Layout.fillWidth: true

                AppearanceInstanceSpriteViewer {
                    objectName: "inspectObjectSprite"
                    appearanceInstanceSpriteInfo: inspectModel.displaySprite
                    fixedScaleFactor: QuelmStyle.inspectObjectScaleFactor
                    smoothTextureFiltering: hasController() ? controller.clientSettingSmoothFiltering : false
                    Layout.preferredWidth: QuelmStyle.inspectObjectSpriteOuterSize
                    Layout.preferredHeight: QuelmStyle.inspectObjectSpriteOuterSize
                }

                QuelmText {
                    objectName: "inspectObjectHeading"
                    text: qsTrId("inspect_inspecting").arg(inspectModel.objectName)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    Layout.alignment: Qt.AlignBottom | Qt.AlignLeft
                    Layout.fillWidth: true
                }

                Repeater {
                    model: inspectModel.imbumentIcons

                    BorderImage {
                        objectName: "imbuementIconFrame"
                        source: "/images/1pixel-down-frame.png"
                        border.left: 1
                        border.right: 1
                        border.top: 1
                        border.bottom: 1
                        horizontalTileMode: BorderImage.Repeat
                        verticalTileMode: BorderImage.Repeat
                        Layout.preferredWidth: QuelmStyle.inspectObjectSpriteOuterSize
                        Layout.preferredHeight: QuelmStyle.inspectObjectSpriteOuterSize

                        Image {
                            source: modelData
                            anchors.centerIn: parent
                        }
                    }
                }
            }

            QuelmTextArea {
                objectName: "objectInformation"
                readOnly: true
                text: inspectModel.objectInformation
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.Wrap
                KeyNavigation.tab: inspectObjectDialog
                flickableItem.boundsBehavior: Flickable.StopAtBounds
                Layout.preferredHeight: 150
                Layout.fillWidth: true
            }
        }
    }

    ColumnLayout {
        spacing: QuelmStyle.marginUnrelated
        anchors.left: parent.left
        anchors.right: parent.right

        QuelmScrollView {
            id: inspectObjectScrollView
            objectName: "inspectObjectScrollView"
            verticalScrollBarPolicy: Qt.ScrollBarAsNeeded
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(460, inspectObjectViews.height)

            Flickable {
                interactive: false
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: inspectObjectViews.width
                contentHeight: inspectObjectViews.height

                ColumnLayout {
                    id: inspectObjectViews
                    objectName: "inspectObjectViews"
                    spacing: QuelmStyle.marginUnrelated
                    // Room for the scroll bar once the views are higher than the page.
                    width: inspectObjectScrollView.width
                           - (height > inspectObjectScrollView.height ? 12 + QuelmStyle.marginRelated : 0)

                    Repeater {
                        model: hasController() ? controller.inspectObjectList : null
                        delegate: inspectObjectView64x64
                    }
                }
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginRelated
            Layout.alignment: Qt.AlignRight

            QuelmIconButton {
                objectName: "copyButton"
                sourceUp: "/images/button-copytoclipboard-up.png"
                sourceDown: "/images/button-copytoclipboard-down.png"
                tooltipText: qsTrId("inspect_copy_information")
                onClicked: {
                    if (hasController()) {
                        controller.copyToClipboarClicked()
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                objectName: "closeButton"
                text: qsTrId("close")
                onClicked: inspectObjectDialog.closeDialog()
            }
        }
    }
}
