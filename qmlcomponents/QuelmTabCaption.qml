import QtQuick 2.5
import QtQml 2.2
import "qrc:/qmlcomponents"

QuelmText {
    property int highlightMode: 0

    style: Text.Outline
    styleColor: QuelmStyle.tabCaptionOutlineColor
    horizontalAlignment: Text.AlignHCenter
    clip: true
    styleType: !enabled ? "Disabled"
                        : highlightMode === 1 ? "TabCaptionCurrent"
                        : highlightMode === 2 ? "TabCaptionFlash"
                        : highlightMode === 3 ? "TabCaptionNewMessage" : "TabCaptionIdle"
}
