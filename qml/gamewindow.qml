import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"
import "qrc:/qml"

Item {
    id: gameWindowScreen

    property var controller: null
    property bool dialogHoldsKeyboard: false

    function bindFocusToChatInput() {
        if (dialogHoldsKeyboard) {
            return
        }
        if (state === "INGAME") {
            if (gameWindow.item !== null) {
                gameWindow.item.chat.keepChatInputFocus = true
            }
        } else {
            setFocusToAccountNameTextField()
        }
    }

    function releaseFocusFromChatInput() {
        if (gameWindow.item !== null) {
            gameWindow.item.chat.keepChatInputFocus = false
        }
    }

    function setFocusToAccountNameTextField() {
        releaseFocusFromChatInput()
        accountNameTextField.forceActiveFocus()
    }

    function clearLoginMaks() {
        accountNameTextField.text = ""
        passwordTextField.text = ""
    }

    function loginClicked() {
        if (controller !== null && controller !== undefined
                && (accountNameTextField.text !== "" || passwordTextField.text !== "")) {
            controller.loginPressed(accountNameTextField.text, passwordTextField.text)
        }
        clearLoginMaks()
    }

    anchors.fill: parent
    visible: true
    focus: true
    state: (controller === null || controller === undefined) ? "" : controller.gameWindowState

    onFocusChanged: {
        if (focus) {
            gameWindowFocusScope.focus = true
        }
    }

    Keys.onReturnPressed: loginClicked()
    Keys.onEnterPressed: loginClicked()
    Keys.onCancelPressed: clearLoginMaks()
    Keys.onEscapePressed: clearLoginMaks()

    states: [
        State {
            name: ""
            StateChangeScript {
                script: bindFocusToChatInput()
            }
        },
        State {
            name: "INGAME"
            PropertyChanges { target: gameWindow; visible: true }
            PropertyChanges { target: buttonMenu; visible: false }
            PropertyChanges { target: velmoraLogo; visible: false }
            PropertyChanges { target: loginMask; visible: false }
            PropertyChanges { target: motdFrame; visible: false }
            StateChangeScript {
                script: bindFocusToChatInput()
            }
        }
    ]

    FocusScope {
        id: gameWindowFocusScope
        anchors.fill: parent

        Image {
            id: buttonMenu
            source: "/images/skin/classic/client-dragon-logo.png"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 25

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: {
                    if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                        quelmMouseCursorController.setPointingHand(true)
                    }
                }
                onExited: {
                    if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                        quelmMouseCursorController.setPointingHand(false)
                    }
                }
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.quelmLogoPressed()
                    }
                }
            }

            QuelmFrame3PixelFilled {
                id: menuFrame
                width: 138
                z: -1
                anchors.top: buttonMenu.verticalCenter
                anchors.horizontalCenter: buttonMenu.horizontalCenter
                height: QuelmStyle.marginWide + borderWidth + buttonLayout.height
                        + Math.ceil(buttonMenu.height / 2) + QuelmStyle.marginWide

                ColumnLayout {
                    id: buttonLayout
                    spacing: QuelmStyle.marginUnrelated
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    anchors.margins: QuelmStyle.marginWide + menuFrame.borderWidth

                    QuelmButton {
                        text: qsTrId("manage_account")
                        Layout.fillWidth: true
                        onClicked: {
                            if (controller !== null && controller !== undefined) {
                                controller.manageAccountPressed()
                            }
                            clearLoginMaks()
                        }
                    }
                    QuelmButton {
                        text: qsTrId("manage_clients")
                        Layout.fillWidth: true
                        onClicked: {
                            if (controller !== null && controller !== undefined) {
                                controller.mangeClientsPressed()
                            }
                            clearLoginMaks()
                        }
                    }
                    QuelmButton {
                        objectName: "loginOptionsButton"
                        text: qsTrId("options")
                        Layout.fillWidth: true
                        onClicked: {
                            if (controller !== null && controller !== undefined) {
                                controller.optionsPressed()
                            }
                            clearLoginMaks()
                        }
                    }
                    QuelmButton {
                        text: qsTrId("quit")
                        Layout.fillWidth: true
                        onClicked: {
                            if (controller !== null && controller !== undefined) {
                                controller.quitPressed()
                            }
                            clearLoginMaks()
                        }
                    }
                }
            }
        }

        Image {
            id: velmoraLogo
            source: "/images/skin/classic/velmora-logo.png"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.margins: Math.ceil(implicitHeight / 2)

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: {
                    if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                        quelmMouseCursorController.setPointingHand(true)
                    }
                }
                onExited: {
                    if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                        quelmMouseCursorController.setPointingHand(false)
                    }
                }
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.velmoraLogoPressed()
                    }
                }
            }
        }

        Item {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.verticalCenter
            anchors.bottom: velmoraLogo.top
            anchors.margins: velmoraLogo.anchors.margins

            QuelmDialogFrameWithCaption {
                id: motdFrame

                property int requiredHeight: hiddenMotd.contentHeight + scrollView.anchors.topMargin
                                             + scrollView.anchors.bottomMargin

                anchors.centerIn: parent
                width: 550
                height: Math.min(requiredHeight, parent.height)
                caption: qsTrId("message_of_the_day")
                visible: motd.text !== ""

                QuelmText {
                    id: hiddenMotd
                    visible: false
                    width: motdFrame.width - 2 * QuelmStyle.dialogMarginBorder
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: motd.text
                }

                QuelmScrollView {
                    id: scrollView
                    anchors.fill: parent
                    anchors.margins: QuelmStyle.dialogMarginBorder
                    anchors.topMargin: QuelmStyle.dialogHeaderLineHeight + QuelmStyle.dialogContentToFrameMargin
                    verticalScrollBarPolicy: motdFrame.requiredHeight <= motdFrame.height ? Qt.ScrollBarAlwaysOff
                                                                                            : Qt.ScrollBarAlwaysOn

                    Flickable {
                        anchors.fill: parent
                        interactive: false
                        contentHeight: motd.contentHeight

                        QuelmText {
                            id: motd
                            objectName: "messageOfTheDay"
                            width: parent.width
                            wrapMode: Text.WordWrap
                            // The server's text, shown as it is.
                            textFormat: Text.PlainText
                            text: (controller === null || controller === undefined) ? "" : controller.messageOfTheDay
                        }
                    }
                }
            }
        }

        QuelmFrame3PixelFilled {
            id: loginMask

            property int marginTo3PixelFrame: QuelmStyle.dialogContentToFrameMargin + 3

            width: 280
            height: loginMaskColumnLayout.height + 2 * marginTo3PixelFrame
            visible: controller !== null && controller !== undefined && !controller.isAuthenticated
            anchors.bottom: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter

            ColumnLayout {
                id: loginMaskColumnLayout

                property int rightColumnPreferredWidth: 100

                spacing: QuelmStyle.marginUnrelated
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: loginMask.marginTo3PixelFrame

                RowLayout {
                    id: columnAccountName
                    spacing: 0

                    QuelmText {
                        text: qsTrId("account_name")
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    QuelmTextField {
                        id: accountNameTextField
                        objectName: "accountNameTextField"
                        focus: true
                        echoMode: TextInput.Password
                        maximumLength: QuelmStyle.accountNameLength
                        Layout.preferredWidth: loginMaskColumnLayout.rightColumnPreferredWidth
                        Layout.preferredHeight: 20
                        KeyNavigation.tab: passwordTextField
                        Component.onCompleted: forceActiveFocus()
                    }
                }

                RowLayout {
                    id: columnPassword
                    spacing: 0

                    QuelmText {
                        text: qsTrId("password")
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    QuelmTextField {
                        id: passwordTextField
                        echoMode: TextInput.Password
                        maximumLength: QuelmStyle.passwordLength
                        Layout.preferredWidth: loginMaskColumnLayout.rightColumnPreferredWidth
                        Layout.preferredHeight: 20
                        KeyNavigation.tab: accountNameTextField
                    }
                }

                ColumnLayout {
                    spacing: QuelmStyle.marginRelated

                    QuelmText {
                        text: qsTrId("recover_account")
                        font: QuelmStyle.defaultLinkFont

                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: {
                                if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                                    quelmMouseCursorController.setPointingHand(true)
                                }
                            }
                            onExited: {
                                if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                                    quelmMouseCursorController.setPointingHand(false)
                                }
                            }
                            onClicked: {
                                if (controller !== null && controller !== undefined) {
                                    controller.forgotAccountNameOrPasswordPressed()
                                }
                            }
                        }
                    }
                    QuelmText {
                        text: qsTrId("create_account")
                        font: QuelmStyle.defaultLinkFont

                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: {
                                if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                                    quelmMouseCursorController.setPointingHand(true)
                                }
                            }
                            onExited: {
                                if (typeof quelmMouseCursorController !== "undefined" && quelmMouseCursorController !== null) {
                                    quelmMouseCursorController.setPointingHand(false)
                                }
                            }
                            onClicked: {
                                if (controller !== null && controller !== undefined) {
                                    controller.createNewAccountPressed()
                                }
                            }
                        }
                    }
                }

                QuelmHorizontalSeparator {
                    Layout.fillWidth: true
                }

                RowLayout {
                    spacing: QuelmStyle.marginUnrelated

                    Item {
                        Layout.fillWidth: true
                    }
                    QuelmButton {
                        text: qsTrId("login")
                        Layout.preferredWidth: loginMaskColumnLayout.rightColumnPreferredWidth
                        onClicked: loginClicked()
                    }
                }
            }
        }

        // The game screen: loaded on request (the controller's createIngameScreen) once the login
        // screen has been drawn, as only a login leads to it.
        Loader {
            id: gameWindow
            objectName: "ingameScreen"
            visible: false
            active: false
            anchors.fill: parent

            source: "qrc:/qml/ingamescreen.qml"
        }
    }

    Item {
        id: tutorialOverlay
        objectName: "tutorialOverlay"
        anchors.fill: parent
    }
}
