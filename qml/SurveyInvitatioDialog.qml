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

    function noClicked() {
        if (hasController()) {
            controller.onNoClicked()
        }
    }

    function askLaterClicked() {
        if (hasController()) {
            controller.onAskLaterClicked()
        }
    }

    // Leaving without an answer is asking later where that is offered, otherwise declining: an
    // answer the dialog does not offer would bring it back at every login.
    function leaveClicked() {
        if (hasController() && controller.showAskLater) {
            askLaterClicked()
        } else {
            noClicked()
        }
    }

    width: 410
    caption: qsTrId("survey_invitation_caption")
    onReturnPressedFunction: yesClicked
    onCancelPressedFunction: leaveClicked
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

            // The login service's words.
            QuelmBoundedScrollView {
                objectName: "invitationTextView"
                Layout.fillWidth: true

                QuelmText {
                    objectName: "invitationText"
                    text: hasController() ? controller.invitationText : "Dummy Invitation"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    width: parent.width
                }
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
                onClicked: surveyInvitationDialog.noClicked()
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
