import QtQuick 2.5
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

QuelmDialog {
    id: surveyInvitationDialog

    property QtObject controller: null

    function hasController() {
        return controller !== null && controller !== undefined
    }

    function yesClicked() {
        if (hasController()) {
            controller.onYesClicked()
        }
    }

    function askLaterClicked() {
        if (hasController()) {
            controller.onAskLaterClicked()
        }
    }

    width: 410
    caption: qsTrId("survey_invitation_caption")
    onReturnPressedFunction: yesClicked
    // Leaving without an answer is asking later.
    onCancelPressedFunction: askLaterClicked
    initialFocusItem: surveyInvitationDialog
    KeyNavigation.tab: surveyInvitationDialog

    ColumnLayout {
        id: columns
        spacing: QuelmStyle.marginUnrelated
        anchors.left: parent.left
        anchors.right: parent.right

        ColumnLayout {
            spacing: QuelmStyle.marginRelated
            Layout.fillWidth: true

            QuelmText {
                objectName: "invitationText"
                text: hasController() ? controller.invitationText : "Dummy Invitation"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            QuelmText {
                objectName: "dateText"

                property string dateString: hasController() ? controller.dateString : "some point in the future"

                text: qsTrId("access_survey_from_website_until").arg(dateString)
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            QuelmText {
                text: qsTrId("take_survey_now")
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }

        QuelmHorizontalSeparator {
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: QuelmStyle.marginUnrelated
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }

            QuelmButton {
                objectName: "yesButton"
                text: qsTrId("yes")
                color: "green"
                isDefault: true
                Layout.preferredWidth: 50
                onClicked: surveyInvitationDialog.yesClicked()
            }

            QuelmButton {
                objectName: "noButton"
                text: qsTrId("no")
                Layout.preferredWidth: 50
                onClicked: {
                    if (hasController()) {
                        controller.onNoClicked()
                    }
                }
            }

            QuelmButton {
                objectName: "askLaterButton"
                text: qsTrId("ask_later")
                Layout.preferredWidth: 50
                visible: hasController() ? controller.showAskLater : false
                onClicked: surveyInvitationDialog.askLaterClicked()
            }
        }
    }
}
