import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

// Creates or edits a minimap marker: a short description and one of the marker symbols.
QuelmDialog {
    id: enterTextDialog

    property QtObject controller: null
    property alias text: enteredTextField.text
    property int symbolID: 0

    function sendEnteredDataToController() {
        if (controller !== null && controller !== undefined) {
            controller.onOkClicked(enteredTextField.text, symbolID)
        }
    }

    // Wide enough for a full row of symbols whatever the size of their buttons.
    width: Math.max(285, symbolGrid.implicitWidth + 2 * QuelmStyle.dialogMarginBorder)
    caption: qsTrId("editminimapmark_caption")
    onReturnPressedFunction: sendEnteredDataToController
    onCancelPressedFunction: (controller === null || controller === undefined) ? null : controller.onCancelClicked
    initialFocusItem: enteredTextField

    ColumnLayout {
        id: columns
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: QuelmStyle.marginRelated

        QuelmText {
            styleType: "Dialog"
            text: qsTrId("editminimapmark_description")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        QuelmTextField {
            id: enteredTextField
            objectName: "enteredTextField"
            maximumLength: 100
            focus: true
            KeyNavigation.tab: enteredTextField
            Layout.fillWidth: true
        }

        QuelmText {
            styleType: "Dialog"
            text: qsTrId("editminimapmark_select_type")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: QuelmStyle.marginRelated
        }

        GridLayout {
            id: symbolGrid
            objectName: "symbolGrid"
            columns: QuelmStyle.numberOfMinimapMarkersPerSelectRow
            columnSpacing: QuelmStyle.marginRelated
            rowSpacing: QuelmStyle.marginRelated

            ExclusiveGroup {
                id: selectedMinimapMarker
            }

            Repeater {
                model: QuelmStyle.numberOfMinimapMarkers
                delegate: QuelmIconSelectionButton {
                    objectName: "symbolButton" + modelData
                    iconPath: "image://minimap-markers/" + modelData
                    checked: modelData === enterTextDialog.symbolID
                    exclusiveGroup: selectedMinimapMarker
                    onClicked: enterTextDialog.symbolID = modelData
                }
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginUnrelated
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                id: okButton
                objectName: "okButton"
                text: qsTrId("ok")
                isDefault: true
                onClicked: enterTextDialog.sendEnteredDataToController()
            }

            QuelmButton {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTrId("cancel")
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.onCancelClicked()
                    }
                }
            }
        }
    }
}
