import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtQuick.Controls 1.4
import "qrc:/qmlcomponents"

ColumnLayout {
    id: detailsView

    property var itemDetailsModel: ""
    property var itemStatisticsModel: ""

    spacing: QuelmStyle.marginUnrelated
    Layout.fillHeight: true
    Layout.fillWidth: true
    Layout.alignment: Qt.AlignTop

    QuelmText {
        styleType: "Dialog"
        text: qsTrId("market_details")
    }

    QuelmTextArea {
        id: itemStatText
        objectName: "itemStatText"
        text: detailsView.itemDetailsModel
        textFormat: TextEdit.PlainText
        readOnly: true
        Layout.preferredHeight: 144
        Layout.fillWidth: true
    }

    QuelmText {
        styleType: "Dialog"
        text: qsTrId("market_statistics")
    }

    QuelmTextArea {
        objectName: "itemStatisticsText"
        text: detailsView.itemStatisticsModel
        textFormat: TextEdit.PlainText
        readOnly: true
        Layout.preferredHeight: itemStatText.Layout.preferredHeight
        Layout.fillWidth: true
    }
}
