import QtQuick 2.5
import QtQuick.Window 2.2
import QtTest 1.1

TestCase {
    id: testCase
    name: "ClientWindow"
    when: windowShown

    property var window: null

    function init() {
        var component = Qt.createComponent("qrc:/qml/clientwindow.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
    }

    function cleanup() {
        window.destroy()
        window = null
    }

    function placeholder() {
        for (var i = 0; i < window.contentItem.children.length; ++i) {
            if (window.contentItem.children[i].objectName === "placeholder") {
                return window.contentItem.children[i]
            }
        }
        return null
    }

    function test_startsAtTheMinimumSizeWithThePlainTitle() {
        compare(window.minWidthConsideringSidebars, 426)
        compare(window.minimumWidth, 800)
        compare(window.minimumHeight, 600)
        compare(window.width, 800)
        compare(window.height, 600)
        compare(window.title, "Quelm")
    }

    function test_minimumWidthFollowsTheSidebars_data() {
        return [
            { tag: "one", sidebars: 1, minimum: 426, width: 800 },
            { tag: "three", sidebars: 3, minimum: 778, width: 800 },
            { tag: "four", sidebars: 4, minimum: 954, width: 954 }
        ]
    }

    function test_minimumWidthFollowsTheSidebars(data) {
        window.numberOfSidebars = data.sidebars
        compare(window.minWidthConsideringSidebars, data.minimum)
        compare(window.minimumWidth, data.width)
    }

    function test_titleCarriesTheCharacterName_data() {
        return [
            { tag: "empty", extension: "", title: "Quelm" },
            { tag: "one character", extension: "A", title: "Quelm - A" },
            { tag: "name", extension: "Knight Ann", title: "Quelm - Knight Ann" }
        ]
    }

    function test_titleCarriesTheCharacterName(data) {
        placeholder().windowTitleExtension = data.extension
        compare(window.title, data.title)
    }

    function test_titlePictureFollowsTheBackgroundSwitch() {
        var picture = window.contentItem.children[0]
        tryCompare(picture, "status", Image.Ready)
        // The content item takes the window's size once the window is exposed.
        tryCompare(picture, "height", window.height)
        compare(picture.width, window.height * 1280 / 800)
        placeholder().backgroundImageVisible = false
        verify(!picture.visible)
        compare(picture.source.toString(), "")
        placeholder().backgroundImageVisible = true
        verify(picture.source.toString().indexOf("/images/title.jpg") >= 0)
    }

    function test_pleaseWaitBoxHidesOnceTheGameScreenExists() {
        var box = window.contentItem.children[1]
        verify(box.visible)
        var screen = Qt.createQmlObject("import QtQuick 2.5; Item {}", placeholder())
        verify(!box.visible)
        screen.destroy()
    }

    function test_dotsCycleThroughThreeAndStartAgain() {
        var box = window.contentItem.children[1]
        var timer = null
        var dotsText = null
        for (var i = 0; i < box.data.length; ++i) {
            if (box.data[i].maximumDots !== undefined) {
                timer = box.data[i]
            }
        }
        verify(timer !== null)
        compare(timer.interval, 750)
        verify(timer.running)
        var frame = box.children[0]
        // The frame holds its caption, the description and the dots, in that order.
        dotsText = frame.children[2]
        compare(dotsText.text, "")
        var expected = [".", "..", "...", "", "."]
        for (var step = 0; step < expected.length; ++step) {
            timer.triggered()
            compare(dotsText.text, expected[step])
        }
    }
}
