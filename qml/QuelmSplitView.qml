import QtQuick 2.2
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.0
import QtQuick.Controls.Private 1.0 as Private
import QtQuick.Window 2.1

Item {
    id: root

    property int orientation: Qt.Horizontal
    property Component handleDelegate: Rectangle {
        width: 1
        height: 1
        color: Qt.darker(pal.window, 1.5)
    }
    property bool resizing: false

    default property alias __contents: contents.data
    property alias __items: splitterItems.children
    property alias __handles: splitterHandles.children

    function addItem(item) {
        d.updateLayoutGuard = true
        d.addItem_impl(item)
        d.calculateImplicitSize()
        d.updateLayoutGuard = false
        d.updateFillIndex()
    }

    function removeItem(item) {
        d.updateLayoutGuard = true
        var result = d.removeItem_impl(item)
        if (result !== null) {
            d.calculateImplicitSize()
            d.updateLayoutGuard = false
            d.updateFillIndex()
        } else {
            d.updateLayoutGuard = false
        }
    }

    clip: true

    Component.onCompleted: d.init()
    Component.onDestruction: {
        for (var i = 0; i < splitterItems.children.length; ++i) {
            d.terminateItemConnections(splitterItems.children[i])
        }
    }
    onWidthChanged: d.updateLayout()
    onHeightChanged: d.updateLayout()
    onOrientationChanged: d.changeOrientation()

    SystemPalette {
        id: pal
    }

    QtObject {
        id: d

        property bool horizontal: orientation == Qt.Horizontal
        property int fillIndex: -1
        // Nothing is laid out and no drag takes effect until the declared items have been taken in.
        property bool updateLayoutGuard: true

        // Geometry names along (and across) the main axis, so one piece of code serves both
        // orientations.
        readonly property string leftMargin: horizontal ? "leftMargin" : "topMargin"
        readonly property string topMargin: horizontal ? "topMargin" : "leftMargin"
        readonly property string rightMargin: horizontal ? "rightMargin" : "bottomMargin"
        readonly property string minimum: horizontal ? "minimumWidth" : "minimumHeight"
        readonly property string maximum: horizontal ? "maximumWidth" : "maximumHeight"
        readonly property string otherMinimum: horizontal ? "minimumHeight" : "minimumWidth"
        readonly property string otherMaximum: horizontal ? "maximumHeight" : "maximumWidth"
        readonly property string offset: horizontal ? "x" : "y"
        readonly property string otherOffset: horizontal ? "y" : "x"
        readonly property string size: horizontal ? "width" : "height"
        readonly property string otherSize: horizontal ? "height" : "width"
        readonly property string implicitSize: horizontal ? "implicitWidth" : "implicitHeight"
        readonly property string implicitOtherSize: horizontal ? "implicitHeight" : "implicitWidth"

        function extraMarginSize(item, other) {
            if (typeof other === "undefined") {
                other = false
            }
            if (other === horizontal) {
                return item.Layout.topMargin + item.Layout.bottomMargin
            }
            return item.Layout.leftMargin + item.Layout.rightMargin
        }

        function addItem_impl(item) {
            // The new item fills the view until updateFillIndex decides.
            d.fillIndex = __items.length
            if (splitterItems.children.length > 0) {
                handleLoader.createObject(splitterHandles, { "__handleIndex": splitterItems.children.length - 1 })
            }
            item.parent = splitterItems
            d.initItemConnections(item)
        }

        function initItemConnections(item) {
            item.widthChanged.connect(d.updateLayout)
            item.heightChanged.connect(d.updateLayout)
            item.Layout.maximumWidthChanged.connect(d.updateLayout)
            item.Layout.minimumWidthChanged.connect(d.updateLayout)
            item.Layout.maximumHeightChanged.connect(d.updateLayout)
            item.Layout.minimumHeightChanged.connect(d.updateLayout)
            item.Layout.leftMarginChanged.connect(d.updateLayout)
            item.Layout.topMarginChanged.connect(d.updateLayout)
            item.Layout.rightMarginChanged.connect(d.updateLayout)
            item.Layout.bottomMarginChanged.connect(d.updateLayout)
            item.visibleChanged.connect(d.updateFillIndex)
            item.Layout.fillWidthChanged.connect(d.updateFillIndex)
            item.Layout.fillHeightChanged.connect(d.updateFillIndex)
        }

        function terminateItemConnections(item) {
            item.widthChanged.disconnect(d.updateLayout)
            item.heightChanged.disconnect(d.updateLayout)
            item.Layout.maximumWidthChanged.disconnect(d.updateLayout)
            item.Layout.minimumWidthChanged.disconnect(d.updateLayout)
            item.Layout.maximumHeightChanged.disconnect(d.updateLayout)
            item.Layout.minimumHeightChanged.disconnect(d.updateLayout)
            item.Layout.leftMarginChanged.disconnect(d.updateLayout)
            item.Layout.topMarginChanged.disconnect(d.updateLayout)
            item.Layout.rightMarginChanged.disconnect(d.updateLayout)
            item.Layout.bottomMarginChanged.disconnect(d.updateLayout)
            item.visibleChanged.disconnect(d.updateFillIndex)
            item.Layout.fillWidthChanged.disconnect(d.updateFillIndex)
            item.Layout.fillHeightChanged.disconnect(d.updateFillIndex)
        }

        function removeItem_impl(item) {
            var pos = itemPos(item)
            if (pos < 0 || pos >= __items.length) {
                return null
            }
            d.fillIndex = __items.length - 1
            // The handle before the item goes with it; the first item takes the handle after it.
            var handleIndex = -1
            if (pos > 0) {
                handleIndex = pos - 1
            } else if (__items.length > 1) {
                handleIndex = pos
            }
            if (handleIndex >= 0) {
                var handle = __handles[handleIndex]
                handle.visible = false
                handle.parent = null
                handle.destroy()
                for (var i = handleIndex; i < __handles.length; ++i) {
                    __handles[i].__handleIndex = i
                }
            }
            d.terminateItemConnections(item)
            item.parent = null
            return item
        }

        function itemPos(item) {
            for (var i = 0; i < __items.length; ++i) {
                if (item === __items[i]) {
                    return i
                }
            }
            return -1
        }

        function init() {
            var i = 0
            while (i < __contents.length) {
                var item = __contents[i]
                // Timers and other non-visual objects stay where they were declared.
                if (!item.hasOwnProperty("x")) {
                    ++i
                    continue
                }
                addItem_impl(item)
                if (i < __contents.length && __contents[i] === item) {
                    ++i
                }
            }
            d.calculateImplicitSize()
            d.updateLayoutGuard = false
            d.updateFillIndex()
        }

        function updateFillIndex() {
            // Half-way through turning visible or invisible; the change of lastItem calls again.
            if (lastItem.visible !== root.visible) {
                return
            }
            var policy = (root.orientation === Qt.Horizontal) ? "fillWidth" : "fillHeight"
            var i = 0
            for (; i < __items.length - 1; ++i) {
                if (__items[i].Layout[policy] === true) {
                    break
                }
            }
            d.fillIndex = i
            d.updateLayout()
        }

        function changeOrientation() {
            if (__items.length == 0) {
                return
            }
            d.updateLayoutGuard = true
            for (var i = 0; i < __items.length; ++i) {
                var item = __items[i]
                var tmp = item.x
                item.x = item.y
                item.y = tmp
                tmp = item.width
                item.width = item.height
                item.height = tmp
                var handle = __handles[i]
                if (handle) {
                    tmp = handle.x
                    handle.x = handle.y
                    handle.y = tmp
                    tmp = handle.width
                    handle.width = handle.height
                    handle.height = tmp
                }
            }
            // The binding would change too late for the layout below.
            d.horizontal = orientation == Qt.Horizontal
            d.updateLayoutGuard = false
            d.updateFillIndex()
        }

        function calculateImplicitSize() {
            var implicitSize = 0
            var implicitOtherSize = 0
            for (var i = 0; i < __items.length; ++i) {
                var item = __items[i]
                implicitSize += clampedMinMax(item[d.size], item.Layout[d.minimum], item.Layout[d.maximum])
                        + extraMarginSize(item)
                var itemOtherSize = clampedMinMax(item[d.otherSize], item.Layout[d.otherMinimum],
                                                  item.Layout[d.otherMaximum]) + extraMarginSize(item, true)
                implicitOtherSize = Math.max(implicitOtherSize, itemOtherSize)
                var handle = __handles[i]
                if (handle) {
                    implicitSize += handle[d.size]
                }
            }
            root[d.implicitSize] = implicitSize
            root[d.implicitOtherSize] = implicitOtherSize
        }

        function clampedMinMax(value, minimum, maximum) {
            if (value < minimum) {
                value = minimum
            }
            if (value > maximum) {
                value = maximum
            }
            return value
        }

        function accumulatedSize(firstIndex, lastIndex, includeFillItemMinimum) {
            var sum = 0
            for (var i = firstIndex; i < lastIndex; ++i) {
                var item = __items[i]
                if (item.visible || i == d.fillIndex) {
                    if (i !== d.fillIndex) {
                        sum += item[d.size] + extraMarginSize(item)
                    } else if (includeFillItemMinimum && item.Layout[d.minimum] !== undefined) {
                        sum += item.Layout[d.minimum] + extraMarginSize(item)
                    }
                }
                var handle = __handles[i]
                if (handle && handle.visible) {
                    sum += handle[d.size]
                }
            }
            return sum
        }

        function updateLayout() {
            if (__items.length <= 0 || !lastItem.visible || d.updateLayoutGuard === true) {
                return
            }
            d.updateLayoutGuard = true

            var i
            var item
            for (i = 0; i < __items.length; ++i) {
                if (i !== d.fillIndex) {
                    item = __items[i]
                    var clampedSize = clampedMinMax(item[d.size], item.Layout[d.minimum], item.Layout[d.maximum])
                    if (clampedSize !== item[d.size]) {
                        item[d.size] = clampedSize
                    }
                }
            }

            // The fill item takes the room the others leave; while the view has no size it keeps its own.
            var fillItem = __items[d.fillIndex]
            if (root[d.size] != 0) {
                var spareRoom = root[d.size] - accumulatedSize(0, __items.length, false)
                fillItem[d.size] = clampedMinMax(spareRoom - extraMarginSize(fillItem), fillItem.Layout[d.minimum],
                                                 fillItem.Layout[d.maximum])
            }

            var position = 0
            for (i = 0; i < __items.length; ++i) {
                item = __items[i]
                if (item.visible || i == d.fillIndex) {
                    position += item.Layout[d.leftMargin]
                    item[d.offset] = position
                    item[d.otherOffset] = item.Layout[d.topMargin]
                    item[d.otherSize] = clampedMinMax(root[d.otherSize], item.Layout[d.otherMinimum],
                                                      item.Layout[d.otherMaximum]) - extraMarginSize(item, true)
                    position += Math.max(0, item[d.size]) + item.Layout[d.rightMargin]
                }
                var handle = __handles[i]
                if (handle && handle.visible) {
                    handle[d.offset] = position
                    handle[d.otherOffset] = 0
                    handle[d.otherSize] = root[d.otherSize]
                    position += handle[d.size]
                }
            }

            d.updateLayoutGuard = false
        }
    }

    Component {
        id: handleLoader

        Loader {
            id: itemHandle

            property int __handleIndex: -1
            property QtObject styleData: QtObject {
                readonly property int index: itemHandle.__handleIndex
                readonly property alias hovered: mouseArea.containsMouse
                readonly property alias pressed: mouseArea.pressed
                readonly property bool resizing: mouseArea.drag.active

                onResizingChanged: root.resizing = resizing
            }
            // True when the fill item lies after this handle: dragging then resizes the item before it.
            property bool resizeLeftItem: (d.fillIndex > __handleIndex)

            function moveHandle() {
                if (d.updateLayoutGuard) {
                    return
                }
                var i
                var handle
                var leftStop
                var rightStop
                if (resizeLeftItem) {
                    var leftEdge = 0
                    for (i = __handleIndex - 1; i >= 0; --i) {
                        handle = __handles[i]
                        if (handle.visible) {
                            leftEdge = handle[d.offset] + handle[d.size]
                            break
                        }
                    }
                    var roomAfter = d.accumulatedSize(__handleIndex + 1, __items.length, true)
                    rightStop = root[d.size] - roomAfter - itemHandle[d.size]
                    leftStop = Math.max(leftEdge, itemHandle[d.offset])
                    itemHandle[d.offset] = Math.min(rightStop, Math.max(leftStop, itemHandle[d.offset]))
                    __items[__handleIndex][d.size] = itemHandle[d.offset] - leftEdge
                } else {
                    var rightEdge = root[d.size]
                    for (i = __handleIndex + 1; i < __handles.length; ++i) {
                        handle = __handles[i]
                        if (handle.visible) {
                            rightEdge = handle[d.offset]
                            break
                        }
                    }
                    leftStop = d.accumulatedSize(0, __handleIndex + 1, true) - itemHandle[d.size]
                    rightStop = Math.min(rightEdge - itemHandle[d.size], itemHandle[d.offset])
                    itemHandle[d.offset] = Math.max(leftStop, Math.min(itemHandle[d.offset], rightStop))
                    __items[__handleIndex + 1][d.size] = rightEdge - (itemHandle[d.offset] + itemHandle[d.size])
                }
            }

            // The handle hides together with the item it resizes (which may not be in place yet
            // while the handle is being made or renumbered).
            visible: {
                var resizedItem = __items[__handleIndex + (resizeLeftItem ? 0 : 1)]
                return resizedItem !== undefined && resizedItem !== null && resizedItem.visible
            }
            sourceComponent: handleDelegate

            onWidthChanged: d.updateLayout()
            onHeightChanged: d.updateLayout()
            onXChanged: moveHandle()
            onYChanged: moveHandle()

            MouseArea {
                id: mouseArea

                property real defaultMargin: Private.Settings.hasTouchScreen ? Screen.pixelDensity * 3.5 : 2

                anchors.fill: parent
                anchors.leftMargin: (parent.width <= 1) ? -defaultMargin : 0
                anchors.rightMargin: (parent.width <= 1) ? -defaultMargin : 0
                anchors.topMargin: (parent.height <= 1) ? -defaultMargin : 0
                anchors.bottomMargin: (parent.height <= 1) ? -defaultMargin : 0
                hoverEnabled: true
                drag.threshold: 0
                drag.target: parent
                drag.axis: root.orientation === Qt.Horizontal ? Drag.XAxis : Drag.YAxis

                onEntered: {
                    if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                        quelmMouseCursorController.setResizeVertical(true)
                    }
                }
                onExited: {
                    if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null
                            && !pressed) {
                        quelmMouseCursorController.setResizeVertical(false)
                    }
                }
                onReleased: {
                    if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                        quelmMouseCursorController.setResizeVertical(false)
                    }
                }
            }
        }
    }

    Item {
        id: contents
        visible: false
        anchors.fill: parent
    }
    Item {
        id: splitterItems
        anchors.fill: parent
    }
    Item {
        id: splitterHandles
        anchors.fill: parent
    }
    Item {
        id: lastItem
        onVisibleChanged: d.updateFillIndex()
    }
}
