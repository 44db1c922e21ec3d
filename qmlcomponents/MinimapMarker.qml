import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

// One marker symbol on the minimap. The marker overlay controller creates the item, writes
// minimapMarkerInfo, parents it to the overlay and places it. The overlay's highlightsVisible
// gives the blink phase shared by all markers; the overlay learns which marker is hovered.
Item {
    id: minimapMarkerItem

    property var highlightShowDurationMillis: 15000
    property var minimapMarkerInfo: null
    property var minimapMarkerInfoSymbol: (minimapMarkerInfo === null || minimapMarkerInfo === undefined)
                                          ? "image://minimap-markers/0" : minimapMarkerInfo.symbol
    property var minimapMarkerInfoTooltiptext: (minimapMarkerInfo === null || minimapMarkerInfo === undefined)
                                               ? "" : minimapMarkerInfo.tooltiptext
    property var minimapMarkerInfoLastModifiedTimestamp: (minimapMarkerInfo === null || minimapMarkerInfo === undefined)
                                                         ? null : minimapMarkerInfo.lastModifiedTimestamp

    function updateHighlightIfAllDataAvailable() {
        if (parent !== null && parent !== undefined
                && minimapMarkerInfoLastModifiedTimestamp !== null
                && minimapMarkerInfoLastModifiedTimestamp !== undefined) {
            updateHighlight()
        }
    }

    // A marker blinks until highlightShowDurationMillis after its last change; an older one
    // (or one without a valid time) gets no highlight.
    function updateHighlight() {
        var hideHighlightAfterMillis = minimapMarkerInfoLastModifiedTimestamp.getTime()
                + highlightShowDurationMillis - new Date().getTime()
        if (hideHighlightAfterMillis > 0) {
            highlight.visible = Qt.binding(function() {
                return minimapMarkerItem.parent !== null && minimapMarkerItem.parent.highlightsVisible === true
            })
            // A time stamp far in the future must not overflow the timer's interval.
            hideHighlightTimer.interval = Math.min(hideHighlightAfterMillis, 2147483647)
            hideHighlightTimer.restart()
        }
    }

    onMinimapMarkerInfoLastModifiedTimestampChanged: updateHighlightIfAllDataAvailable()
    onParentChanged: updateHighlightIfAllDataAvailable()

    Timer {
        id: hideHighlightTimer
        objectName: "hideHighlightTimer"
        running: false
        repeat: false
        onTriggered: highlight.visible = false
    }

    Image {
        id: highlight
        objectName: "highlight"
        visible: false
        source: "/images/minimap/background-for-highlighting-markers.png"
        anchors.horizontalCenter: symbol.horizontalCenter
        anchors.verticalCenter: symbol.verticalCenter
    }

    Image {
        id: symbol
        objectName: "symbol"
        source: minimapMarkerItem.minimapMarkerInfoSymbol

        Tooltip {
            objectName: "tooltip"
            anchors.fill: parent
            text: minimapMarkerItem.minimapMarkerInfoTooltiptext
            onHoverEnter: {
                if (minimapMarkerItem.parent) {
                    minimapMarkerItem.parent.infoOfCurrentlyHoveredMinimapMarker = minimapMarkerItem.minimapMarkerInfo
                }
            }
            onHoverLeave: {
                if (minimapMarkerItem.parent) {
                    minimapMarkerItem.parent.infoOfCurrentlyHoveredMinimapMarker = null
                }
            }
        }
    }
}
