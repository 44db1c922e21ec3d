import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

ColumnLayout {
    id: hotkeyOptions

    property alias hotkeySetNamesModel: comboBoxHotkeyPresets.model
    property alias currentHotkeySetIndex: comboBoxHotkeyPresets.currentIndex
    property var hotkeyActionsModel: null
    property real oldListPosition: 0
    property QtObject currentHotkeyAction: null
    property alias autoSwitchHotkeyPreset: radioButtonAutoSwitchHotkeyPreset.checked
    property alias showDynamicHotkeysFirst: checkboxShowDynamicHotkeysFirst.checked
    property bool currentChatModeIsOn: false
    property alias hotkeyTableViewCurrentRow: hotkeyTableView.currentRow

    signal hotkeyActionSelected(int index)
    signal startTargetSelection()
    signal clearObject()
    signal onAutoSwitchHotkeyPresetChanged(bool checked)
    signal onShowDynamicHotkeysFirstChanged(bool checked)
    signal onHotkeysChatModeChanged(bool ChatModeOn)
    signal onAddHotkeyPreset()
    signal onCloneCurrentHotkeyPreset()
    signal onRenameCurrentHotkeyPreset()
    signal onRemoveCurrentHotkeyPreset()
    signal onSelectHotkeyPreset(string newHotkeyPreset)
    signal onEnterNewHotkeyForAction(int rowIndex, int keyIndex)
    signal onResetCurrentHotkeyPreset()

    // A row's texts are in the colour of its kind; on the chosen row in the selection's text
    // colour, which every kind's would not read on.
    function rowTextColor(selected, row) {
        if (selected) {
            return QuelmStyle.textFieldSelectionTextColor
        }
        return row !== null && row !== undefined ? row.descriptionColor : QuelmStyle.white2
    }

    anchors.fill: parent
    spacing: QuelmStyle.marginUnrelated
    clip: true
    implicitHeight: childrenRect.height

    onHotkeyActionsModelChanged: {
        oldListPosition = hotkeyTableView.flickableItem.contentY
        hotkeyTableView.model = hotkeyActionsModel
        hotkeyTableView.flickableItem.contentY = oldListPosition
    }

    states: [
        State {
            name: "NO_HOTKEY_ACTION_SELECTED"
            when: currentHotkeyAction === null || currentHotkeyAction === undefined
            PropertyChanges {
                target: editHotkeyActionGroup
                enabled: false
            }
        },
        State {
            name: "CUSTOM_HOTKEY_ACTION_SELECTED"
            when: currentHotkeyAction !== null && currentHotkeyAction !== undefined
                  && !currentHotkeyAction.isStaticAction
            PropertyChanges {
                target: editHotkeyActionGroup
                enabled: true
            }
        },
        State {
            name: "STATIC_HOTKEY_ACTION_SELECTED"
            when: currentHotkeyAction !== null && currentHotkeyAction !== undefined
                  && currentHotkeyAction.isStaticAction
            PropertyChanges {
                target: editHotkeyActionGroup
                enabled: false
            }
        }
    ]

    ExclusiveGroup {
        id: hotkeyType
    }

    ColumnLayout {
        Layout.fillWidth: true

        RowLayout {
            spacing: QuelmStyle.marginRelated
            Layout.fillWidth: true

            QuelmComboBox {
                id: comboBoxHotkeyPresets
                objectName: "comboBoxHotkeyPresets"

                property string lastText: ""

                Layout.fillWidth: true
                Layout.preferredHeight: addHotkeyPreset.height
                onCurrentIndexChanged: {
                    var text = textAt(currentIndex)
                    if (text !== null && text !== undefined) {
                        lastText = text
                    }
                }
                onActivated: {
                    var text = textAt(index)
                    if (text !== null && text !== undefined && text != lastText) {
                        hotkeyOptions.onSelectHotkeyPreset(text)
                        lastText = text
                    }
                }
            }

            QuelmButton {
                id: addHotkeyPreset
                objectName: "addHotkeyPreset"
                text: qsTrId("hotkeys_add")
                Layout.preferredWidth: 30
                onClicked: hotkeyOptions.onAddHotkeyPreset()

                Tooltip {
                    text: qsTrId("hotkeys_add_tooltip")
                    anchors.fill: parent
                }
            }

            QuelmButton {
                id: cloneHotkeyPreset
                objectName: "cloneHotkeyPreset"
                text: qsTrId("hotkeys_copy")
                Layout.preferredWidth: 35
                onClicked: hotkeyOptions.onCloneCurrentHotkeyPreset()

                Tooltip {
                    text: qsTrId("hotkeys_copy_tooltip")
                    anchors.fill: parent
                }
            }

            QuelmButton {
                id: renameHotkeyPreset
                objectName: "renameHotkeyPreset"
                text: qsTrId("hotkeys_rename")
                Layout.preferredWidth: 45
                onClicked: hotkeyOptions.onRenameCurrentHotkeyPreset()

                Tooltip {
                    text: qsTrId("hotkeys_rename_tooltip")
                    anchors.fill: parent
                }
            }

            QuelmButton {
                id: removeHotkeyPreset
                objectName: "removeHotkeyPreset"
                text: qsTrId("hotkeys_remove")
                Layout.preferredWidth: 45
                enabled: comboBoxHotkeyPresets.count > 1
                onClicked: hotkeyOptions.onRemoveCurrentHotkeyPreset()

                Tooltip {
                    text: qsTrId("hotkeys_remove_tooltip")
                    anchors.fill: parent
                }
            }
        }

        QuelmMenuOptionCheckBox {
            id: radioButtonAutoSwitchHotkeyPreset
            objectName: "radioButtonAutoSwitchHotkeyPreset"
            text: qsTrId("hotkeys_autoswitch")
            Layout.fillWidth: true
            onCheckedChanged: hotkeyOptions.onAutoSwitchHotkeyPresetChanged(checked)
        }
    }

    ColumnLayout {
        Layout.fillWidth: true

        RowLayout {
            spacing: QuelmStyle.marginNarrow

            QuelmText {
                styleType: "Dialog"
                text: qsTrId("hotkeys_available_hotkeys")
            }

            QuelmButton {
                id: chatModeToggleButton
                objectName: "chatModeToggleButton"
                text: hotkeyOptions.currentChatModeIsOn ? qsTrId("chat_mode_on") : qsTrId("chat_mode_off")
                Layout.preferredWidth: 50
                onClicked: {
                    hotkeyOptions.currentChatModeIsOn = !hotkeyOptions.currentChatModeIsOn
                    hotkeyOptions.onHotkeysChatModeChanged(hotkeyOptions.currentChatModeIsOn)
                }

                Tooltip {
                    text: qsTrId("hotkeys_chatmodetoggle_tooltip")
                    anchors.fill: parent
                }
            }

            Item {
                Layout.fillWidth: true
            }

            QuelmCheckBox {
                id: checkboxShowDynamicHotkeysFirst
                objectName: "checkboxShowDynamicHotkeysFirst"
                text: qsTrId("hotkeys_show_dynamic_hotkeys_first")
                onCheckedChanged: hotkeyOptions.onShowDynamicHotkeysFirstChanged(checked)
            }

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                id: resetCurrentHotkeyPresetButton
                objectName: "resetCurrentHotkeyPresetButton"
                text: qsTrId("hotkeys_resetcurrentpreset")
                Layout.preferredWidth: 100
                onClicked: hotkeyOptions.onResetCurrentHotkeyPreset()

                Tooltip {
                    text: qsTrId("hotkeys_resetcurrentpreset_tooltip")
                    anchors.fill: parent
                }
            }
        }

        QuelmTableView {
            id: hotkeyTableView
            objectName: "hotkeyTableView"

            function incrementCurrentRow() {
                if (rowCount > 0) {
                    currentRow = Math.min(rowCount - 1, currentRow + 1)
                }
            }

            function decrementCurrentRow() {
                if (currentRow > -1 && rowCount > 0) {
                    currentRow = Math.max(0, currentRow - 1)
                }
            }

            focus: true
            headerVisible: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 100
            KeyNavigation.tab: hotkeyText

            onCurrentRowChanged: {
                selection.clear()
                if (currentRow > -1) {
                    selection.select(currentRow)
                }
            }

            Connections {
                target: hotkeyTableView.selection
                function onSelectionChanged() {
                    hotkeyTableView.selection.forEach(function(rowIndex) {
                        hotkeyOptions.hotkeyActionSelected(rowIndex)
                    })
                    if (hotkeyTableView.selection.count === 0) {
                        hotkeyOptions.hotkeyActionSelected(-1)
                    }
                }
            }

            Component.onCompleted: {
                if (rowCount > 0) {
                    hotkeyTableView.currentRow = 0
                    hotkeyTableView.selection.clear()
                    hotkeyTableView.selection.select(0)
                }
                forceActiveFocus()
            }

            onFocusChanged: {
                if (focus && hotkeyText.enabled) {
                    hotkeyText.forceActiveFocus()
                }
            }

            Keys.onUpPressed: {
                decrementCurrentRow()
                event.accepted = true
                hotkeyTableView.focus = true
            }
            Keys.onDownPressed: {
                hotkeyTableView.incrementCurrentRow()
                event.accepted = true
                hotkeyTableView.focus = true
            }
            Keys.onPressed: {
                var step
                if (event.key === Qt.Key_PageUp) {
                    for (step = 0; step < 12; ++step) {
                        hotkeyTableView.decrementCurrentRow()
                    }
                    event.accepted = true
                    hotkeyTableView.focus = true
                } else if (event.key === Qt.Key_PageDown) {
                    for (step = 0; step < 12; ++step) {
                        hotkeyTableView.incrementCurrentRow()
                    }
                    event.accepted = true
                    hotkeyTableView.focus = true
                }
            }
            Keys.onReturnPressed: {
                if (controller !== null && controller !== undefined) {
                    controller.onOkClicked()
                }
            }

            TableViewColumn {
                id: actionColumn
                role: "descriptionText"
                title: qsTrId("hotkeys_table_columnheader_label")
                width: 305
                delegate: Item {
                    anchors.fill: parent

                    readonly property var pieces: styleData.value !== undefined && styleData.value !== null
                                                  ? String(styleData.value).split(": ") : [""]

                    RowLayout {
                        id: actionCellLayout
                        anchors.fill: parent
                        spacing: QuelmStyle.marginNarrow

                        AppearanceInstanceSpriteViewer {
                            visible: modelData !== null && modelData !== undefined && modelData.isUseObject
                            appearanceInstanceSpriteInfo: modelData !== null && modelData !== undefined
                                                          ? modelData.appearanceInstanceSpriteInfo : null
                            Layout.preferredWidth: actionCellLayout.height
                            Layout.preferredHeight: actionCellLayout.height
                        }

                        QuelmText {
                            styleType: "Dialog"
                            color: QuelmStyle.white2
                            visible: pieces.length > 1
                            text: pieces[0] + ": "
                        }

                        QuelmText {
                            styleType: "Dialog"
                            Layout.fillWidth: true
                            elide: styleData.elideMode
                            color: hotkeyOptions.rowTextColor(styleData.selected, modelData)
                            text: pieces.length > 1 ? pieces[1] : pieces[0]
                        }

                        QuelmVerticalSeparator {
                        }
                    }
                }
            }

            TableViewColumn {
                id: firstKeyColumn
                role: "firstHotkeyText"
                title: qsTrId("hotkeys_table_columnheader_firstkey")
                width: 85
                delegate: Item {
                    anchors.fill: parent

                    RowLayout {
                        anchors.fill: parent
                        spacing: QuelmStyle.marginNarrow

                        QuelmText {
                            styleType: "Dialog"
                            text: styleData.value !== undefined && styleData.value !== null ? styleData.value : ""
                            elide: styleData.elideMode
                            color: hotkeyOptions.rowTextColor(styleData.selected, modelData)
                            Layout.leftMargin: QuelmStyle.marginNarrow
                            Layout.fillWidth: true

                            MouseArea {
                                anchors.fill: parent
                                onClicked: hotkeyOptions.onEnterNewHotkeyForAction(styleData.row, 0)
                            }
                        }

                        QuelmVerticalSeparator {
                        }
                    }
                }
            }

            TableViewColumn {
                id: secondKeyColumn
                role: "secondHotkeyText"
                title: qsTrId("hotkeys_table_columnheader_secondkey")
                width: 85
                delegate: Item {
                    anchors.fill: parent

                    RowLayout {
                        anchors.fill: parent
                        spacing: QuelmStyle.marginNarrow

                        QuelmText {
                            styleType: "Dialog"
                            text: styleData.value !== undefined && styleData.value !== null ? styleData.value : ""
                            elide: styleData.elideMode
                            color: hotkeyOptions.rowTextColor(styleData.selected, modelData)
                            Layout.leftMargin: QuelmStyle.marginNarrow
                            Layout.fillWidth: true

                            MouseArea {
                                anchors.fill: parent
                                onClicked: hotkeyOptions.onEnterNewHotkeyForAction(styleData.row, 1)
                            }
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: editHotkeyActionGroup
        objectName: "editHotkeyActionGroup"
        Layout.fillWidth: true

        states: [
            State {
                name: "EMPTY_OR_CHAT_TEXT_ACTION_SELECTED"
                when: currentHotkeyAction !== null && currentHotkeyAction !== undefined
                      && (currentHotkeyAction.isEmpty || currentHotkeyAction.isChatText)
                PropertyChanges {
                    target: hotkeyType
                    current: hotkeyTypeText
                }
                StateChangeScript {
                    script: hotkeyText.forceActiveFocus()
                }
            },
            State {
                name: "OBJECT_ACTION_SELECTED"
                when: currentHotkeyAction !== null && currentHotkeyAction !== undefined
                      && currentHotkeyAction.isUseObject
                PropertyChanges {
                    target: hotkeyType
                    current: hotkeyTypeObject
                }
            }
        ]

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: columnLayoutHotkeyTypeText.height

            ColumnLayout {
                id: columnLayoutHotkeyTypeText
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: QuelmStyle.marginRelated
                enabled: currentHotkeyAction === null || currentHotkeyAction === undefined
                         || !currentHotkeyAction.isUseObject

                QuelmRadioButton {
                    id: hotkeyTypeText
                    objectName: "hotkeyTypeText"
                    text: qsTrId("hotkeys_edit_text") + ":"
                    exclusiveGroup: hotkeyType
                    checked: currentHotkeyAction === null || currentHotkeyAction === undefined
                             ? false : (currentHotkeyAction.isChatText || currentHotkeyAction.isEmpty)
                    onCheckedChanged: hotkeyText.forceActiveFocus()
                }

                ColumnLayout {
                    spacing: QuelmStyle.marginRelated
                    enabled: hotkeyTypeText.checked
                    Layout.leftMargin: QuelmStyle.paragraphIndentation + QuelmStyle.marginRelated
                    Layout.rightMargin: Layout.leftMargin
                    Layout.fillWidth: true

                    QuelmTextField {
                        id: hotkeyText
                        objectName: "hotkeyText"

                        property QtObject currentHotkeyAction: hotkeyOptions.currentHotkeyAction

                        maximumLength: QuelmStyle.chatInputMaxLength
                        Layout.preferredHeight: 22
                        Layout.fillWidth: true
                        KeyNavigation.tab: hotkeyText
                        Keys.forwardTo: [hotkeyTableView]
                        onCurrentHotkeyActionChanged: {
                            chatTextBinding.target = null
                            if (currentHotkeyAction === null || currentHotkeyAction === undefined) {
                                return
                            }
                            hotkeyText.text = currentHotkeyAction.chatText
                            chatTextBinding.target = currentHotkeyAction
                        }

                        Binding {
                            id: chatTextBinding
                            property: "chatText"
                            value: hotkeyText.text
                        }
                    }

                    QuelmMenuOptionCheckBox {
                        id: sendAutomaticallyOption
                        objectName: "sendAutomaticallyOption"

                        property QtObject currentHotkeyAction: hotkeyOptions.currentHotkeyAction

                        text: qsTrId("hotkeys_send_automatically")
                        Layout.fillWidth: true
                        onCurrentHotkeyActionChanged: {
                            sendAutomaticallyBinding.target = null
                            if (currentHotkeyAction === null || currentHotkeyAction === undefined) {
                                return
                            }
                            sendAutomaticallyOption.checked = currentHotkeyAction.sendAutomatically
                            sendAutomaticallyBinding.target = currentHotkeyAction
                        }

                        Binding {
                            id: sendAutomaticallyBinding
                            property: "sendAutomatically"
                            value: sendAutomaticallyOption.checked
                        }
                    }
                }
            }

            Tooltip {
                anchors.fill: parent
                enabled: !columnLayoutHotkeyTypeText.enabled
                text: qsTrId("hotkeys_press_clear_to_edit").arg(qsTrId("hotkeys_edit_text"))
                      .arg(qsTrId("hotkeys_clear_object"))
            }
        }

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.fillWidth: true

            QuelmRadioButton {
                id: hotkeyTypeObject
                objectName: "hotkeyTypeObject"
                text: qsTrId("hotkeys_edit_object")
                exclusiveGroup: hotkeyType
                checked: currentHotkeyAction === null || currentHotkeyAction === undefined
                         ? false : currentHotkeyAction.isUseObject
            }

            RowLayout {
                enabled: hotkeyTypeObject.checked
                spacing: QuelmStyle.marginRelated
                Layout.leftMargin: QuelmStyle.paragraphIndentation + QuelmStyle.marginRelated
                Layout.rightMargin: Layout.leftMargin
                Layout.fillWidth: true

                QuelmFrame1PixelDown {
                    Layout.preferredHeight: Math.max(34, objectSelectionButtons.childrenRect.height,
                                                     useObjectOptions.childrenRect.height)
                    Layout.preferredWidth: Layout.preferredHeight
                    Layout.alignment: Qt.AlignTop

                    Item {
                        width: 32
                        height: 32
                        anchors.centerIn: parent

                        AppearanceInstanceSpriteViewer {
                            anchors.fill: parent
                            appearanceInstanceSpriteInfo: currentHotkeyAction !== null
                                                          && currentHotkeyAction !== undefined
                                                          ? currentHotkeyAction.appearanceInstanceSpriteInfo : null
                        }
                    }
                }

                ColumnLayout {
                    id: objectSelectionButtons
                    spacing: QuelmStyle.marginRelated
                    Layout.alignment: Qt.AlignTop

                    QuelmButton {
                        id: selectObjectButton
                        objectName: "selectObjectButton"
                        text: qsTrId("hotkeys_select_object")
                        Layout.preferredWidth: 80
                        onClicked: hotkeyOptions.startTargetSelection()
                    }

                    QuelmButton {
                        id: clearObjectButton
                        objectName: "clearObjectButton"
                        text: qsTrId("hotkeys_clear_object")
                        Layout.preferredWidth: selectObjectButton.width
                        onClicked: hotkeyOptions.clearObject()
                    }
                }

                ColumnLayout {
                    id: useObjectOptions
                    objectName: "useObjectOptions"
                    spacing: QuelmStyle.marginRelated
                    Layout.alignment: Qt.AlignTop

                    states: [
                        State {
                            name: "STANDARD_USE"
                            when: currentHotkeyAction === null || currentHotkeyAction === undefined
                                  || currentHotkeyAction.isUseWithObject == false
                            PropertyChanges {
                                target: useObjectOptions
                                enabled: false
                            }
                        },
                        State {
                            name: "USE_WITH"
                            when: currentHotkeyAction !== null && currentHotkeyAction !== undefined
                                  && currentHotkeyAction.isUseWithObject == true
                            PropertyChanges {
                                target: useObjectOptions
                                enabled: true
                            }
                        }
                    ]

                    ExclusiveGroup {
                        id: targetType
                        current: {
                            if (currentHotkeyAction === null || currentHotkeyAction === undefined) {
                                return null
                            }
                            switch (currentHotkeyAction.useObjectType) {
                            case 1: return targetTypeSelf
                            case 2: return targetTypeTarget
                            case 3: return targetTypeCrosshair
                            case 4: return targetTypeEquip
                            default: return null
                            }
                        }
                        onCurrentChanged: {
                            if (currentHotkeyAction === null || currentHotkeyAction === undefined) {
                                return
                            }
                            if (current == targetTypeSelf) {
                                currentHotkeyAction.useObjectType = 1
                            } else if (current == targetTypeTarget) {
                                currentHotkeyAction.useObjectType = 2
                            } else if (current == targetTypeCrosshair) {
                                currentHotkeyAction.useObjectType = 3
                            } else if (current == targetTypeEquip) {
                                currentHotkeyAction.useObjectType = 4
                            }
                        }
                    }

                    QuelmRadioButton {
                        id: targetTypeSelf
                        objectName: "targetTypeSelf"
                        text: qsTrId("hotkeys_use_on_yourself")
                        exclusiveGroup: targetType
                    }

                    QuelmRadioButton {
                        id: targetTypeTarget
                        objectName: "targetTypeTarget"
                        text: qsTrId("hotkeys_use_on_target")
                        exclusiveGroup: targetType
                    }

                    QuelmRadioButton {
                        id: targetTypeCrosshair
                        objectName: "targetTypeCrosshair"
                        text: qsTrId("hotkeys_with_crosshair")
                        exclusiveGroup: targetType
                        checked: true
                    }

                    QuelmRadioButton {
                        id: targetTypeEquip
                        objectName: "targetTypeEquip"
                        text: qsTrId("hotkeys_equip_object")
                        exclusiveGroup: targetType
                        enabled: hotkeyTypeObject.checked
                    }
                }
            }
        }
    }
}
