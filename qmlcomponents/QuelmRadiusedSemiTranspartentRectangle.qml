import QtQuick 2.5
import "qrc:/qmlcomponents"

Rectangle {
    visible: true
    color: QuelmStyle.lenshelpBackgroundColor
    radius: QuelmStyle.lenshelpCornerRadius
    border.width: QuelmStyle.lenshelpBorderWidth
    border.color: QuelmStyle.lenshelpBorderColor
}
