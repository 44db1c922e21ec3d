import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"
import "qrc:/qml"

// The display of one creature: a square of one unscaled field on top of the creature. Name, bars
// and icons hang from the middle of its top edge and are kept inside the map's left, right and top
// edges; the arcs are drawn around it.
Item {
    id: creatureHUDItem

    property alias creatureName: creatureName.text
    property real healthPercent: 0.8
    property real manaPercent: 0.6
    property color healthColor: "#ffffff"
    property real scaleFactor: 1
    property alias showCreatureName: creatureName.visible
    property bool showHealthBar: false
    property bool showManaBar: false
    property bool styleAsArc: false
    property variant horizontalCreatureIconsDataModel
    property variant verticalCreatureIconsDataModel
    property var creatureHUDInfo: null
    property int mapWindowMinHeight: QuelmStyle.mapWindowUnscaledHeight / 2
    property int mapWindowMinWidth: mapWindowMinHeight * 15 / 11
    property int upperMargins: 1
    property int worldmapWidth: parent ? Math.max(parent.width, mapWindowMinWidth) : 100000
    property point anchorPoint: Qt.point(width * 0.5, 0)

    // Replaces the part's x binding: from the first call on, only these calls move it.
    function clipXToWorldmap(itemToClip) {
        itemToClip.x = anchorPoint.x + itemToClip.xOffset;
        if (creatureHUDItem.x + itemToClip.x < 0) {
            itemToClip.x = -creatureHUDItem.x;
        } else if (creatureHUDItem.x + itemToClip.x + itemToClip.width > worldmapWidth) {
            itemToClip.x = worldmapWidth - creatureHUDItem.x - itemToClip.width;
        }
    }

    function clipYToWorldmap(itemToClip) {
        itemToClip.y = anchorPoint.y + itemToClip.yOffset;
        if (creatureHUDItem.y < 0 || -itemToClip.yOffset > creatureHUDItem.y) {
            itemToClip.y = anchorPoint.y - creatureHUDItem.y;
        }
    }

    width: QuelmStyle.mapWindowPixelPerField
    height: QuelmStyle.mapWindowPixelPerField

    // The info object may be destroyed before this item, which is only deleted later: the bindings
    // then read empty values instead of failing on a null object.
    onCreatureHUDInfoChanged: {
        if (creatureHUDInfo === null || creatureHUDInfo === undefined) {
            return;
        }
        creatureName.text = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.name : ""; });
        showCreatureName = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.showCreatureName : false; });
        healthPercent = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.healthPercent : 0; });
        manaPercent = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.manaPercent : 0; });
        showHealthBar = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.showHealthBar : false; });
        showManaBar = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.showManaBar : false; });
        healthColor = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.healthColor : "#ffffff"; });
        horizontalCreatureIconsDataModel = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.horizontalCreatureIcons : []; });
        verticalCreatureIconsDataModel = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.verticalCreatureIcons : []; });
        scaleFactor = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.scaleFactor : 1; });
        styleAsArc = Qt.binding(function() { return creatureHUDInfo ? creatureHUDInfo.showAsArc : false; });
    }
    onXChanged: {
        clipXToWorldmap(creatureName);
        clipXToWorldmap(bars);
        clipXToWorldmap(symbols);
    }
    onYChanged: {
        clipYToWorldmap(creatureName);
        clipYToWorldmap(symbols);
    }

    Component {
        id: progressbarComponent

        SlimProgressbar {
            width: 27
            height: 4
        }
    }

    QuelmText {
        id: creatureName

        objectName: "creatureName"
        property int xOffset: width * -0.5
        property int yOffset: -height - bars.height - creatureHUDItem.upperMargins

        x: creatureHUDItem.anchorPoint.x + xOffset
        y: creatureHUDItem.anchorPoint.y + yOffset
        // A longer name ends in an ellipsis, so that no name crosses the map.
        width: Math.min(implicitWidth, QuelmStyle.creatureHUDNameMaximumWidth)
        // The field under the name takes the click, even where an elided name would offer its
        // whole text on hover.
        enabled: false
        font: QuelmStyle.creatureHUDFont
        color: creatureHUDItem.healthColor
        style: Text.Outline
        // Names come from the server: never read as markup.
        textFormat: Text.PlainText

        onXOffsetChanged: creatureHUDItem.clipXToWorldmap(creatureName)
        onYOffsetChanged: creatureHUDItem.clipYToWorldmap(creatureName)
    }

    ColumnLayout {
        id: bars

        objectName: "bars"
        property int xOffset: width * -0.5
        property int yOffset: creatureName.height + creatureHUDItem.upperMargins

        x: creatureHUDItem.anchorPoint.x + xOffset
        y: creatureName.y + yOffset
        spacing: creatureHUDItem.upperMargins

        onXOffsetChanged: creatureHUDItem.clipXToWorldmap(bars)

        Loader {
            id: healthProgressbar

            objectName: "healthProgressbar"
            asynchronous: true
            // A layout places its children itself: anchors on them are undefined behaviour.
            Layout.alignment: Qt.AlignHCenter
            sourceComponent: creatureHUDItem.showHealthBar && !creatureHUDItem.styleAsArc ? progressbarComponent : undefined
            visible: status == Loader.Ready

            onLoaded: {
                item.progressbarPercent = Qt.binding(function() { return creatureHUDItem.healthPercent; });
                item.progressbarColor = Qt.binding(function() { return creatureHUDItem.healthColor; });
            }
        }

        Loader {
            id: manaProgressbar

            objectName: "manaProgressbar"
            asynchronous: true
            // A layout places its children itself: anchors on them are undefined behaviour.
            Layout.alignment: Qt.AlignHCenter
            sourceComponent: creatureHUDItem.showManaBar && !creatureHUDItem.styleAsArc ? progressbarComponent : undefined
            visible: status == Loader.Ready

            onLoaded: {
                item.progressbarPercent = Qt.binding(function() { return creatureHUDItem.manaPercent; });
                item.progressbarColor = "blue";
            }
        }
    }

    Column {
        id: symbols

        objectName: "symbols"
        property int xOffset: 16 - width * 0.5
        property int yOffset: creatureHUDItem.upperMargins

        x: creatureHUDItem.anchorPoint.x + xOffset
        y: creatureHUDItem.anchorPoint.y + yOffset
        spacing: 2

        onXOffsetChanged: creatureHUDItem.clipXToWorldmap(symbols)
        onYOffsetChanged: creatureHUDItem.clipYToWorldmap(symbols)

        Row {
            spacing: 2

            Repeater {
                model: creatureHUDItem.horizontalCreatureIconsDataModel

                Image {
                    source: modelData
                    smooth: false
                }
            }
        }

        Column {
            spacing: 2
            anchors.horizontalCenter: parent.horizontalCenter

            Repeater {
                model: creatureHUDItem.verticalCreatureIconsDataModel

                Image {
                    source: modelData
                    smooth: false
                }
            }
        }
    }

    Loader {
        id: hitpointsManaArcs

        objectName: "hitpointsManaArcs"
        z: -1
        asynchronous: true
        source: creatureHUDItem.styleAsArc ? "qrc:/qml/HitpointsManaArcHud.qml" : ""
        visible: status == Loader.Ready
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: Math.ceil(10 * creatureHUDItem.scaleFactor)

        onLoaded: {
            item.scale = Qt.binding(function() { return creatureHUDItem.scaleFactor; });
            item.fillRateHitpoints = Qt.binding(function() { return creatureHUDItem.healthPercent; });
            item.hitpointsBaseColor = Qt.binding(function() { return creatureHUDItem.healthColor; });
            item.hitpoinsHudVisible = Qt.binding(function() { return creatureHUDItem.showHealthBar; });
            item.fillRateMana = Qt.binding(function() { return creatureHUDItem.manaPercent; });
            item.manaBaseColor = "blue";
            item.manaHudVisible = Qt.binding(function() { return creatureHUDItem.showManaBar; });
        }
    }
}
