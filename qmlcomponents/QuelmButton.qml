import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Button {
    id: button

    property string tooltipText: ""
    property string tooltipTextChecked: ""
    // The grey label that reads on grey and blue faces is too dark for a green one.
    property string textStyle: color === "green" ? "Default" : "Dialog"
    property string color: "grey"
    property string sourceDown: "/images/skin/classic/button-" + color + "-down.png"
    property string sourceUp: "/images/skin/classic/button-" + color + "-up.png"
    property string imageSource: ""
    property string imageSourceDisabled: ""
    property int imageXOffset: 0
    property int imageYOffset: 0
    property bool hide: false
    // A label wider than this is cut short, the whole of it in the label's tooltip.
    property real maximumWidth: Number.POSITIVE_INFINITY

    opacity: hide ? 0 : 1
    enabled: !hide
    // A label wider than the default button widens it instead of being cut ("Cancel").
    width: Math.min(maximumWidth, Math.max(QuelmStyle.buttonWidthDefault,
                                           text === "" ? 0 : Math.ceil(labelMetrics.advanceWidth)
                                                             + 2 * QuelmStyle.marginRelated))
    height: QuelmStyle.buttonHeightDefault
    Layout.preferredWidth: width
    Layout.preferredHeight: height

    style: ButtonStyle {
        background: BorderImage {
            id: backgroundImage
            anchors.fill: parent
            border.left: 1
            border.top: 1
            border.right: 1
            border.bottom: 1
            // The skin's middle is one colour, so one stretched piece shows what repeated tiles would.
            // Tiles would meet within a pixel wherever a layout puts the button's edge there (a
            // width of 1.5 buttons, a margin of one pixel from the right), and OpenGL would blend
            // the rim's pixels into each tile's edge: a seam every tile. Unblended, the stretched
            // middle keeps the rim's pixels out of it too.
            horizontalTileMode: BorderImage.Stretch
            verticalTileMode: BorderImage.Stretch
            smooth: false
            source: (control.pressed || control.checked) ? button.sourceDown : button.sourceUp
        }
        label: QuelmText {
            id: buttonText
            // Of a pair of toggles (Buy and Sell) the chosen one must stand out at a glance, not
            // only by its slightly darker pressed face.
            styleType: !control.checkable ? button.textStyle
                                          : control.checked ? "ButtonChosen" : "ButtonNotChosen"
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            font: QuelmStyle.buttonFont
            text: control.text
        }
    }

    TextMetrics {
        id: labelMetrics
        font: QuelmStyle.buttonFont
        text: button.text
    }

    Image {
        id: image
        anchors.centerIn: button
        anchors.horizontalCenterOffset: button.imageXOffset + ((button.pressed || button.checked) ? 1 : 0)
        anchors.verticalCenterOffset: button.imageYOffset + ((button.pressed || button.checked) ? 1 : 0)
        source: button.enabled ? button.imageSource : button.imageSourceDisabled
        visible: source != ""
    }

    Tooltip {
        anchors.fill: parent
        enabled: button.tooltipText !== "" || button.tooltipTextChecked !== ""
        text: (button.checked && button.tooltipTextChecked !== "") ? button.tooltipTextChecked : button.tooltipText
    }
}
