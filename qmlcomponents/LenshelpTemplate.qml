import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmRadiusedSemiTranspartentRectangle {
    id: root

    property QtObject controller: null

    width: 340
    height: contentLayout.height + 2 * QuelmStyle.lenshelpContentMargin
    visible: controller !== null ? controller.lenshelpVisible : false
    z: 9999

    ColumnLayout {
        id: contentLayout
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: QuelmStyle.lenshelpContentMargin
        spacing: QuelmStyle.marginRelated

        QuelmText {
            objectName: "lenshelpCaption"
            text: root.controller !== null ? root.controller.caption : "Caption"
            styleType: "LenshelpCaption"
            style: Text.Outline
            styleColor: QuelmStyle.lenshelpCaptionOutlineColor
            Layout.fillWidth: true
        }
        QuelmText {
            objectName: "lenshelpContent"
            text: root.controller !== null ? root.controller.content : "Content"
            styleType: "LenshelpContent"
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            lineHeight: 1.1
            style: Text.Outline
            styleColor: QuelmStyle.lenshelpCaptionOutlineColor
            Layout.fillWidth: true
        }
    }
}
