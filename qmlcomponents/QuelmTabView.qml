import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

TabView {
    style: TabViewStyle {
        frameOverlap: QuelmStyle.tabOverlapFakeHeight
        tab: Item {
            implicitWidth: 60
            implicitHeight: text.height + 8

            BorderImage {
                anchors.fill: parent
                border.left: 2
                border.top: 2
                border.right: 2
                border.bottom: 2
                horizontalTileMode: BorderImage.Repeat
                verticalTileMode: BorderImage.Repeat
                source: styleData.selected ? "/images/console-tab-active.png" : "/images/console-tab-passive.png"
            }
            QuelmText {
                id: text
                anchors.centerIn: parent
                text: styleData.title
                font: QuelmStyle.buttonFont
                color: styleData.selected ? QuelmStyle.tabChosenTextColor : QuelmStyle.buttonTextColor
                elide: Text.ElideNone
            }
        }
        frame: Item {
            anchors.fill: parent

            QuelmFrame2PixelUpFilled {
                anchors.fill: parent
            }
        }
    }
}
