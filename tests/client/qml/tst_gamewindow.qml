import QtQuick 2.5
import QtTest 1.1

TestCase {
    id: testCase
    name: "GameWindow"
    when: windowShown
    // The test case item is hidden by default; the screen's items inherit its visibility.
    visible: true
    width: 1000
    height: 800

    property var screen: null
    property var controller: null

    Component {
        id: controllerComponent
        QtObject {
            property string gameWindowState: ""
            property string messageOfTheDay: ""
            property bool isAuthenticated: false
            property var logins: []
            property var calls: []
            function loginPressed(account, password) { logins.push([account, password]) }
            function manageAccountPressed() { calls.push("manageAccount") }
            function mangeClientsPressed() { calls.push("manageClients") }
            function optionsPressed() { calls.push("options") }
            function quitPressed() { calls.push("quit") }
            function forgotAccountNameOrPasswordPressed() { calls.push("forgot") }
            function createNewAccountPressed() { calls.push("create") }
            function velmoraLogoPressed() { calls.push("velmora") }
            function quelmLogoPressed() { calls.push("quelm") }
        }
    }

    Item {
        id: placeholder
        anchors.fill: parent
    }

    function init() {
        var component = Qt.createComponent("qrc:/qml/gamewindow.qml")
        compare(component.status, Component.Ready, component.errorString())
        screen = component.createObject(placeholder)
        verify(screen !== null)
        controller = controllerComponent.createObject(testCase)
        screen.controller = controller
        // As the client does once the login screen has been drawn.
        named("ingameScreen").active = true
        waitForRendering(screen)
    }

    function cleanup() {
        screen.destroy()
        controller.destroy()
        screen = null
        controller = null
    }

    function findItem(item, predicate) {
        if (predicate(item)) {
            return item
        }
        for (var i = 0; i < item.children.length; ++i) {
            var found = findItem(item.children[i], predicate)
            if (found !== null) {
                return found
            }
        }
        return null
    }

    function named(objectName) {
        return findItem(screen, function(item) { return item.objectName === objectName })
    }

    function textField(maximumLength) {
        return findItem(screen, function(item) { return item.echoMode !== undefined && item.maximumLength === maximumLength })
    }

    function button(text) {
        return findItem(screen, function(item) { return item.sourceUp !== undefined && item.text === text })
    }

    function test_nativeCodeFindsEveryNamedItem_data() {
        return [ { tag: "mainFrame" }, { tag: "mapWindowPane" }, { tag: "chat" }, { tag: "cooldownBar" },
                 { tag: "sidebarManager" }, { tag: "gamewindowSidebar" }, { tag: "quelmFpsLatencyIndicator" },
                 { tag: "tutorialOverlay" }, { tag: "gamewindowLowerPane" }, { tag: "ingameScreen" } ]
    }

    function test_nativeCodeFindsEveryNamedItem(data) {
        verify(named(data.tag) !== null)
    }

    function test_loginMaskFollowsTheController() {
        var mask = findItem(screen, function(item) { return item.marginTo3PixelFrame !== undefined })
        verify(mask.visible)
        controller.isAuthenticated = true
        verify(!mask.visible)
        screen.controller = null
        verify(!mask.visible)
    }

    function test_fieldsAreMaskedAndLimited() {
        var account = textField(30)
        var password = textField(29)
        verify(account !== null && password !== null)
        compare(account.echoMode, TextInput.Password)
        compare(password.echoMode, TextInput.Password)
        verify(account.activeFocus)
    }

    function test_returnWithEmptyFieldsSendsNothing() {
        keyClick(Qt.Key_Return)
        compare(controller.logins.length, 0)
    }

    function test_returnHandsTheCredentialsOverAndEmptiesTheFields() {
        var account = textField(30)
        var password = textField(29)
        account.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Tab)
        verify(password.activeFocus)
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_Return)
        compare(controller.logins.length, 1)
        compare(controller.logins[0][0], "a")
        compare(controller.logins[0][1], "b")
        compare(account.text, "")
        compare(password.text, "")
    }

    function test_escapeEmptiesTheFields() {
        var account = textField(30)
        account.text = "someone"
        textField(29).text = "secret"
        keyClick(Qt.Key_Escape)
        compare(account.text, "")
        compare(textField(29).text, "")
        compare(controller.logins.length, 0)
    }

    function test_menuButtonsCallTheControllerAndEmptyTheFields() {
        textField(30).text = "someone"
        var options = button("options")
        verify(options !== null)
        mouseClick(options)
        compare(controller.calls, ["options"])
        compare(textField(30).text, "")
    }

    function test_inGameShowsTheLayoutAndHandsTheFocusToTheChat() {
        var gameWindow = named("mapWindowPane").parent.parent.parent.parent
        var chat = named("chat")
        // Within the in-game layout's focus scope the chat is the one that takes the keys, before
        // anything asks for them.
        verify(chat.focus)
        controller.gameWindowState = "INGAME"
        compare(screen.state, "INGAME")
        verify(named("mapWindowPane").visible)
        verify(chat.keepChatInputFocus)
        verify(!textField(30).visible)

        controller.gameWindowState = ""
        compare(screen.state, "")
        verify(!chat.keepChatInputFocus)
        verify(textField(30).activeFocus)
        verify(!named("mapWindowPane").visible)
    }

    function test_messageOfTheDayShowsOnlyWithText() {
        var frame = findItem(screen, function(item) { return item.requiredHeight !== undefined })
        verify(!frame.visible)
        controller.messageOfTheDay = "Welcome"
        verify(frame.visible)
        compare(frame.height, frame.requiredHeight)
    }

    // Until the player drags the divider the chat's height is only what the window gives it: the
    // map keeps its height and the chat takes a change of the window's height.
    function test_inGameTheChatTakesAShrinkingHeightBeforeTheDividerIsDragged() {
        controller.gameWindowState = "INGAME"
        var split = named("mainFrame")
        var lower = named("gamewindowLowerPane")
        var map = named("mapWindowPane")
        compare(split.__handles.length, 1)
        compare(split.__handles[0].height, 5)
        verify(lower.height >= 235)
        wait(0)
        var lowerHeight = lower.height
        var mapHeight = map.height
        testCase.height -= 100
        compare(map.height, mapHeight)
        compare(lower.height, lowerHeight - 100)
        compare(lower.y, map.height + 5)
        testCase.height += 100
        compare(map.height, mapHeight)
        compare(lower.height, lowerHeight)
    }

    // Where the player leaves the divider is the chat's height to keep: the map takes all of a
    // shrinking height.
    function test_inGameTheMapPaneTakesAllOfAShrinkingHeightOnceTheDividerIsDragged() {
        controller.gameWindowState = "INGAME"
        var split = named("mainFrame")
        var lower = named("gamewindowLowerPane")
        var map = named("mapWindowPane")
        var handle = split.__handles[0]
        wait(0)
        var draggedFrom = map.height
        mouseDrag(handle, handle.width / 2, handle.height / 2, 0, -40)
        verify(!split.resizing)
        verify(map.height < draggedFrom)
        // The lower pane's height is remembered once the drag has settled.
        wait(0)
        var lowerHeight = lower.height
        var mapHeight = map.height
        testCase.height -= 100
        compare(lower.height, lowerHeight)
        compare(map.height, mapHeight - 100)
        compare(lower.y, map.height + 5)
        testCase.height += 100
        compare(lower.height, lowerHeight)
        compare(map.height, mapHeight)
    }
}
