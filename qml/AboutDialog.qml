import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: aboutDialog

    property var controller: null
    property string quelmVersion: hasController() ? controller.quelmVersion : ""
    property string copyrightPeriod: hasController() ? controller.copyrightPeriod : ""
    property string operatingSystemName: hasController() ? controller.operatingSystemName : ""

    function hasController() {
        return controller !== null && controller !== undefined
    }

    width: 250
    caption: qsTrId("aboutdialog_caption")
    onReturnPressedFunction: function() {
        if (hasController()) {
            controller.requestClose()
        }
    }
    onCancelPressedFunction: onReturnPressedFunction
    initialFocusItem: aboutDialog
    KeyNavigation.tab: aboutDialog

    ColumnLayout {
        spacing: QuelmStyle.marginUnrelated
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        QuelmFrame1PixelDown {
            Layout.fillWidth: true
            Layout.preferredHeight: infoLayout.height

            ColumnLayout {
                id: infoLayout
                spacing: QuelmStyle.marginRelated
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: QuelmStyle.marginUnrelated
                anchors.rightMargin: QuelmStyle.marginUnrelated

                QuelmText {
                    text: qsTrId("aboutdialog_clientype")
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: QuelmStyle.marginUnrelated
                }

                QuelmText {
                    objectName: "versionText"
                    text: qsTrId("aboutdialog_clientversion").arg(quelmVersion)
                    Layout.alignment: Qt.AlignHCenter
                }

                QuelmText {
                    objectName: "copyrightText"
                    text: qsTrId("aboutdialog_copyright").arg(copyrightPeriod)
                    Layout.alignment: Qt.AlignHCenter
                }

                QuelmText {
                    text: "Velmora"
                    Layout.alignment: Qt.AlignHCenter
                }

                QuelmText {
                    text: qsTrId("aboutdialog_allrightsreserved")
                    Layout.alignment: Qt.AlignHCenter
                }

                QuelmHorizontalSeparator {
                    Layout.fillWidth: true
                    Layout.topMargin: QuelmStyle.marginRelated
                    Layout.bottomMargin: QuelmStyle.marginRelated
                }

                GridLayout {
                    columns: 2
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: QuelmStyle.marginUnrelated

                    QuelmText {
                        text: qsTrId("aboutdialog_website")
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }

                    QuelmButton {
                        objectName: "websiteButton"
                        text: "www.quelm.example"
                        // The host name is shown whole: a longer one widens its button.
                        Layout.preferredWidth: Math.max(QuelmStyle.buttonWidthWide,
                                                        implicitWidth + 2 * QuelmStyle.marginRelated)
                        onClicked: {
                            if (hasController()) {
                                controller.requestOpenWebsite()
                            }
                        }
                    }

                    QuelmText {
                        text: qsTrId("aboutdialog_licenses")
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }

                    QuelmButton {
                        objectName: "licencesButton"
                        text: qsTrId("show")
                        Layout.preferredWidth: QuelmStyle.buttonWidthWide
                        onClicked: {
                            if (hasController()) {
                                controller.requestShowLicensesDialog()
                            }
                        }
                    }
                }
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        QuelmButton {
            objectName: "okButton"
            text: qsTrId("ok")
            Layout.alignment: Qt.AlignRight
            onClicked: aboutDialog.onReturnPressedFunction()
        }
    }
}
