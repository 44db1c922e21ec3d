import QtQuick 2.5
import QtQuick.Controls 1.4
import "qrc:/qmlcomponents"

QuelmTableView {
    id: tableView

    property var permanentlyCheckbox: null
    property color permanenltyColor: "blue"
    property bool enableAutoFocusHandling: true

    function selectRow(rowIndex) {
        selection.clear()
        selection.select(rowIndex, rowIndex)
        currentRow = rowIndex
        positionViewAtRow(rowIndex, ListView.Contain)
    }

    Connections {
        target: tableView.selection
        function onSelectionChanged() {
            if (tableView.permanentlyCheckbox === null || tableView.permanentlyCheckbox === undefined) {
                return
            }
            if (tableView.selection.count === 0) {
                tableView.permanentlyCheckbox.checked = false
                return
            }
            tableView.selection.forEach(function(rowIndex) {
                var entries = tableView.model
                if (entries !== null && entries !== undefined && entries[rowIndex] !== undefined) {
                    tableView.permanentlyCheckbox.checked = entries[rowIndex].permanently
                }
            })
        }
    }

    TableViewColumn {
        role: "name"
    }

    itemDelegate: Item {
        id: delegateRoot
        anchors.fill: parent

        function editingFinished() {
            if (modelData !== null && modelData !== undefined) {
                modelData.name = textInputRepresentation.text
            }
            textInputRepresentation.focus = false
            if (modelData !== null && modelData !== undefined) {
                modelData.editmodeEnabled = false
            }
        }

        QuelmText {
            id: textRepresenation
            anchors.fill: parent
            anchors.leftMargin: 2
            anchors.rightMargin: QuelmStyle.marginRelated
            elide: styleData.elideMode
            horizontalAlignment: styleData.textAlignment
            verticalAlignment: TextInput.AlignVCenter
            text: styleData.value !== undefined ? styleData.value : ""
            color: (modelData !== null && modelData !== undefined && modelData.permanently) ? tableView.permanenltyColor
                   : styleData.selected ? QuelmStyle.textFieldSelectionTextColor : QuelmStyle.textFieldTextColor
            visible: !(modelData !== null && modelData !== undefined && modelData.editmodeEnabled)
        }

        MouseArea {
            id: mouseArea
            anchors.fill: parent
            enabled: textRepresenation.visible
            onClicked: tableView.selectRow(styleData.row)
            onDoubleClicked: {
                if (modelData !== null && modelData !== undefined) {
                    modelData.editmodeEnabled = true
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            color: QuelmStyle.textFieldBackgroundColor
            visible: !textRepresenation.visible
            onVisibleChanged: {
                if (visible) {
                    textInputRepresentation.forceActiveFocus()
                }
            }

            QuelmTextInput {
                id: textInputRepresentation
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: QuelmStyle.marginRelated
                horizontalAlignment: styleData.textAlignment
                maximumLength: QuelmStyle.maxCharacterNameLength
                text: styleData.value !== undefined ? styleData.value : ""
                onAccepted: delegateRoot.editingFinished()
                // Return and Enter end the edit of this one name; the dialog's own Return, which
                // applies the lists, waits for the next press.
                Keys.onReturnPressed: delegateRoot.editingFinished()
                Keys.onEnterPressed: delegateRoot.editingFinished()
                onActiveFocusChanged: {
                    if (activeFocus) {
                        selectAll()
                    } else if (modelData !== null && modelData !== undefined) {
                        modelData.name = text
                        if (tableView.enableAutoFocusHandling) {
                            modelData.editmodeEnabled = false
                        }
                    }
                }
                Keys.onUpPressed: {
                    delegateRoot.editingFinished()
                    event.accepted = false
                }
                Keys.onDownPressed: {
                    delegateRoot.editingFinished()
                    event.accepted = false
                }
            }

            Image {
                source: "/images/skin/classic/horizontal-line-dark.png"
                fillMode: Image.Tile
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
            }

            Image {
                source: "/images/skin/classic/horizontal-line-bright.png"
                fillMode: Image.Tile
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
            }
        }
    }
}
