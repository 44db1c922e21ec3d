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

    function onApplyWindowBounds() {
        sidebarOuter.applyWindowBounds()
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
            if (sidebar.checkBoundsEnabled) {
                adjustOutofWindowBoundsTimer.restart()
            }
        }

        function adjustOutOfWindowBounds() {
            var overflow = upperPaneVisualItem.Layout.preferredHeight + lowerPaneWrapper.Layout.preferredHeight
                    - sidebar.height
            if (overflow > 0) {
                sidebarLowerPane.tryShrinkTaktikShrinkEachBeforeClose(overflow)
            }
        }

        anchors.fill: parent
        spacing: 0

        Component.onCompleted: oldHeight = height
        onHeightChanged: {
            var shrinkBy = oldHeight - height
            if (shrinkBy > fillPane.height) {
                sidebarLowerPane.tryShrinkTaktikShrinkEachBeforeClose(shrinkBy - fillPane.height)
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

                property int remainingHeight: sidebarOuter.height - lowerPaneWrapper.height
                                              - (upperPaneVisualItem.visible ? upperPaneVisualItem.height : 0)
                property int lastChildrenLength: 0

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

                function tryShrinkTaktikShrinkEachBeforeClose(amountToShrink) {
                    if (!sidebar.checkBoundsEnabled) {
                        return amountToShrink
                    }
                    var list = getBottomToTopVisibleWidgetList()
                    for (var i = 0; i < list.length && amountToShrink > 0; ++i) {
                        amountToShrink = list[i].tryShrink(amountToShrink)
                        if (amountToShrink > 0) {
                            amountToShrink = list[i].tryClose(amountToShrink)
                        }
                    }
                    return amountToShrink
                }

                function tryShrinkTaktikShrinkAllBeforeClose(amountToShrink, fitMeIndentifier) {
                    if (!sidebar.checkBoundsEnabled) {
                        return amountToShrink
                    }
                    var list = getBottomToTopVisibleWidgetList()
                    var i
                    for (i = 0; i < list.length && amountToShrink > 0; ++i) {
                        amountToShrink = list[i].tryShrink(amountToShrink)
                    }
                    for (i = 0; i < list.length && amountToShrink > 0; ++i) {
                        if (list[i].identifier !== fitMeIndentifier) {
                            amountToShrink = list[i].tryClose(amountToShrink)
                        }
                    }
                    return amountToShrink
                }

                function tryShrinkTaktikShrinkThanCloseBottomToTop(amountToShrink, fitMeIndentifier) {
                    if (!sidebar.checkBoundsEnabled) {
                        return amountToShrink
                    }
                    var list = getBottomToTopVisibleWidgetList()
                    var remembered = null
                    var m = 0
                    for (var i = 0; i < list.length; ++i) {
                        if (list[i].identifier === fitMeIndentifier) {
                            m = list[i].maxHightFromShrinking()
                            if (amountToShrink - m <= 0) {
                                return list[i].tryShrink(amountToShrink)
                            }
                            remembered = list[i]
                            break
                        }
                    }
                    var rest = amountToShrink - m
                    for (var j = 0; j < list.length && rest > 0; ++j) {
                        if (list[j].identifier === fitMeIndentifier) {
                            continue
                        }
                        rest = list[j].tryShrink(rest)
                        if (rest > 0) {
                            rest = list[j].tryClose(rest)
                        }
                    }
                    if (remembered !== null) {
                        remembered.tryShrink(-rest)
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
                        var overflow = newcomer.widgetHeight - remainingHeight
                        if (overflow > 0) {
                            tryShrinkTaktikShrinkThanCloseBottomToTop(overflow, newcomer.identifier)
                        }
                    }
                    lastChildrenLength = children.length
                }
            }
        }

        Timer {
            id: adjustOutofWindowBoundsTimer
            interval: 1
            repeat: false
            onTriggered: sidebarOuter.adjustOutOfWindowBounds()
        }

        QuelmFrame2PixelUpFilled {
            id: fillPane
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
