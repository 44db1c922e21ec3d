import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

Item {
    id: sidebar

    property QtObject controller: null
    property int sidebarId: (controller === null || controller === undefined) ? -1 : controller.sidebarId
    property alias remainingHeight: fillPane.height
    property bool checkBoundsEnabled: true
    property bool triggerCheckBoundsEnabled: true
    // How many widgets wait in this column for room: while any does, the room goes to them before a
    // widget shown grows back to the height the player set.
    property int waitingWidgets: 0
    // The panes above the widgets, as the column lays them out.
    readonly property int upperPaneHeight: upperPaneVisualItem.Layout.preferredHeight

    // It came back to a height it had left and shows again what it showed there, but for the
    // server's windows that came since: those came into that column. `waiting` is what it showed of
    // the widgets that a window closed for room meanwhile, which come back to that. `runsNoted` is how
    // many runs of server windows the controller had noted when the column left the height: those
    // noted since came while it was away.
    signal showsAgainWhatItShowedBeforeGrowing(var waiting, int runsNoted)

    // The player changed the column: a height it comes back to no longer shows what it showed there.
    function forgetWhatItShowedBeforeGrowing() {
        sidebarOuter.shownAtHeight = ({})
    }

    function onApplyWindowBounds() {
        sidebarOuter.applyWindowBounds()
    }

    // The room below the widgets as they stand now, before the column is laid out again.
    function freeHeightNow() {
        return sidebarOuter.freeHeight(height)
    }

    // What the column took from its widgets for room goes back before a waiting widget is offered the
    // room.
    function giveBackRoomNow() {
        sidebarLowerPane.giveBackRoomTakenForRoom(sidebarOuter.freeHeight(height))
    }

    Layout.preferredWidth: QuelmStyle.sidebarWidth
    Layout.fillHeight: true

    onTriggerCheckBoundsEnabledChanged: {
        if (triggerCheckBoundsEnabled) {
            checkBoundsReenableTimer.start()
        } else {
            checkBoundsEnabled = false
        }
    }
    onCheckBoundsEnabledChanged: onApplyWindowBounds()
    // The room held for a waiting widget goes back to the widgets shown once none waits.
    onWaitingWidgetsChanged: {
        if (waitingWidgets === 0) {
            onApplyWindowBounds()
        }
    }

    Timer {
        id: checkBoundsReenableTimer
        interval: 50
        repeat: false
        onTriggered: checkBoundsEnabled = true
    }

    ColumnLayout {
        id: sidebarOuter

        property int oldHeight: 0

        function applyWindowBounds() {
            if (sidebarLowerPane.mayMakeRoom()) {
                adjustOutofWindowBoundsTimer.restart()
            }
        }

        // The room the column has below its widgets at the given height, from the widgets' own
        // heights: the panes' laid-out heights follow only when the column is laid out again, and a
        // check that ran on them in between would close widgets for room that is there.
        function freeHeight(columnHeight) {
            return columnHeight - upperPaneVisualItem.Layout.preferredHeight - sidebarLowerPane.widgetsHeight()
        }

        // The bottom widget gives up its room before the next one is touched, so that the widgets
        // above keep the heights the player set. Newcomers that came while the column could not make
        // room take it as a newcomer does.
        function adjustOutOfWindowBounds() {
            if (showAgainWhatItShowedAt(sidebar.height)) {
                return
            }
            var overflow = -freeHeight(sidebar.height)
            if (overflow > 0 && sidebarLowerPane.newcomersWaitForRoom) {
                sidebarLowerPane.tryShrinkTaktikShrinkAllBeforeClose(overflow, -1)
            } else if (overflow > 0) {
                sidebarLowerPane.tryShrinkTaktikShrinkEachBeforeClose(overflow)
            }
            if (sidebarLowerPane.mayMakeRoom()) {
                sidebarLowerPane.newcomersWaitForRoom = false
            }
            sidebarLowerPane.giveBackRoomTakenForRoom(freeHeight(sidebar.height))
        }

        anchors.fill: parent
        spacing: 0

        // What the column showed at each height it left since the player last changed it, by
        // height: a column that comes back to one of those heights shows that again, whatever
        // heights came between, so that what it closed or shrank for room at the others comes back
        // with the room and no run of resizes leaves it other than the player made it there. One
        // note per height, as a resize that passes through many heights leaves one at each.
        property var shownAtHeight: ({})

        function shownNow(columnHeight) {
            var widgets = sidebarLowerPane.getBottomToTopVisibleWidgetList().reverse()
            var shown = []
            for (var i = 0; i < widgets.length; ++i) {
                var widget = widgets[i]
                shown.push({ widget: widget, identity: identityOf(widget), identifier: widget.identifier,
                             widgetHeight: widget.widgetHeight, maximized: widget.maximized,
                             maximizedHeight: widget.maximizedHeight, minimisedForRoom: widget.minimisedForRoom,
                             heightBeforeShrinkingForRoom: widget.heightBeforeShrinkingForRoom,
                             keptContentHeight: widget.keptContentHeight })
            }
            return { columnHeight: columnHeight, upperHeight: upperPaneVisualItem.Layout.preferredHeight,
                     shown: shown, runsNoted: sidebar.controller !== null ? sidebar.controller.runsNoted() : 0 }
        }

        // Whether only the column's height and its room changed since: the same widgets in the same
        // order as the player left them, and the others came back for room and may go again, or are
        // windows the server opened meanwhile.
        function onlyTheRoomChangedSince(before) {
            if (before.upperHeight !== upperPaneVisualItem.Layout.preferredHeight) {
                return false
            }
            var widgets = sidebarLowerPane.getBottomToTopVisibleWidgetList().reverse()
            // One it showed that the column closed for room and brought back meanwhile stands where
            // the room put it, above a trade at the bottom: it takes its row again, wherever it stands.
            var cameBack = []
            var standing = []
            var i
            for (i = 0; i < widgets.length; ++i) {
                var noted = cameBackForRoom(widgets[i]) ? notedIndexOf(before, widgets[i]) : -1
                if (noted >= 0 && changedSince(before.shown[noted], widgets[i])) {
                    return false
                }
                if (noted >= 0) {
                    cameBack.push(noted)
                } else {
                    standing.push(widgets[i])
                }
            }
            var next = 0
            // One that came back stands below the player's widgets, above the server's at most: one
            // above a player's widget was moved there.
            var cameBackAbove = false
            for (i = 0; i < standing.length; ++i) {
                var widget = standing[i]
                next = pastTheWaiting(before, next, cameBack)
                var kept = next < before.shown.length ? before.shown[next] : null
                if (kept !== null && isKept(kept, widget)) {
                    if (changedSince(kept, widget) || (cameBackAbove && !sidebarLowerPane.cameWithTheServer(widget))) {
                        return false
                    }
                    ++next
                } else if (cameBackForRoom(widget)) {
                    cameBackAbove = true
                } else if (!sidebarLowerPane.cameWithTheServer(widget)) {
                    return false
                }
            }
            return pastTheWaiting(before, next, cameBack) === before.shown.length
        }

        // The player changed the widget since the note: its height to grow back to, or whether it
        // shows its content.
        function changedSince(kept, widget) {
            return widget.keptContentHeight !== kept.keptContentHeight
                    || (widget.maximized || widget.minimisedForRoom) !== (kept.maximized || kept.minimisedForRoom)
        }

        function notedIndexOf(before, widget) {
            for (var i = 0; i < before.shown.length; ++i) {
                if (isKept(before.shown[i], widget)) {
                    return i
                }
            }
            return -1
        }

        // A widget it showed that waits for room now was closed for room by a server's window, as the
        // player's steps forget the note: it comes back to its place.
        function waitsForRoom(kept) {
            return kept.identity !== "" && sidebar.controller !== null && sidebar.controller.waitsForRoom(kept.identity)
        }

        // Past the noted widgets that wait for room now or came back elsewhere.
        function pastTheWaiting(before, next, cameBack) {
            while (next < before.shown.length && (waitsForRoom(before.shown[next]) || cameBack.indexOf(next) >= 0)) {
                ++next
            }
            return next
        }

        // Who brings the widget back, by which it is the same widget after a logout and a login.
        function identityOf(widget) {
            return widget.hasController() ? widget.widgetController.waitingIdentity : ""
        }

        function isKept(kept, widget) {
            return kept.widget === widget || (kept.identity !== "" && kept.identity === identityOf(widget))
        }

        function cameBackForRoom(widget) {
            return widget.returnedForRoom && sidebarLowerPane.mayCloseForRoom(widget)
        }

        // What the grow gave goes back before anything is closed for room: a server window that came
        // meanwhile then finds the column it would have found without the grow.
        function showAgain(before) {
            var widgets = sidebarLowerPane.getBottomToTopVisibleWidgetList()
            var i
            for (i = 0; i < widgets.length; ++i) {
                var keptHere = before.shown.some(function (kept) { return isKept(kept, widgets[i]) })
                if (!keptHere && (cameBackForRoom(widgets[i]) || !sidebarLowerPane.cameWithTheServer(widgets[i]))) {
                    widgets[i].tryClose(0)
                }
            }
            var waiting = []
            for (i = 0; i < before.shown.length; ++i) {
                var kept = before.shown[i]
                var widget = null
                for (var shown = 0; shown < widgets.length && widget === null; ++shown) {
                    widget = isKept(kept, widgets[shown]) ? widgets[shown] : null
                }
                if (widget === null) {
                    if (waitsForRoom(kept)) {
                        waiting.push({ identity: kept.identity, identifier: kept.identifier,
                                       widgetHeight: kept.widgetHeight, maximized: kept.maximized,
                                       maximizedHeight: kept.maximizedHeight,
                                       minimisedForRoom: kept.minimisedForRoom,
                                       heightBeforeShrinkingForRoom: kept.heightBeforeShrinkingForRoom,
                                       keptContentHeight: kept.keptContentHeight })
                    }
                    continue
                }
                if (widget.maximized !== kept.maximized) {
                    widget.maximized = kept.maximized
                }
                // One that came back from waiting meanwhile came back below the others: it takes its
                // row again.
                widget.identifier = kept.identifier
                widget.widgetHeight = kept.widgetHeight
                widget.maximizedHeight = kept.maximizedHeight
                widget.minimisedForRoom = kept.minimisedForRoom
                widget.heightBeforeShrinkingForRoom = kept.heightBeforeShrinkingForRoom
            }
            sidebar.showsAgainWhatItShowedBeforeGrowing(waiting, before.runsNoted)
        }

        // True when the column showed again what it showed when it last left this height. The note
        // is used once: the column notes what it shows again when it leaves the height. A column that
        // cannot make room yet keeps it for its next bounds check.
        function showAgainWhatItShowedAt(columnHeight) {
            var notes = shownAtHeight
            var before = notes.hasOwnProperty(columnHeight) ? notes[columnHeight] : null
            if (before === null) {
                return false
            }
            if (!sidebarLowerPane.mayMakeRoom()) {
                // What the column shows here until it can make room is none of the player's: the
                // note holds, whatever heights it passes through meanwhile.
                before.held = true
                return false
            }
            delete notes[columnHeight]
            shownAtHeight = notes
            if (!onlyTheRoomChangedSince(before)) {
                return false
            }
            showAgain(before)
            return true
        }

        function noteShownAt(columnHeight) {
            var notes = shownAtHeight
            if (notes.hasOwnProperty(columnHeight) && notes[columnHeight].held === true) {
                return
            }
            notes[columnHeight] = shownNow(columnHeight)
            shownAtHeight = notes
        }

        Component.onCompleted: oldHeight = height
        onHeightChanged: {
            if (oldHeight > 0 && height !== oldHeight) {
                noteShownAt(oldHeight)
                if (showAgainWhatItShowedAt(height)) {
                    oldHeight = height
                    // The server's windows that came meanwhile are fitted into it as into any column.
                    applyWindowBounds()
                    return
                }
            }
            var shrinkBy = oldHeight - height
            var free = freeHeight(oldHeight)
            if (oldHeight > 0 && shrinkBy > free) {
                sidebarLowerPane.tryShrinkTaktikShrinkEachBeforeClose(shrinkBy - free)
            } else if (oldHeight <= 0) {
                // The widgets that came before the column was laid out are fitted in now.
                applyWindowBounds()
            }
            if (oldHeight > 0) {
                // At once, before the room is offered to the widgets the column closed: what a closed
                // widget freed beyond the need, or what a taller column has.
                sidebarLowerPane.giveBackRoomTakenForRoom(freeHeight(height))
            }
            oldHeight = height
        }

        QuelmFrame2PixelUpFilled {
            id: upperPaneVisualItem
            visible: sidebarUpperPane.childrenRect.height > 0
            Layout.fillWidth: true
            Layout.preferredHeight: sidebarUpperPane.height + (visible ? 2 * upperPaneWrapper.anchors.margins : 0)

            Item {
                id: upperPaneWrapper
                objectName: "upperPaneWrapper"
                anchors.fill: parent
                anchors.margins: upperPaneVisualItem.borderWidth

                GridLayout {
                    id: sidebarUpperPane
                    objectName: "sidebarUpperPane"
                    columns: 1
                    rowSpacing: 0
                    columnSpacing: 0
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    onHeightChanged: sidebarOuter.applyWindowBounds()
                }
            }
        }

        Item {
            id: lowerPaneWrapper
            objectName: "lowerPaneWrapper"
            Layout.fillWidth: true
            Layout.preferredHeight: sidebarLowerPane.height

            GridLayout {
                id: sidebarLowerPane
                objectName: "sidebarLowerPane"

                property int remainingHeight: sidebarOuter.height - widgetsHeight()
                                              - (upperPaneVisualItem.visible ? upperPaneVisualItem.height : 0)
                property int lastChildrenLength: 0
                // A newcomer came while the column could not make room for it: the next bounds check
                // fits it in.
                property bool newcomersWaitForRoom: false

                // The room below the widgets at the column's height now, whether or not the bound
                // remaining height has followed a change of either yet.
                function freeHeightNow() {
                    return sidebarOuter.freeHeight(sidebarOuter.height)
                }

                // What the shown widgets take now; the pane's own height follows when it is laid out.
                function widgetsHeight() {
                    var sum = 0
                    for (var i = 0; i < children.length; ++i) {
                        if (children[i].visible) {
                            sum = sum + children[i].implicitHeight
                        }
                    }
                    return sum
                }

                function getBottomToTopVisibleWidgetList() {
                    var list = []
                    for (var i = 0; i < children.length; ++i) {
                        if (children[i].visible) {
                            list.push(children[i])
                        }
                    }
                    list.sort(function (first, second) { return second.identifier - first.identifier })
                    return list
                }

                function tryExpantLowerWidgets(identifier, amountToExpand) {
                    var list = getBottomToTopVisibleWidgetList()
                    for (var i = 0; i < list.length && amountToExpand > 0 && list[i].identifier > identifier; ++i) {
                        amountToExpand = list[i].tryExpandUpwards(amountToExpand)
                    }
                    return amountToExpand
                }

                function tryShrinkLowerWidgets(identifier, amountToShrink) {
                    if (!sidebar.checkBoundsEnabled) {
                        return amountToShrink
                    }
                    var list = getBottomToTopVisibleWidgetList()
                    for (var i = 0; i < list.length && amountToShrink > 0 && list[i].identifier > identifier; ++i) {
                        amountToShrink = list[i].tryShrink(amountToShrink)
                    }
                    return amountToShrink
                }

                // A column that has not been laid out yet has no height to fit widgets into: they
                // are fitted once it has one.
                function mayMakeRoom() {
                    return sidebar.checkBoundsEnabled && sidebar.height > 0
                }

                // The bottom widget is shrunk, and closed when that is not enough, before the next one
                // is touched. One that may not close shows its header only, unless it is a trade.
                function tryShrinkTaktikShrinkEachBeforeClose(amountToShrink) {
                    if (!mayMakeRoom()) {
                        return amountToShrink
                    }
                    var list = getBottomToTopVisibleWidgetList()
                    for (var i = 0; i < list.length && amountToShrink > 0; ++i) {
                        amountToShrink = list[i].tryShrinkForRoom(amountToShrink)
                        if (amountToShrink > 0) {
                            amountToShrink = list[i].tryClose(amountToShrink)
                        }
                        if (amountToShrink > 0 && list[i].visible) {
                            amountToShrink = list[i].tryMinimise(amountToShrink)
                        }
                    }
                    return amountToShrink
                }

                function tryShrinkTaktikShrinkAllBeforeClose(amountToShrink, fitMeIndentifier) {
                    if (!mayMakeRoom()) {
                        return amountToShrink
                    }
                    var list = getBottomToTopVisibleWidgetList()
                    var i
                    for (i = 0; i < list.length && amountToShrink > 0; ++i) {
                        amountToShrink = list[i].tryShrinkForRoom(amountToShrink)
                    }
                    for (i = 0; i < list.length && amountToShrink > 0; ++i) {
                        if (list[i].identifier !== fitMeIndentifier) {
                            amountToShrink = list[i].tryClose(amountToShrink)
                        }
                    }
                    // What may not close still shows its header only, so that a trade below it keeps
                    // its buttons in the column.
                    for (i = 0; i < list.length && amountToShrink > 0; ++i) {
                        if (list[i].visible && list[i].identifier !== fitMeIndentifier) {
                            amountToShrink = list[i].tryMinimise(amountToShrink)
                        }
                    }
                    return amountToShrink
                }

                // What the column took from the widgets for room comes back before any widget it closed:
                // the top-most first, and none below one that has not got all of it back yet, so that
                // they come back in the order they stand. A widget minimised for room is maximised
                // again as soon as the room holds it at its smallest, and keeps the height to grow
                // back to as the others do; one shrunk for room grows back only once no widget waits
                // in the column, so that a widget that came back never takes more than it showed at
                // while one behind it waits.
                function giveBackRoomTakenForRoom(room) {
                    if (!mayMakeRoom()) {
                        return
                    }
                    var list = getBottomToTopVisibleWidgetList()
                    // One minimised for room that does not fit yet keeps the room from the widgets
                    // below that would grow back, not from those minimised below it that fit.
                    var waitsForRoom = false
                    for (var i = list.length - 1; i >= 0 && room > 0; --i) {
                        var widget = list[i]
                        if (widget.minimisedForRoom && !widget.maximized) {
                            var whole = widget.maximizedHeight
                            var smallest = Math.min(whole, widget.minHeight)
                            if (smallest - widget.widgetHeight > room) {
                                waitsForRoom = true
                                continue
                            }
                            var header = widget.widgetHeight
                            var shown = whole - header <= room ? whole : smallest
                            widget.maximizedHeight = shown
                            widget.maximized = true
                            if (shown < whole) {
                                widget.heightBeforeShrinkingForRoom = whole
                            }
                            room = room - (widget.widgetHeight - header)
                        }
                        if (!waitsForRoom && sidebar.waitingWidgets === 0 && widgetsGoingToWait() === 0) {
                            room = widget.tryGrowBackForRoom(room)
                            if (widget.lacksHeightTakenForRoom()) {
                                return
                            }
                        }
                    }
                }

                // Widgets the column has just closed are hidden at once and wait once their closing
                // is handled: until then they count as waiting.
                function widgetsGoingToWait() {
                    var count = 0
                    for (var i = 0; i < children.length; ++i) {
                        if (!children[i].visible && children[i].hasController()) {
                            ++count
                        }
                    }
                    return count
                }

                function mayCloseForRoom(widget) {
                    return widget.hasController() && widget.closableToMakeRoom
                }

                function cameWithTheServer(widget) {
                    return widget.hasController() && widget.widgetController.opensAndClosesWithTheServer === true
                }

                // Fits a newcomer in: it gives up its own height first, then every other widget is
                // shrunk, and only then are others closed, bottom-most first. Room freed beyond the need
                // goes back to the newcomer. When closing what may be closed cannot make the room (a
                // trade is never closed for it), nothing is closed and the newcomer waits minimised,
                // keeping its height for its maximising. A newcomer whose header would not fit even then
                // is handed back to its controller untouched, to go to another column; one that may not
                // go (a trade) takes its header's room from the others that may close.
                function tryShrinkTaktikShrinkThanCloseBottomToTop(amountToShrink, fitMeIndentifier) {
                    if (!mayMakeRoom()) {
                        return amountToShrink
                    }
                    var list = getBottomToTopVisibleWidgetList()
                    var newcomer = null
                    var i
                    for (i = 0; i < list.length && newcomer === null; ++i) {
                        if (list[i].identifier === fitMeIndentifier) {
                            newcomer = list[i]
                        }
                    }
                    if (newcomer === null) {
                        return tryShrinkTaktikShrinkAllBeforeClose(amountToShrink, fitMeIndentifier)
                    }
                    var others = list.filter(function (widget) { return widget !== newcomer })
                    var shrinkable = newcomer.maximized ? Math.max(newcomer.maxHightFromShrinking(), 0) : 0
                    var closableHeight = 0
                    for (i = 0; i < others.length; ++i) {
                        var giving = others[i].maximized ? Math.max(others[i].maxHightFromShrinking(), 0) : 0
                        shrinkable = shrinkable + giving
                        if (mayCloseForRoom(others[i])) {
                            closableHeight = closableHeight + others[i].widgetHeight - giving
                        }
                    }
                    var restAtMinimum = amountToShrink - shrinkable
                    var restMinimised = restAtMinimum
                            - (newcomer.maximized ? newcomer.minHeight - QuelmStyle.widgetMinimizedHeight : 0)
                    if (restAtMinimum > closableHeight && restMinimised > 0 && mayCloseForRoom(newcomer)) {
                        newcomer.widgetController.onNoRoomInSidebar()
                        return amountToShrink
                    }
                    var arrivalHeight = newcomer.widgetHeight
                    var rest = newcomer.tryShrinkForRoom(amountToShrink)
                    for (i = 0; i < others.length && rest > 0; ++i) {
                        rest = others[i].tryShrinkForRoom(rest)
                    }
                    // Closing widgets for a newcomer that would still not fit loses them for nothing.
                    if (rest > 0 && closableHeight >= rest) {
                        for (i = 0; i < others.length && rest > 0; ++i) {
                            rest = others[i].tryClose(rest)
                        }
                    }
                    var givenUp = arrivalHeight - newcomer.widgetHeight
                    if (rest < 0 && givenUp > 0) {
                        var back = Math.min(-rest, givenUp)
                        newcomer.widgetHeight = newcomer.widgetHeight + back
                        rest = rest + back
                    }
                    if (rest > 0 && newcomer.maximized) {
                        var before = newcomer.widgetHeight
                        newcomer.maximized = false
                        newcomer.maximizedHeight = arrivalHeight
                        // The column, not the player, minimised it: it is maximised again once the
                        // room is there.
                        newcomer.minimisedForRoom = true
                        rest = rest - (before - newcomer.widgetHeight)
                    }
                    for (i = 0; i < others.length && rest > 0; ++i) {
                        rest = others[i].tryClose(rest)
                    }
                    return rest
                }

                columns: 2
                rowSpacing: 0
                columnSpacing: 0
                clip: true
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                onHeightChanged: sidebarOuter.applyWindowBounds()
                onChildrenChanged: {
                    if (lastChildrenLength < children.length && children.length > 0) {
                        var newcomer = children[children.length - 1]
                        newcomer.applyInitialContentHeight()
                        // Worked out here: the bound free height may not have heard of the newcomer yet.
                        var overflow = newcomer.widgetHeight - sidebarOuter.freeHeight(sidebarOuter.height)
                                - (newcomer.visible ? newcomer.implicitHeight : 0)
                        if (overflow > 0 && !mayMakeRoom()) {
                            newcomersWaitForRoom = true
                        } else if (overflow > 0) {
                            tryShrinkTaktikShrinkThanCloseBottomToTop(overflow, newcomer.identifier)
                        }
                    } else if (children.length < lastChildrenLength) {
                        // A widget went: what it held may go back to the others.
                        sidebarOuter.applyWindowBounds()
                    }
                    lastChildrenLength = children.length
                }
            }
        }

        Timer {
            id: adjustOutofWindowBoundsTimer
            objectName: "adjustOutofWindowBoundsTimer"
            interval: 1
            repeat: false
            onTriggered: sidebarOuter.adjustOutOfWindowBounds()
        }

        QuelmFrame2PixelUpFilled {
            id: fillPane
            objectName: "sidebarFillPane"
            pinnedToBottom: true
            z: -1
            Layout.minimumHeight: 0
            Layout.fillHeight: true
            Layout.fillWidth: true
        }
    }

    DropArea {
        id: widgetDroptArea
        objectName: "widgetDroptArea"
        anchors.fill: parent
        keys: [QuelmStyle.widgetSidebarDragKey]
        enabled: (controller === null || controller === undefined) ? false : controller.acceptsWidgetDrops
        onDropped: drag.source.requestMoveToSidebar(sidebarId)
    }

    Rectangle {
        objectName: "widgetDropHighlight"
        anchors.fill: parent
        color: "transparent"
        border.color: "white"
        border.width: 2
        visible: widgetDroptArea.containsDrag
    }
}
