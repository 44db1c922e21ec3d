import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmDialog {
    id: editTextDialog

    property var controller: null

    function hasController() {
        return controller !== null && controller !== undefined
    }

    width: 313
    caption: hasController() ? controller.modelData.dialogCaption : qsTrId("edit_text_caption")
    onReturnPressedFunction: function() {
        if (confirmButton.visible) {
            confirmButton.clicked()
        }
    }
    onCancelPressedFunction: function() {
        cancelButton.clicked()
    }
    initialFocusItem: editTextArea

    Item {
        width: parent.width
        height: 265

        ColumnLayout {
            spacing: QuelmStyle.marginUnrelated
            anchors.top: parent.top
            anchors.bottom: bottomMenuBar.top
            anchors.bottomMargin: 2 * QuelmStyle.marginUnrelated
            anchors.left: parent.left
            anchors.right: parent.right

            RowLayout {
                objectName: "descriptionLine"
                spacing: QuelmStyle.marginUnrelated
                visible: descriptionText.text.length > 0

                Image {
                    objectName: "listPicture"
                    source: "/images/edit-list-logo.png"
                    visible: !appearanceInstanceViewer.visible
                }

                AppearanceInstanceSpriteViewer {
                    id: appearanceInstanceViewer
                    objectName: "appearanceInstanceViewer"
                    width: 32
                    height: 32
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    appearanceInstanceSpriteInfo: hasController() ? controller.modelData.displaySprite : null
                    visible: hasController() ? controller.modelData.hasDisplaySprite : false
                }

                QuelmText {
                    id: descriptionText
                    objectName: "descriptionText"
                    styleType: "Dialog"
                    text: hasController() ? controller.modelData.editDescription : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }

            QuelmTextArea {
                id: editTextArea
                objectName: "editTextArea"

                property bool cursorMovedToEnd: false

                function pushCursorToEnd() {
                    cursorPosition = length
                    cursorMovedToEnd = true
                }

                // A new text leaves the cursor at its end and the view scrolled there; a text to
                // read (the licences) starts at its top.
                function showStartOfTextToRead() {
                    if (readOnly) {
                        cursorPosition = 0
                        flickableItem.contentY = 0
                    }
                }

                // The text comes only once readOnly and maximumLength hold the request's values,
                // whichever of the bindings runs first when the controller arrives: a text to read is
                // never filtered, and one to write is filtered once.
                property bool takesTheRequestsText: hasController()
                                                    && readOnly === !controller.modelData.textIsEditable
                                                    && maximumLength === controller.modelData.maximumEditTextLength

                text: takesTheRequestsText ? controller.modelData.editText : ""
                textFormat: TextEdit.PlainText
                readOnly: hasController() ? !controller.modelData.textIsEditable : false
                maximumLength: hasController() ? controller.modelData.maximumEditTextLength : -1
                wrapMode: TextEdit.Wrap
                KeyNavigation.tab: editTextArea
                Layout.fillWidth: true
                Layout.fillHeight: true
                flickableItem.boundsBehavior: Flickable.StopAtBounds
                onTextChanged: showStartOfTextToRead()
                onReadOnlyChanged: showStartOfTextToRead()

                onActiveFocusChanged: {
                    if (focus && !readOnly && !cursorMovedToEnd) {
                        scrollToEndTimer.start()
                    }
                }

                Timer {
                    id: scrollToEndTimer
                    interval: 0
                    repeat: false
                    onTriggered: editTextArea.pushCursorToEnd()
                }
            }
        }

        ColumnLayout {
            id: bottomMenuBar
            spacing: QuelmStyle.marginUnrelated
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            Layout.alignment: Qt.AlignBottom

            QuelmHorizontalSeparator {
                Layout.fillWidth: true
            }

            RowLayout {
                spacing: QuelmStyle.marginRelated
                Layout.alignment: Qt.AlignRight

                QuelmButton {
                    id: confirmButton
                    objectName: "confirmButton"
                    text: qsTrId("ok")
                    visible: hasController() ? controller.modelData.textIsEditable : true
                    onClicked: {
                        if (hasController()) {
                            controller.submitNewText(editTextArea.text)
                        }
                    }
                }

                QuelmButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    text: confirmButton.visible ? qsTrId("cancel") : qsTrId("ok")
                    onClicked: {
                        if (hasController()) {
                            controller.abortEditing()
                        }
                    }
                }
            }
        }
    }
}
