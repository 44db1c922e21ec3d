import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

MouseArea {
    id: sidebarWidget

    property var widgetRoot: this
    default property alias content: sidebarWidgetContent.data
    property alias customButtonContainerData: customButtonContainer.data
    property alias caption: captionText.text
    property string picSource: ""
    property var iconAppearanceInstanceSpriteInfo: undefined
    property alias levelUpButtonVisible: levelUpButton.visible
    property QtObject widgetController: null
    property alias widgetHeight: sidebarWidgetContetWrapper.height
    property int minContentHeight: QuelmStyle.defaultInitialContentHeight
    property int maxContentHeight: 1000000
    property int initialContentHeight: QuelmStyle.defaultInitialContentHeight
    property int maximizedContentHeight: (maximized ? widgetHeight : maximizedHeight) - QuelmStyle.widgetMinimizedHeight
    property int minHeight: minContentHeight + QuelmStyle.widgetMinimizedHeight
    property int maxHeight: maxContentHeight + QuelmStyle.widgetMinimizedHeight
    property int initialHeight: Math.max(minContentHeight, initialContentHeight) + QuelmStyle.widgetMinimizedHeight
    property bool maxHeightIsLazilyEnforced: false
    property bool closableToMakeRoom: widgetController === null || widgetController === undefined
                                      || widgetController.closableToMakeRoom !== false
    // A widget the column may not close (a container holding an offered object) still gives up its
    // content for room, unless its content is what the player acts on (a trade's buttons).
    property bool minimisableToMakeRoom: true
    // The column, not the player, minimised it: it is maximised again once there is room.
    property bool minimisedForRoom: false
    // The height it had before the column shrank it for room, 0 while the column has taken none: it
    // grows back to it once there is room, and it is the height the player set.
    property int heightBeforeShrinkingForRoom: 0
    // It came back after waiting for room, and may go again when the column shrinks back.
    property bool returnedForRoom: false
    // The content height the player set, which is kept and opens the widget next time: not one the
    // column forced on it for room.
    property int keptContentHeight: Math.max(maximizedContentHeight,
                                             heightBeforeShrinkingForRoom - QuelmStyle.widgetMinimizedHeight)
    property bool validSidebarParent: false
    // The game window item goes before the widgets when the game window is torn down: without it the
    // box is held by itself.
    property var parentWhileDragging: (widgetController === null || widgetController === undefined
                                       || !widgetController.gameWindowQuickItem)
                                      ? sidebarWidget : widgetController.gameWindowQuickItem
    property int parentSidebarId: (widgetController === null || widgetController === undefined)
                                  ? 255 : widgetController.parentSidebarId
    property string sidbarInternalDragKey: QuelmStyle.widgetInternalDragKey.arg(parentSidebarId)
    property bool componentComplet: false
    property point animationTargetLocation: Qt.point(0, 0)
    property int globalMouseYBeforeResize: 0
    property int sizeBeforeResize: 0
    property int remainingHeightLocalCalculation: 0
    property bool resizeable: maximized && minHeight < maxHeight
    property bool validMaxHeight: minHeight <= maxHeight
    property bool maximized: true
    property int maximizedHeight: 0
    property int identifier: 0
    property bool allowFreeDrag: false
    property real mouseDownX: 0
    property bool mouseDragActive: drag.active && pressed

    function hasController() {
        return widgetController !== null && widgetController !== undefined
    }

    function updateAnimationTargetLocation() {
        if (parentWhileDragging !== null && parentWhileDragging !== undefined) {
            animationTargetLocation = parentWhileDragging.mapFromItem(sidebarWidget, 0, 0)
        }
    }

    function rememberStateBeforeResize(newMouseY) {
        globalMouseYBeforeResize = newMouseY
        sizeBeforeResize = widgetHeight
        if (validSidebarParent) {
            remainingHeightLocalCalculation = parent.remainingHeight
        }
        if (hasController()) {
            widgetController.setCursorToResizeVertical(true)
        }
    }

    function resizeHeight(pressed, newMouseY) {
        if (pressed) {
            changedByThePlayer()
            tryChangeHeightTo(sizeBeforeResize + newMouseY - globalMouseYBeforeResize)
        }
    }

    // The column then no longer goes back to what it showed before a window of the server's came.
    function changedByThePlayer() {
        if (hasController()) {
            widgetController.onPlayerChangedColumn()
        }
    }

    function tryChangeHeightTo(requestedNewHeight) {
        var requestedChange = requestedNewHeight - widgetHeight
        var newHeight = Math.max(requestedNewHeight, minHeight)
        if (validMaxHeight) {
            var limit = maxHeightIsLazilyEnforced ? Math.max(widgetHeight, maxHeight) : maxHeight
            newHeight = Math.min(newHeight, limit)
        }
        if (newHeight === widgetHeight
                || (maxHeightIsLazilyEnforced && widgetHeight > maxHeight && requestedChange > 0)) {
            return
        }
        var change = newHeight - widgetHeight
        // The player sets its height now.
        heightBeforeShrinkingForRoom = 0
        if (change > 0) {
            if (change > remainingHeightLocalCalculation) {
                var notFreed = validSidebarParent
                        ? parent.tryShrinkLowerWidgets(identifier, change - remainingHeightLocalCalculation)
                        : change - remainingHeightLocalCalculation
                remainingHeightLocalCalculation = 0
                change = Math.max(change - notFreed, 0)
            } else {
                remainingHeightLocalCalculation = remainingHeightLocalCalculation - change
            }
        }
        if (widgetHeight + change !== widgetHeight) {
            widgetHeight = widgetHeight + change
            if (change < 0 && validSidebarParent) {
                remainingHeightLocalCalculation = remainingHeightLocalCalculation
                        + parent.tryExpantLowerWidgets(identifier, -change)
            }
        }
    }

    function maxHightFromShrinking() {
        return widgetHeight - minHeight
    }

    function tryShrink(amountToShrink) {
        var available = maxHightFromShrinking()
        if (available === 0 || !maximized) {
            return amountToShrink
        }
        if (available >= amountToShrink) {
            widgetHeight = widgetHeight - amountToShrink
            return 0
        }
        widgetHeight = minHeight
        return amountToShrink - available
    }

    // Shrinks it as tryShrink does, for another widget's room or the column's: it remembers the height
    // it had, to grow back to it once there is room.
    function tryShrinkForRoom(amountToShrink) {
        var before = widgetHeight
        var left = tryShrink(amountToShrink)
        if (widgetHeight < before && heightBeforeShrinkingForRoom < before) {
            heightBeforeShrinkingForRoom = before
        }
        return left
    }

    // Grows it back toward the height the column took from it, as far as the room goes; returns the
    // room left.
    function tryGrowBackForRoom(room) {
        if (!maximized || room <= 0 || heightBeforeShrinkingForRoom <= widgetHeight) {
            return room
        }
        var back = Math.min(room, heightBeforeShrinkingForRoom - widgetHeight)
        widgetHeight = widgetHeight + back
        return room - back
    }

    function lacksHeightTakenForRoom() {
        return (minimisedForRoom && !maximized) || (maximized && heightBeforeShrinkingForRoom > widgetHeight)
    }

    // The column closes a widget only to make room; the controller of a widget whose closing ends
    // something with the server (a trade) refuses, and the widget stays.
    function tryClose(amountToShrink) {
        if (!hasController() || !closableToMakeRoom) {
            return amountToShrink
        }
        widgetController.onRequestCloseToMakeRoom()
        return amountToShrink - widgetHeight
    }

    function tryMinimise(amountToShrink) {
        if (!maximized || !minimisableToMakeRoom) {
            return amountToShrink
        }
        var before = widgetHeight
        maximized = false
        minimisedForRoom = true
        return amountToShrink - (before - widgetHeight)
    }

    function tryExpandUpwards(amountToExpand) {
        var possible = validMaxHeight ? maxHeight - widgetHeight : amountToExpand
        if (possible === 0 || !maximized) {
            return amountToExpand
        }
        if (possible >= amountToExpand) {
            widgetHeight = widgetHeight + amountToExpand
            return 0
        }
        widgetHeight = maxHeight
        return amountToExpand - possible
    }

    function applyInitialContentHeight() {
        if (maximized) {
            if (initialHeight > widgetHeight) {
                widgetHeight = initialHeight
            }
        } else {
            maximizedHeight = initialHeight
            widgetHeight = QuelmStyle.widgetMinimizedHeight
        }
    }

    function swapWidgetsPostionWith(dragSource, upwards) {
        var mine = sidebarWidget.identifier
        var theirs = dragSource.identifier
        var neighbours = areNeighbours(sidebarWidget, dragSource)
        var freeSwap = dragSource.allowFreeDrag && !neighbours
        var neighbourSwap = neighbours && ((upwards && mine < theirs) || (!upwards && mine > theirs))
        if (freeSwap || neighbourSwap) {
            changedByThePlayer()
            sidebarWidget.Layout.column = 1
            sidebarWidget.identifier = theirs
            dragSource.identifier = mine
            sidebarWidget.Layout.column = 0
        }
    }

    function areNeighbours(widget1, widget2) {
        var upper = widget1.identifier > widget2.identifier ? widget2 : widget1
        var lower = upper === widget1 ? widget2 : widget1
        return Math.abs(upper.y + upper.height - lower.y) <= 1
    }

    function requestMoveToSidebar(targetSidebar) {
        if (hasController()) {
            widgetController.onRequestMoveToSidebar(targetSidebar)
        }
    }

    implicitWidth: sidebarWidgetContetWrapper.width
    implicitHeight: widgetHeight
    Layout.row: identifier

    drag.target: sidebarWidgetContetWrapper
    drag.axis: allowFreeDrag ? Drag.XAndYAxis : Drag.YAxis
    drag.minimumX: drag.active ? 0 : -Number.MAX_VALUE
    drag.minimumY: drag.active ? 0 : -Number.MAX_VALUE
    drag.maximumX: (parentWhileDragging ? parentWhileDragging.width : width) - width
    drag.maximumY: (parentWhileDragging ? parentWhileDragging.height : height) - height

    onImplicitHeightChanged: {
        height = implicitHeight
        // Back at the height the column took from it, by whatever way.
        if (maximized && widgetHeight >= heightBeforeShrinkingForRoom) {
            heightBeforeShrinkingForRoom = 0
        }
    }
    onParentChanged: {
        validSidebarParent = parent !== null && parent !== undefined && parent.objectName === "sidebarLowerPane"
        updateAnimationTargetLocation()
    }
    onYChanged: updateAnimationTargetLocation()
    onPressed: {
        allowFreeDrag = false
        mouseDownX = mouse.x
    }
    onPositionChanged: {
        if (!allowFreeDrag && Math.abs(mouseDownX - mouse.x) > 25) {
            allowFreeDrag = true
        }
    }
    onReleased: {
        if (drag.active) {
            drag.target.Drag.drop()
        }
    }
    onDoubleClicked: {
        if (mouse.y <= QuelmStyle.widgetHeaderLineHeight) {
            changedByThePlayer()
            maximized = !maximized
        }
    }
    onMouseDragActiveChanged: {
        if (hasController()) {
            widgetController.onSetDragActive(mouseDragActive)
        }
        updateAnimationTargetLocation()
    }
    onMinHeightChanged: {
        if (minHeight > widgetHeight && componentComplet && maximized) {
            if (validSidebarParent) {
                var needed = minHeight - widgetHeight
                if (needed > parent.freeHeightNow()) {
                    parent.tryShrinkTaktikShrinkAllBeforeClose(needed, identifier)
                }
            }
            widgetHeight = minHeight
        }
    }
    onMaxHeightChanged: {
        if (maxHeight < widgetHeight && componentComplet && !maxHeightIsLazilyEnforced) {
            widgetHeight = maxHeight
        }
    }
    onMaximizedChanged: {
        minimisedForRoom = false
        if (!maximized) {
            maximizedHeight = widgetHeight
            widgetHeight = QuelmStyle.widgetMinimizedHeight
            return
        }
        if (!validSidebarParent) {
            widgetHeight = maximizedHeight
            return
        }
        // The room as it stands now: a column that has just grown maximises its widgets from its own
        // change handler, before its bound room has heard of the new height.
        var missing = maximizedHeight - widgetHeight - parent.freeHeightNow()
        widgetHeight = maximizedHeight
        var outcome = missing
        if (missing > 0) {
            outcome = sidebarWidget.tryShrinkForRoom(missing)
            if (outcome > 0) {
                outcome = parent.tryShrinkTaktikShrinkAllBeforeClose(outcome, sidebarWidget.identifier)
            }
        }
        if (widgetHeight < maximizedHeight && outcome < 0) {
            widgetHeight = widgetHeight + Math.min(-outcome, maximizedHeight - widgetHeight)
        }
    }
    Component.onCompleted: {
        componentComplet = true
        widgetHeight = minHeight
    }

    Component {
        id: resourceIcon
        Image {
            id: picImage
            source: picSource
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            anchors.fill: parent
        }
    }

    Component {
        id: appearanceInstanceSpriteInfoIcon
        AppearanceInstanceSpriteViewer {
            id: appearanceInstanceSpriteInfoIcon
            appearanceInstanceSpriteInfo: iconAppearanceInstanceSpriteInfo
            anchors.fill: parent
        }
    }

    QuelmFrame2PixelUpFilled {
        dark: true
        anchors.fill: parent
        visible: sidebarWidgetContetWrapper.parent !== sidebarWidget
    }

    BorderImage {
        id: sidebarWidgetContetWrapper

        property real prevY: 0
        property int nonFreeDragHotSpotY: 1

        source: "/images/skin/classic/widget-borderimage.png"
        border.left: QuelmStyle.widgetBorderWidth
        border.right: QuelmStyle.widgetBorderWidth
        border.bottom: QuelmStyle.widgetBorderWidth
        border.top: QuelmStyle.widgetHeaderLineHeight
        horizontalTileMode: BorderImage.Repeat
        verticalTileMode: BorderImage.Repeat
        width: QuelmStyle.sidebarWidth
        z: sidebarWidget.mouseDragActive ? 999 : 1
        state: Drag.active ? "DRAGGING" : ""

        Drag.active: sidebarWidget.mouseDragActive
        Drag.source: sidebarWidget
        Drag.keys: [sidebarWidget.sidbarInternalDragKey, QuelmStyle.widgetSidebarDragKey]
        Drag.hotSpot.x: Math.ceil(sidebarWidget.width * 0.5)
        Drag.hotSpot.y: sidebarWidget.allowFreeDrag ? Math.ceil(sidebarWidget.height * 0.5) : nonFreeDragHotSpotY

        onYChanged: {
            if (Drag.active) {
                nonFreeDragHotSpotY = y < prevY ? 1 : height - 1
                prevY = y
            }
        }

        transitions: [
            Transition {
                to: "DRAGGING"
                PropertyAction { target: sidebarWidgetContetWrapper; property: "parent"; value: sidebarWidget.parentWhileDragging }
                PropertyAction { target: sidebarWidgetContetWrapper; property: "y"; value: sidebarWidget.animationTargetLocation.y }
                PropertyAction { target: sidebarWidgetContetWrapper; property: "x"; value: sidebarWidget.animationTargetLocation.x }
            },
            Transition {
                from: "DRAGGING"
                SequentialAnimation {
                    PropertyAnimation { duration: 2 }
                    ParallelAnimation {
                        NumberAnimation { target: sidebarWidgetContetWrapper; property: "y"; to: sidebarWidget.animationTargetLocation.y; duration: 100; easing.type: Easing.OutCubic }
                        NumberAnimation { target: sidebarWidgetContetWrapper; property: "x"; to: sidebarWidget.animationTargetLocation.x; duration: 100; easing.type: Easing.OutCubic }
                    }
                    PropertyAction { target: sidebarWidgetContetWrapper; property: "parent"; value: sidebarWidget }
                    ParallelAnimation {
                        PropertyAction { target: sidebarWidgetContetWrapper; property: "y"; value: 0 }
                        PropertyAction { target: sidebarWidgetContetWrapper; property: "x"; value: 0 }
                    }
                }
            }
        ]

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 0
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.preferredHeight: QuelmStyle.widgetHeaderLineHeight
                Layout.minimumHeight: QuelmStyle.widgetHeaderLineHeight
                Layout.maximumHeight: QuelmStyle.widgetHeaderLineHeight
                Layout.alignment: Qt.AlignTop

                RowLayout {
                    id: headLine
                    anchors.fill: parent
                    anchors.margins: 0
                    anchors.leftMargin: QuelmStyle.widgetBorderWidth
                    anchors.rightMargin: QuelmStyle.widgetBorderWidth - 1
                    spacing: 4

                    Item {
                        id: containerIconWrapper
                        Layout.preferredWidth: 12
                        Layout.preferredHeight: 12

                        Loader {
                            id: containerIconLoader
                            anchors.fill: parent
                            state: iconAppearanceInstanceSpriteInfo === undefined ? "RESOURCE_CONTAINER_ICON"
                                                                                  : "APPEARANCE_INSTANCE_CONTAINER_ICON"
                            states: [
                                State {
                                    name: "RESOURCE_CONTAINER_ICON"
                                    PropertyChanges { target: containerIconLoader; sourceComponent: resourceIcon }
                                },
                                State {
                                    name: "APPEARANCE_INSTANCE_CONTAINER_ICON"
                                    PropertyChanges { target: containerIconLoader; sourceComponent: appearanceInstanceSpriteInfoIcon }
                                }
                            ]
                        }
                    }

                    QuelmText {
                        id: captionText
                        text: "Sidebar Element"
                        styleType: "Caption"
                        clip: true
                        verticalAlignment: Text.AlignVCenter
                        Layout.alignment: Qt.AlignVCenter
                        Layout.fillWidth: true
                    }

                    RowLayout {
                        id: customButtonContainer
                        spacing: 0
                        Layout.fillHeight: false
                    }

                    RowLayout {
                        id: buttonContainer
                        spacing: 0
                        Layout.fillHeight: false

                        QuelmIconButton {
                            id: levelUpButton
                            visible: false
                            sourceUp: "/images/skin/classic/container-level-up-up.png"
                            sourceDown: "/images/skin/classic/container-level-up-down.png"
                            tooltipText: qsTrId("container_up_tooltip")
                            onClicked: {
                                if (hasController()) {
                                    widgetController.onLevelUpClicked()
                                }
                            }
                        }
                        QuelmIconButton {
                            id: minButton
                            objectName: "minButton"
                            visible: maximized
                            sourceUp: "/images/skin/classic/min-button-small-up.png"
                            sourceDown: "/images/skin/classic/min-button-small-down.png"
                            tooltipText: qsTrId("widget_max_min_tooltip")
                            onClicked: {
                                changedByThePlayer()
                                maximized = false
                            }
                        }
                        QuelmIconButton {
                            id: maxButton
                            objectName: "maxButton"
                            visible: !maximized
                            sourceUp: "/images/skin/classic/max-button-small-up.png"
                            sourceDown: "/images/skin/classic/max-button-small-down.png"
                            tooltipText: minButton.tooltipText
                            onClicked: {
                                changedByThePlayer()
                                maximized = true
                            }
                        }
                        QuelmIconButton {
                            id: closeButton
                            objectName: "closeButton"
                            sourceUp: "/images/skin/classic/exit-button-small-up.png"
                            sourceDown: "/images/skin/classic/exit-button-small-down.png"
                            tooltipText: qsTrId("close_widget_tooltip")
                            onClicked: {
                                if (hasController()) {
                                    widgetController.onCloseClicked()
                                }
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: maximized

                Item {
                    id: sidebarWidgetContent
                    objectName: "sidebarWidgetContent"
                    clip: true
                    anchors.fill: parent
                    anchors.margins: QuelmStyle.widgetBorderWidth
                    anchors.topMargin: 0
                }
            }
        }

        Image {
            id: resizer
            source: "/images/windowresizer.png"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 3
            z: sidebarWidgetContent.z + 1
            visible: maximized && resizeable

            MouseArea {
                objectName: "resizeHandle"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
                hoverEnabled: true
                enabled: resizeable
                z: sidebarWidgetContent.z - 1
                onPressed: rememberStateBeforeResize(mapToItem(null, 0, mouse.y).y)
                onPositionChanged: resizeHeight(pressed, mapToItem(null, 0, mouse.y).y)
                onEntered: {
                    if (hasController()) {
                        widgetController.setCursorToResizeVertical(true)
                    }
                }
                onExited: {
                    if (hasController() && !pressed) {
                        widgetController.setCursorToResizeVertical(false)
                    }
                }
                onReleased: {
                    if (hasController()) {
                        widgetController.setCursorToResizeVertical(false)
                    }
                }
            }
        }

        MouseArea {
            objectName: "bottomResizeEdge"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 0.01
            height: QuelmStyle.widgetBorderWidth
            z: sidebarWidgetContent.z + 1
            acceptedButtons: Qt.LeftButton
            hoverEnabled: true
            visible: resizeable
            enabled: resizeable
            onPressed: rememberStateBeforeResize(mapToItem(null, 0, mouse.y).y)
            onPositionChanged: resizeHeight(pressed, mapToItem(null, 0, mouse.y).y)
            onEntered: {
                if (hasController()) {
                    widgetController.setCursorToResizeVertical(true)
                }
            }
            onExited: {
                if (hasController() && !pressed) {
                    widgetController.setCursorToResizeVertical(false)
                }
            }
            onReleased: {
                if (hasController()) {
                    widgetController.setCursorToResizeVertical(false)
                }
            }
        }
    }

    DropArea {
        id: topDropArea
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.floor(sidebarWidget.height * 0.5)
        z: 0
        keys: [sidebarWidget.sidbarInternalDragKey]
        enabled: !sidebarWidget.mouseDragActive
        onEntered: swapWidgetsPostionWith(drag.source, true)
    }

    DropArea {
        id: bottomDropArea
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.ceil(sidebarWidget.height * 0.5)
        z: 0
        keys: [sidebarWidget.sidbarInternalDragKey]
        enabled: !sidebarWidget.mouseDragActive
        onEntered: swapWidgetsPostionWith(drag.source, false)
    }
}
