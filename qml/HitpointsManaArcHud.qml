import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

// Health (left) and mana (right) as two quarter circles around one centre. The root's scale only
// enters the geometry: the item itself is never scaled, and the outline keeps its width.
Item {
    id: hudRoot

    property real baseRadius: 80
    property real baseWidth: 10
    property real arcBoarderWidth: 1.25
    property real antiAliasBounds: 2
    property real fillColoerAlpha: 0.75
    property real scale: 1
    property real fillRateHitpoints: 1
    property color hitpointsBaseColor: "green"
    property alias hitpoinsHudVisible: hitpointsHud.visible
    property real fillRateMana: 1
    property color manaBaseColor: "blue"
    property alias manaHudVisible: manaHud.visible
    property real radius: scale * baseRadius
    property real arcWidth: scale * baseWidth
    property real outerRadius: radius + arcWidth * 0.5
    property real innerRadius: radius - arcWidth * 0.5
    property real sinOrCos45: Math.sqrt(2) * 0.5
    property real xInner: innerRadius * sinOrCos45
    property real yOuter: outerRadius * sinOrCos45

    function drawHud(fillRate, fillColor, rightArc, context2D, canvasObject) {
        var sign = rightArc ? -1 : 1;
        var counterClockwise = rightArc;
        var centerX = (xInner - antiAliasBounds) * sign + (rightArc ? 0 : canvasObject.width);
        var centerY = yOuter + antiAliasBounds;
        var startFactor = rightArc ? -0.25 : 0.75;
        var endFactor = rightArc ? 0.25 : 1.25;
        var startAngle = Math.PI * startFactor * sign;
        var endAngle = Math.PI * endFactor * sign;
        // A rate outside 0 to 1 (an unset mana of 255 %) would run the fill past the outline.
        var clampedFillRate = Math.max(0, Math.min(1, fillRate));
        var fillAngle = Math.PI * (0.5 * clampedFillRate + startFactor) * sign;

        context2D.reset();

        context2D.beginPath();
        context2D.arc(centerX, centerY, radius, startAngle, fillAngle, counterClockwise);
        context2D.lineWidth = arcWidth;
        context2D.strokeStyle = fillColor;
        context2D.stroke();

        context2D.beginPath();
        context2D.arc(centerX, centerY, radius, fillAngle, endAngle, counterClockwise);
        context2D.lineWidth = arcWidth;
        context2D.strokeStyle = Qt.rgba(0, 0, 0, 0.25);
        context2D.stroke();

        context2D.beginPath();
        context2D.arc(centerX, centerY, outerRadius, startAngle, endAngle, counterClockwise);
        context2D.lineTo(centerX + innerRadius * Math.cos(endAngle), centerY + innerRadius * Math.sin(endAngle));
        context2D.arc(centerX, centerY, innerRadius, endAngle, startAngle, !counterClockwise);
        context2D.closePath();
        context2D.lineWidth = arcBoarderWidth;
        context2D.strokeStyle = Qt.rgba(0, 0, 0, 1);
        context2D.stroke();
    }

    implicitWidth: 2 * outerRadius + 2 * antiAliasBounds
    implicitHeight: 2 * yOuter + 2 * antiAliasBounds

    onScaleChanged: {
        hitpointsHud.requestPaint();
        manaHud.requestPaint();
    }
    onFillRateHitpointsChanged: hitpointsHud.requestPaint()
    onFillRateManaChanged: manaHud.requestPaint()

    Canvas {
        id: hitpointsHud

        anchors.left: parent.left
        width: 2 * hudRoot.antiAliasBounds + hudRoot.outerRadius - hudRoot.xInner
        height: 2 * hudRoot.yOuter + 2 * hudRoot.antiAliasBounds

        onPaint: hudRoot.drawHud(hudRoot.fillRateHitpoints,
                                 Qt.rgba(hudRoot.hitpointsBaseColor.r, hudRoot.hitpointsBaseColor.g, hudRoot.hitpointsBaseColor.b, hudRoot.fillColoerAlpha),
                                 false, getContext("2d"), hitpointsHud)
    }

    Canvas {
        id: manaHud

        anchors.right: parent.right
        width: 2 * hudRoot.antiAliasBounds + hudRoot.outerRadius - hudRoot.xInner
        height: 2 * hudRoot.yOuter + 2 * hudRoot.antiAliasBounds

        onPaint: hudRoot.drawHud(hudRoot.fillRateMana,
                                 Qt.rgba(hudRoot.manaBaseColor.r, hudRoot.manaBaseColor.g, hudRoot.manaBaseColor.b, hudRoot.fillColoerAlpha),
                                 true, getContext("2d"), manaHud)
    }
}
