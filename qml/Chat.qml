import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtQuick.Controls 1.4
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

FocusScope {
    id: chatRoot

    property alias keepChatInputFocus: chatInputLayout.keepChatInputFocus
    property QtObject chatController: null
    property var chatChannelModel: null
    property var chatChannelTabModel: null
    property alias currentChatInput: chatInput.text
    property alias currentSpeechVolume: speechVolumeButton.speechVolume
    property alias currentSpeechVolumeButtonState: speechVolumeButton.state
    readonly property alias currentChatInputselectedText: chatInput.selectedText
    // The tab row's height as the style gives it; read by the game window for its background strip.
    readonly property int tabBarHeight: QuelmStyle.tabBarHeight + QuelmStyle.tabOverlapFakeHeight
    property bool writeToLocalChat: (chatChannelModel === null || chatChannelModel === undefined)
                                    ? true : chatChannelModel.writesToLocalChat

    function onTriggerScrollChatListToEnd() {
        chatList.scrollViewToEnd()
    }

    function onSelectAllChatInput() {
        chatInput.selectAll()
    }

    focus: true

    ColumnLayout {
        id: chat
        anchors.fill: parent
        spacing: -QuelmStyle.tabOverlapFakeHeight

        RowLayout {
            id: tabBar
            Layout.fillWidth: true
            Layout.preferredHeight: chatRoot.tabBarHeight
            spacing: 0

            QuelmIconButton {
                id: scrollChannelsLeftButton
                objectName: "scrollChannelsLeftButton"
                property int buttonHighlight: (chatChannelTabModel === null || chatChannelTabModel === undefined)
                                              ? 0 : chatChannelTabModel.leftButtonHighlight
                Layout.alignment: Qt.AlignTop
                state: "IDLE"
                sourceUp: "/images/console-buttonleft-up.png"
                sourceDown: "/images/console-buttonleft-down.png"
                tooltipText: qsTrId("chat_move_channels_right_tooltip")
                hide: channelTabList.atXBeginning
                onButtonHighlightChanged: state = buttonHighlight === 2 ? "FLASHING" : buttonHighlight === 3 ? "UPDATE" : "IDLE"
                onClicked: channelTabList.contentX = Math.max(channelTabList.contentX - QuelmStyle.tabWidth, 0)
                states: [
                    State { name: "IDLE"
                        PropertyChanges { target: scrollChannelsLeftButton; sourceUp: "/images/console-buttonleft-up.png"; sourceDown: "/images/console-buttonleft-down.png" } },
                    State { name: "FLASHING"
                        PropertyChanges { target: scrollChannelsLeftButton; sourceUp: "/images/console-buttonleft-flash-up.png"; sourceDown: "/images/console-buttonleft-flash-down.png" } },
                    State { name: "UPDATE"
                        PropertyChanges { target: scrollChannelsLeftButton; sourceUp: "/images/console-buttonleft-update-up.png"; sourceDown: "/images/console-buttonleft-update-down.png" } }
                ]
            }

            Item {
                clip: true
                implicitHeight: QuelmStyle.tabBarHeight + QuelmStyle.tabOverlapFakeHeight
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBottom

                ListView {
                    id: channelTabList
                    objectName: "channelTabList"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.right: parent.right
                    implicitHeight: QuelmStyle.tabBarHeight
                    height: parent.height
                    orientation: ListView.Horizontal
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: false
                    highlightFollowsCurrentItem: true
                    highlightMoveDuration: 0
                    model: chatChannelTabModel
                    currentIndex: (chatChannelTabModel === null || chatChannelTabModel === undefined)
                                  ? -1 : chatChannelTabModel.currentRowId

                    onContentWidthChanged: calculateHiddenTabs()
                    onContentXChanged: calculateHiddenTabs()
                    onWidthChanged: calculateHiddenTabs()

                    // A tab counts as hidden when less than its half is in view; tabs differ in width.
                    function calculateHiddenTabs() {
                        if (chatChannelTabModel === null || chatChannelTabModel === undefined) {
                            return
                        }
                        var left = 0
                        var right = 0
                        var leftIndex = indexAt(contentX, 0)
                        if (leftIndex !== -1) {
                            var leftTab = itemAt(contentX, 0)
                            left = leftTab.x + leftTab.width / 2 <= contentX ? leftIndex + 1 : leftIndex
                        }
                        var viewEnd = contentX + width - 1
                        var rightIndex = indexAt(viewEnd, 0)
                        if (rightIndex !== -1) {
                            var rightTab = itemAt(viewEnd, 0)
                            right = count - rightIndex - (rightTab.x + rightTab.width / 2 > viewEnd ? 0 : 1)
                        }
                        chatChannelTabModel.setNumberOfHiddenTabs(left, right)
                    }

                    delegate: MouseArea {
                        id: tabDelegate
                        objectName: "tabDelegate " + index
                        property bool isCurrentTab: ListView.view.currentIndex === index

                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        implicitWidth: tabLoader.implicitWidth
                        implicitHeight: tabLoader.implicitHeight
                        width: implicitWidth
                        height: implicitHeight
                        z: isCurrentTab ? 1 : -index

                        function setTabAsCurrent() {
                            if (chatChannelTabModel !== null && chatChannelTabModel !== undefined) {
                                chatChannelTabModel.onMakeChannelWithRowIdCurrent(index)
                            }
                        }

                        onPressed: setTabAsCurrent()
                        onClicked: {
                            setTabAsCurrent()
                            if (chatChannelTabModel !== null && chatChannelTabModel !== undefined) {
                                chatChannelTabModel.onChannelTabClicked(index, mouse.button, mouse.modifiers)
                            }
                        }

                        drag.target: tabLoader
                        drag.axis: Drag.XAxis
                        drag.minimumX: drag.active ? 0 : -Number.MAX_VALUE
                        drag.maximumX: channelTabList.width - tabDelegate.width

                        Loader {
                            id: tabLoader
                            property int tabIndex: index
                            property real prevX: 0
                            property real dragX: 0

                            Drag.active: tabDelegate.drag.active
                            Drag.source: tabDelegate
                            Drag.keys: ["application/x-chatchanneltab"]
                            state: Drag.active ? "DRAGGING" : ""

                            onXChanged: {
                                if (Drag.active) {
                                    dragX = channelTabList.mapToItem(tabDelegate, x, 0).x
                                    Drag.hotSpot.x = x < prevX ? 0 : width
                                    prevX = x
                                }
                            }

                            transitions: [
                                Transition {
                                    to: "DRAGGING"
                                    PropertyAction { target: tabLoader; property: "parent"; value: channelTabList }
                                },
                                Transition {
                                    from: "DRAGGING"
                                    SequentialAnimation {
                                        PropertyAction { target: tabLoader; property: "parent"; value: tabDelegate }
                                        NumberAnimation { target: tabLoader; property: "x"; from: tabLoader.dragX; to: 0
                                                          duration: 50; easing.type: Easing.OutQuad }
                                    }
                                }
                            ]

                            // A long channel name widens its tab, up to two tabs, rather than being cut.
                            sourceComponent: BorderImage {
                                source: tabDelegate.isCurrentTab ? "/images/console-tab-active.png"
                                                                 : "/images/console-tab-passive.png"
                                border.left: QuelmStyle.tabTextSideMargin
                                border.right: QuelmStyle.tabTextSideMargin
                                width: Math.min(2 * QuelmStyle.tabWidth,
                                                Math.max(QuelmStyle.tabWidth,
                                                         Math.ceil(caption.implicitWidth) + 2 * QuelmStyle.tabTextSideMargin))

                                QuelmTabCaption {
                                    id: caption
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    anchors.top: parent.top
                                    anchors.topMargin: QuelmStyle.tabTextTopMarin
                                    width: parent.width - 2 * QuelmStyle.tabTextSideMargin
                                    text: channelName
                                    highlightMode: tabHighlight
                                }
                            }
                        }
                    }
                }

                DropArea {
                    anchors.fill: channelTabList
                    keys: ["application/x-chatchanneltab"]
                    onPositionChanged: {
                        var source = drag.source
                        var target = channelTabList.itemAt(channelTabList.contentX + drag.x, drag.y)
                        if (!source || !target || source === target) {
                            return
                        }
                        var sourceLoader = source.drag.target
                        var targetLoader = target.drag.target
                        var middle = targetLoader.parent.x - channelTabList.contentX + targetLoader.width / 2
                        if (((sourceLoader.tabIndex > targetLoader.tabIndex && sourceLoader.x < middle)
                             || (sourceLoader.tabIndex < targetLoader.tabIndex && sourceLoader.x + sourceLoader.width > middle))
                                && chatChannelTabModel !== null && chatChannelTabModel !== undefined) {
                            chatChannelTabModel.moveTab(sourceLoader.tabIndex, targetLoader.tabIndex)
                        }
                    }
                }
            }

            QuelmIconButton {
                id: scrollChannelsRightButton
                objectName: "scrollChannelsRightButton"
                property int buttonHighlight: (chatChannelTabModel === null || chatChannelTabModel === undefined)
                                              ? 0 : chatChannelTabModel.rightButtonHighlight
                Layout.alignment: Qt.AlignTop
                state: "IDLE"
                sourceUp: "/images/console-buttonright-up.png"
                sourceDown: "/images/console-buttonright-down.png"
                tooltipText: qsTrId("chat_move_channels_left_tooltip")
                hide: channelTabList.atXEnd
                onButtonHighlightChanged: state = buttonHighlight === 2 ? "FLASHING" : buttonHighlight === 3 ? "UPDATE" : "IDLE"
                onClicked: {
                    var position = channelTabList.contentX + QuelmStyle.tabWidth
                    if (position + channelTabList.width > channelTabList.contentWidth) {
                        channelTabList.positionViewAtEnd()
                    } else {
                        channelTabList.contentX = position
                    }
                }
                states: [
                    State { name: "IDLE"
                        PropertyChanges { target: scrollChannelsRightButton; sourceUp: "/images/console-buttonright-up.png"; sourceDown: "/images/console-buttonright-down.png" } },
                    State { name: "FLASHING"
                        PropertyChanges { target: scrollChannelsRightButton; sourceUp: "/images/console-buttonright-flash-up.png"; sourceDown: "/images/console-buttonright-flash-down.png" } },
                    State { name: "UPDATE"
                        PropertyChanges { target: scrollChannelsRightButton; sourceUp: "/images/console-buttonright-update-up.png"; sourceDown: "/images/console-buttonright-update-down.png" } }
                ]
            }

            QuelmIconButton {
                id: closeChannelButton
                objectName: "closeChannelButton"
                Layout.alignment: Qt.AlignTop
                sourceUp: "/images/console-buttonclose-up.png"
                sourceDown: "/images/console-buttonclose-down.png"
                tooltipText: qsTrId("chat_close_channel_tooltip")
                hide: (chatChannelModel === null || chatChannelModel === undefined) ? true : !chatChannelModel.canBeClosed
                onClicked: {
                    if (chatChannelModel !== null && chatChannelModel !== undefined) {
                        chatChannelModel.closeChannel()
                    }
                }
            }

            QuelmIconButton {
                id: subscribeServerMessagesButton
                objectName: "subscribeServerMessagesButton"
                Layout.alignment: Qt.AlignTop
                checkable: true
                sourceUp: "/images/console-buttonmessages-up.png"
                sourceDown: "/images/console-buttonmessages-down.png"
                tooltipText: qsTrId("chat_show_server_messages_tooltip")
                tooltipTextChecked: qsTrId("chat_hide_server_messages_tooltip")
                hide: (chatChannelModel === null || chatChannelModel === undefined) ? true
                                                                                   : !chatChannelModel.canSubscribeToServerLog
                buttonShouldBeChecked: (chatChannelModel === null || chatChannelModel === undefined)
                                       ? false : chatChannelModel.isSubscribedToServerLog
                onClicked: {
                    if (chatChannelModel !== null && chatChannelModel !== undefined) {
                        chatChannelModel.setSubscribeToServerLog(checked)
                    }
                }
            }

            QuelmIconButton {
                id: openChatChannelDialogButton
                objectName: "openChatChannelDialogButton"
                Layout.alignment: Qt.AlignTop
                sourceUp: "/images/console-buttonnew-up.png"
                sourceDown: "/images/console-buttonnew-down.png"
                tooltipText: qsTrId("chat_open_channel_tooltip")
                onClicked: {
                    if (chatController !== null && chatController !== undefined) {
                        chatController.requestChannelList()
                    }
                }
            }

            QuelmIconButton {
                id: showIgnorelistButton
                objectName: "showIgnorelistButton"
                property bool flash: (chatController === null || chatController === undefined)
                                     ? false : chatController.messageIgnoredFlash
                Layout.alignment: Qt.AlignTop
                sourceUp: flash ? "/images/console-buttonignore-up-flash.png" : "/images/console-buttonignore-up.png"
                sourceDown: "/images/console-buttonignore-down.png"
                tooltipText: qsTrId("chat_open_black_whitelist_tooltip")
                onClicked: {
                    if (chatController !== null && chatController !== undefined) {
                        chatController.openWhiteBlacklistDialog()
                    }
                }
            }
        }

        Item {
            id: chatConsole
            z: tabBar.z - 1
            Layout.fillWidth: true
            Layout.fillHeight: true

            QuelmFrame2PixelUpFilled {
                pinnedToBottom: true
                anchors.fill: parent
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: QuelmStyle.chatBackgroundToFrameMargin
                spacing: QuelmStyle.chatGuiMargins

                QuelmFrame3Pixel {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    QuelmScrollView {
                        id: chatOutput
                        anchors.fill: parent
                        anchors.margins: QuelmStyle.consoletextFrameBorderWidth
                        frameVisible: false
                        verticalScrollBarPolicy: Qt.ScrollBarAlwaysOn
                        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

                        ListView {
                            id: chatList
                            objectName: "chatList"
                            property bool lastAtYEnd: true

                            anchors.fill: parent
                            anchors.leftMargin: QuelmStyle.chatTextToFrameMargin
                            anchors.rightMargin: QuelmStyle.chatTextToFrameMargin
                            // A short list sits at the bottom of the view; set on change, not bound,
                            // because the content height follows the margin.
                            function updateTopMargin() {
                                var margin = Math.max(0, height - contentHeight)
                                if (topMargin !== margin) {
                                    topMargin = margin
                                }
                            }
                            onContentHeightChanged: updateTopMargin()
                            // The scroll view's bar knows nothing of the top margin: after each change of
                            // the content height it moves the list to a position of its own range, which
                            // lifts a short list to the top until the next scroll to the end. A list
                            // shorter than the view has one place only.
                            function keepShortListAtBottom() {
                                if (topMargin > 0 && contentY !== originY - topMargin) {
                                    contentY = originY - topMargin
                                }
                            }
                            onContentYChanged: keepShortListAtBottom()
                            onTopMarginChanged: keepShortListAtBottom()
                            clip: true
                            cacheBuffer: height + 200
                            pixelAligned: true
                            interactive: false
                            boundsBehavior: Flickable.StopAtBounds
                            highlightFollowsCurrentItem: false
                            model: chatChannelModel

                            onModelChanged: {
                                if (chatChannelModel !== null && chatChannelModel !== undefined) {
                                    chatChannelModel.setChatWidth(width)
                                    chatChannelModel.setChatFont(QuelmStyle.defaultTextFont)
                                    chatChannelModel.setAutoScrollToEnd(atYEnd)
                                }
                            }
                            onAtYEndChanged: {
                                if (chatChannelModel !== null && chatChannelModel !== undefined) {
                                    chatChannelModel.setAutoScrollToEnd(atYEnd)
                                }
                                lastAtYEnd = atYEnd
                            }
                            onWidthChanged: {
                                if (chatChannelModel !== null && chatChannelModel !== undefined) {
                                    chatChannelModel.setChatWidth(width)
                                }
                                if (lastAtYEnd) {
                                    scrollViewToEnd()
                                }
                            }
                            onHeightChanged: {
                                updateTopMargin()
                                if (lastAtYEnd) {
                                    scrollViewToEnd()
                                }
                            }
                            Component.onCompleted: positionViewAtEnd()

                            function scrollViewToEnd() {
                                currentIndex = count - 1
                                positionViewAtEnd()
                                scrollToEndTrigger.restart()
                            }

                            delegate: QuelmTextEdit {
                                id: chatEntry
                                property int selectionStartIndexFromModel: selectionStartIndex
                                property int selectionEndIndexFromModel: selectionEndIndex
                                property int entryIndex: index
                                property var tutorialMarkerRenderInfo: tutorialMarker
                                property rect tutorialMakerRect: Qt.rect(0, 0, 0, 0)

                                anchors.left: parent ? parent.left : undefined
                                anchors.right: parent ? parent.right : undefined
                                text: chatText
                                height: sizeHint.height
                                textFormat: TextEdit.RichText
                                wrapMode: TextEdit.Wrap
                                readOnly: true
                                enabled: false
                                activeFocusOnPress: false
                                selectByMouse: false
                                selectByKeyboard: false
                                persistentSelection: true

                                Component.onCompleted: updateSelectionIfChanged()
                                onSelectionStartIndexFromModelChanged: updateSelectionIfChanged()
                                onSelectionEndIndexFromModelChanged: updateSelectionIfChanged()
                                onTutorialMarkerRenderInfoChanged: {
                                    tutorialMarkerLoader.sourceComponent = tutorialMarkerRenderInfo !== undefined
                                            && tutorialMarkerRenderInfo !== null ? tutorialMarkerComponent : null
                                    updateTutorialMakerRect()
                                }
                                onTextChanged: updateTutorialMakerRect()
                                onWidthChanged: updateTutorialMakerRect()

                                function updateSelectionIfChanged() {
                                    if (selectionStart !== selectionStartIndexFromModel
                                            || selectionEnd !== selectionEndIndexFromModel) {
                                        select(selectionStartIndexFromModel, selectionEndIndexFromModel)
                                    }
                                }

                                function updateTutorialMakerRect() {
                                    if (tutorialMarkerRenderInfo !== undefined && tutorialMarkerRenderInfo !== null
                                            && length > 0) {
                                        var left = width
                                        var top = height
                                        var right = 0
                                        var bottom = 0
                                        for (var i = 0; i < tutorialMarkerRenderInfo.length + 1; ++i) {
                                            var r = positionToRectangle(tutorialMarkerRenderInfo.startIndex + i)
                                            left = Math.min(left, r.left)
                                            right = Math.max(right, r.right)
                                            top = Math.min(top, r.top)
                                            bottom = Math.max(bottom, r.bottom)
                                        }
                                        tutorialMakerRect = Qt.rect(left, top, right - left, bottom - top)
                                    } else {
                                        tutorialMakerRect = Qt.rect(0, 0, 0, 0)
                                    }
                                }

                                Component {
                                    id: tutorialMarkerComponent
                                    QuelmTutorialMarker {}
                                }

                                Loader {
                                    id: tutorialMarkerLoader
                                    z: 999
                                    x: chatEntry.tutorialMakerRect.x
                                    y: chatEntry.tutorialMakerRect.y
                                    width: chatEntry.tutorialMakerRect.width
                                    height: chatEntry.tutorialMakerRect.height
                                    onLoaded: item.markerID = Qt.binding(function() {
                                        return (chatEntry.tutorialMarkerRenderInfo === null
                                                || chatEntry.tutorialMarkerRenderInfo === undefined)
                                                ? 0 : chatEntry.tutorialMarkerRenderInfo.tutorialMarkerID
                                    })
                                }
                            }

                            Timer {
                                id: scrollToEndTrigger
                                interval: 2
                                repeat: false
                                running: false
                                onTriggered: chatList.positionViewAtEnd()
                            }

                            MouseArea {
                                id: chatMouseAreaOverlay
                                objectName: "chatMouseAreaOverlay"
                                anchors.fill: parent
                                acceptedButtons: Qt.LeftButton | Qt.RightButton
                                enabled: chatController !== null && chatController !== undefined
                                         && chatChannelModel !== null && chatChannelModel !== undefined
                                         && chatList.count > 0

                                function getItemAtMousePostion(mouse) {
                                    return chatList.itemAt(mouse.x + chatList.contentX,
                                                           Math.max(0, mouse.y + chatList.contentY))
                                }

                                function getIndexAtMousePostion(mouse) {
                                    return chatList.indexAt(mouse.x + chatList.contentX,
                                                            Math.max(0, mouse.y + chatList.contentY))
                                }

                                function getPositionAtItem(item, mouse) {
                                    var point = mapToItem(item, mouse.x, mouse.y)
                                    return item.positionAt(point.x, Math.max(0, point.y))
                                }

                                function startSelection(mouse) {
                                    var index = getIndexAtMousePostion(mouse)
                                    var item = getItemAtMousePostion(mouse)
                                    if (item === null || index < 0) {
                                        return
                                    }
                                    chatChannelModel.startNewSelection(index, getPositionAtItem(item, mouse))
                                }

                                function selectText(mouse) {
                                    if (!pressed) {
                                        return
                                    }
                                    var point = { x: mouse.x, y: Math.min(Math.max(mouse.y, 5), height - 5) }
                                    var index = getIndexAtMousePostion(point)
                                    var item = getItemAtMousePostion(point)
                                    if (item === null || index < 0) {
                                        return
                                    }
                                    chatChannelModel.updateSelection(index, getPositionAtItem(item, point))
                                }

                                function selectWord(mouse) {
                                    var index = getIndexAtMousePostion(mouse)
                                    var item = getItemAtMousePostion(mouse)
                                    if (item === null || index < 0) {
                                        return
                                    }
                                    item.cursorPosition = getPositionAtItem(item, mouse)
                                    item.selectWord()
                                    chatChannelModel.selectTextPassage(index, item.selectionStart, item.selectionEnd)
                                }

                                onPressed: {
                                    if (mouse.button === Qt.LeftButton) {
                                        startSelection(mouse)
                                        chatInput.deselect()
                                    }
                                }
                                onPositionChanged: {
                                    if (mouse.buttons === Qt.LeftButton) {
                                        selectText(mouse)
                                        chatInput.deselect()
                                    }
                                }
                                onWheel: {
                                    if (wheel.buttons === Qt.LeftButton) {
                                        selectText(wheel)
                                        chatInput.deselect()
                                    }
                                    wheel.accepted = false
                                }
                                onDoubleClicked: {
                                    if (mouse.button === Qt.LeftButton) {
                                        selectWord(mouse)
                                        chatInput.deselect()
                                    }
                                }
                                onClicked: {
                                    var item = getItemAtMousePostion(mouse)
                                    if (item === null) {
                                        return
                                    }
                                    chatChannelModel.onChannelClicked(item.entryIndex, mouse.button, mouse.modifiers)
                                    if (mouse.button === Qt.LeftButton) {
                                        var point = mapToItem(item, mouse.x, mouse.y)
                                        var link = item.linkAt(point.x, point.y)
                                        if (chatController !== null && chatController !== undefined && link !== "") {
                                            chatController.sendKeyword(link)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                RowLayout {
                    id: chatInputLayout
                    objectName: "chatInputLayout"
                    property int chatMode: (chatController === null || chatController === undefined)
                                           ? 0 : chatController.chatMode
                    property bool keepChatInputFocus: true
                    property bool keepChatInputFocusForModeOff: keepChatInputFocus && chatMode === 0

                    focus: true
                    spacing: QuelmStyle.chatGuiMargins
                    KeyNavigation.tab: chatInputLayout

                    onActiveFocusChanged: refreshActiveFocusModeOffTimer.restart()
                    // At once, not only by the timer: a closed dialog keeps the keys until someone
                    // takes them, and the timer waits for the next frame, which a busy machine draws
                    // late; the keys typed meanwhile would go to the closed dialog.
                    onKeepChatInputFocusForModeOffChanged: {
                        refreshActiveFocus()
                        refreshActiveFocusModeOffTimer.restart()
                    }
                    Component.onCompleted: refreshActiveFocusModeOffTimer.restart()

                    function refreshActiveFocus() {
                        if (!activeFocus && keepChatInputFocusForModeOff) {
                            forceActiveFocus()
                        }
                    }

                    QuelmIconButton {
                        id: speechVolumeButton
                        objectName: "speechVolumeButton"
                        property int speechVolume: 0
                        state: ""
                        sourceUp: "/images/console-buttonsay-up.png"
                        sourceDown: "/images/console-buttonsay-down.png"
                        tooltipText: qsTrId("chat_adjust_speech_volume_tooltip")
                        hide: !chatRoot.writeToLocalChat
                        onHideChanged: state = ""
                        onClicked: state = state === "" ? "YELL_MODE" : state === "YELL_MODE" ? "WHISPER_MODE" : ""
                        states: [
                            State { name: "YELL_MODE"
                                PropertyChanges { target: speechVolumeButton; speechVolume: 1
                                    sourceUp: "/images/console-buttonyell-up.png"; sourceDown: "/images/console-buttonyell-down.png" } },
                            State { name: "WHISPER_MODE"
                                PropertyChanges { target: speechVolumeButton; speechVolume: -1
                                    sourceUp: "/images/console-buttonwhisper-up.png"; sourceDown: "/images/console-buttonwhisper-down.png" } }
                        ]
                    }

                    QuelmTextField {
                        id: chatInput
                        objectName: "chatInput"
                        property bool keepChatInputFocusForModeOn: chatInputLayout.keepChatInputFocus
                                                                   && chatInputLayout.chatMode !== 0
                        focus: true
                        maximumLength: QuelmStyle.chatInputMaxLength
                        Layout.fillWidth: true
                        textColor: chatRoot.writeToLocalChat ? QuelmStyle.textColors["Default"]
                                                             : QuelmStyle.chatInputSpecialChannelColor
                        KeyNavigation.tab: chatInput

                        Keys.onUpPressed: {
                            if (chatController !== null && chatController !== undefined
                                    && (event.modifiers & Qt.ShiftModifier)) {
                                text = chatController.getOlderChatInputHistoryEntry()
                            } else {
                                event.accepted = false
                            }
                        }
                        Keys.onDownPressed: {
                            if (chatController !== null && chatController !== undefined
                                    && (event.modifiers & Qt.ShiftModifier)) {
                                var entry = chatController.getNewerChatInputHistoryEntry()
                                if (entry === "") {
                                    chatController.addEntryToChatInputHistory(text)
                                }
                                text = entry
                            } else {
                                event.accepted = false
                            }
                        }
                        Keys.onLeftPressed: {
                            if (event.modifiers === Qt.ShiftModifier) {
                                cursorPosition = Math.min(cursorPosition, selectionStart)
                                cursorPosition = Math.max(cursorPosition - 1, 0)
                            }
                        }
                        Keys.onRightPressed: {
                            if (event.modifiers === Qt.ShiftModifier) {
                                cursorPosition = Math.max(cursorPosition, selectionEnd)
                                cursorPosition = Math.min(length, cursorPosition + 1)
                            }
                        }
                        onSelectedTextChanged: {
                            if (selectedText !== "" && chatChannelModel !== null && chatChannelModel !== undefined) {
                                chatChannelModel.startNewSelection(0, 0)
                            }
                        }
                        onActiveFocusChanged: refreshActiveFocusModeOnTimer.restart()
                        // At once, as the layout's: see there.
                        onKeepChatInputFocusForModeOnChanged: {
                            refreshActiveFocus()
                            refreshActiveFocusModeOnTimer.restart()
                        }
                        Component.onCompleted: refreshActiveFocusModeOnTimer.restart()

                        function refreshActiveFocus() {
                            if (!activeFocus && keepChatInputFocusForModeOn) {
                                forceActiveFocus()
                            }
                        }

                        Timer {
                            id: refreshActiveFocusModeOnTimer
                            interval: 0
                            repeat: false
                            onTriggered: chatInput.refreshActiveFocus()
                        }

                        MouseArea {
                            anchors.fill: parent
                            enabled: !chatInput.keepChatInputFocusForModeOn
                            onClicked: {
                                if (chatController !== null && chatController !== undefined) {
                                    mouse.accepted = false
                                    chatController.onChatInputClicked()
                                }
                            }
                        }
                    }

                    QuelmButton {
                        id: chatEnabledButton
                        objectName: "chatEnabledButton"
                        function getButtonText() {
                            return chatInputLayout.chatMode === 1 ? qsTrId("chat_mode_on")
                                 : chatInputLayout.chatMode === 2 ? qsTrId("chat_mode_temporary_on")
                                                                  : qsTrId("chat_mode_off")
                        }
                        text: chatInputLayout.chatMode, getButtonText()
                        tooltipText: qsTrId("chat_mode_button_tooltip")
                        Layout.preferredHeight: QuelmStyle.textFieldHeight
                        Layout.preferredWidth: QuelmStyle.buttonWidthBroad
                        onClicked: {
                            if (chatController !== null && chatController !== undefined) {
                                chatController.onChatModeButtonClicked()
                            }
                        }
                    }

                    Timer {
                        id: refreshActiveFocusModeOffTimer
                        interval: 0
                        repeat: false
                        onTriggered: chatInputLayout.refreshActiveFocus()
                    }
                }
            }
        }
    }

    Lenshelp {
        x: tabBar.x
        y: tabBar.y
        width: tabBar.width
        height: tabBar.height
        z: 100
        caption: qsTrId("chat_tab_lenshelp_caption")
        content: qsTrId("chat_tab_lenshelp")
    }

    Lenshelp {
        x: chatConsole.x
        y: chatConsole.y
        width: chatConsole.width
        height: chatConsole.height
        z: 100
        caption: qsTrId("chat_lenshelp_caption")
        content: qsTrId("chat_lenshelp")
    }
}
