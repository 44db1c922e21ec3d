import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import "qrc:/qmlcomponents"

// Check boxes, radio buttons, combo boxes, sliders and option rows as their users set them.
TestCase {
    id: testCase
    name: "Choices"
    when: windowShown
    visible: true
    width: 400
    height: 300

    property var item: null

    function cleanup() {
        if (item !== null) {
            item.destroy()
            item = null
        }
    }

    function create(body) {
        item = Qt.createQmlObject("import QtQuick 2.5\nimport QtQuick.Controls 1.4\nimport \"qrc:/qmlcomponents\"\n"
                                  + body, testCase, "qrc:/qml/TestChoice.qml")
        verify(item !== null)
        waitForRendering(item)
        return item
    }

    function pictureOf(image) {
        var path = String(image.source)
        return path.substring(path.lastIndexOf("/") + 1)
    }

    // The style's indicator is the only image below a choice control.
    function indicatorOf(control) {
        var found = null
        function walk(node) {
            for (var i = 0; i < node.children.length && found === null; ++i) {
                var child = node.children[i]
                if (child.sourceSize !== undefined && child.fillMode !== undefined && child.source !== undefined) {
                    found = child
                } else {
                    walk(child)
                }
            }
        }
        walk(control)
        return found
    }

    function test_checkBoxShowsOnlyTwoPictures_data() {
        return [
            { tag: "unchecked", state: Qt.Unchecked, picture: "checkbox-unchecked.png" },
            { tag: "checked", state: Qt.Checked, picture: "checkbox-checked.png" },
            { tag: "partly checked", state: Qt.PartiallyChecked, picture: "checkbox-unchecked.png" }
        ]
    }

    function test_checkBoxShowsOnlyTwoPictures(data) {
        create("QuelmCheckBox { text: \"Alpha\"; partiallyCheckedEnabled: true }")
        item.checkedState = data.state
        var indicator = indicatorOf(item)
        verify(indicator !== null)
        compare(pictureOf(indicator), data.picture)
        compare(indicator.status, Image.Ready)
    }

    function test_radioButtonShowsTheDisabledPictureOnlyWhenChecked_data() {
        return [
            { tag: "checked", checked: true, enabled: true, picture: "radiobutton-checked.png" },
            { tag: "checked disabled", checked: true, enabled: false, picture: "radiobutton-checked-disabled.png" },
            { tag: "unchecked disabled", checked: false, enabled: false, picture: "radiobutton-unchecked.png" },
            { tag: "unchecked", checked: false, enabled: true, picture: "radiobutton-unchecked.png" }
        ]
    }

    function test_radioButtonShowsTheDisabledPictureOnlyWhenChecked(data) {
        create("QuelmRadioButton { text: \"Alpha\" }")
        item.checked = data.checked
        item.enabled = data.enabled
        compare(pictureOf(indicatorOf(item)), data.picture)
    }

    function test_closePopupClosesAnOpenListAndNothingElse() {
        create("QuelmComboBox { model: [\"One\", \"Two\", \"Three\"] }")
        compare(item.implicitWidth, 200)
        compare(item.implicitHeight, 18)
        item.closePopup()
        verify(!item.__popup.__popupVisible)
        mouseClick(item)
        tryCompare(item.__popup, "__popupVisible", true)
        verify(item.pressed)
        item.closePopup()
        tryCompare(item.__popup, "__popupVisible", false)
        compare(item.currentIndex, 0)
    }

    function test_sliderArrowStepsMultiplyWithShiftAndCtrl_data() {
        return [
            { tag: "click", modifiers: Qt.NoModifier, plus: true, start: 500, expected: 501 },
            { tag: "shift", modifiers: Qt.ShiftModifier, plus: true, start: 500, expected: 510 },
            { tag: "ctrl", modifiers: Qt.ControlModifier, plus: false, start: 500, expected: 400 },
            { tag: "shift and ctrl", modifiers: Qt.ShiftModifier | Qt.ControlModifier, plus: true, start: 0,
              expected: 1000 },
            { tag: "shift clamps at the top", modifiers: Qt.ShiftModifier, plus: true, start: 995, expected: 1000 },
            { tag: "ctrl clamps at the bottom", modifiers: Qt.ControlModifier, plus: false, start: 30, expected: 0 },
            { tag: "repetition ignores keys", mouse: null, plus: true, start: 500, expected: 501 }
        ]
    }

    function test_sliderArrowStepsMultiplyWithShiftAndCtrl(data) {
        create("QuelmSlider { width: 200; minimumValue: 0; maximumValue: 1000; stepSize: 1 }")
        item.value = data.start
        item.leftRightPressed(data.mouse === null ? null : { modifiers: data.modifiers }, data.plus)
        compare(item.value, data.expected)
    }

    function test_sliderArrowsTakeRealClicks() {
        create("QuelmSlider { width: 200; minimumValue: 0; maximumValue: 1000; stepSize: 5 }")
        item.value = 500
        var right = findChild(item, "sliderRightButton")
        var left = findChild(item, "sliderLeftButton")
        mouseClick(right, 4, 4, Qt.LeftButton, Qt.ShiftModifier)
        compare(item.value, 550)
        mouseClick(left, 4, 4)
        compare(item.value, 545)
        // The handle is drawn at the value.
        compare(findChild(item, "slider").__handlePos, 545)
    }

    function test_menuSliderCaptionFollowsTheValue() {
        create("Column { width: 400; property alias row: row\n"
               + "QuelmMenuSlider { id: row; text: \"Light:\"; unitSymbol: \"%\"; minimumValue: 0; maximumValue: 100; stepSize: 1 } }")
        var caption = function() {
            var texts = []
            function walk(node) {
                for (var i = 0; i < node.children.length; ++i) {
                    if (node.children[i].styleType !== undefined && node.children[i].text !== undefined) {
                        texts.push(node.children[i].text)
                    }
                    walk(node.children[i])
                }
            }
            walk(item.row)
            return texts
        }
        item.row.value = 42
        verify(caption().indexOf("Light: 42 %") >= 0, caption().join("|"))
        item.row.unitSymbol = ""
        verify(caption().indexOf("Light: 42 ") >= 0, caption().join("|"))
        compare(item.row.implicitHeight, 22)
        compare(item.row.sliderPreferredWidth, 175)
    }

    function test_optionRowTogglesAndReportsEachClickOnce() {
        create("QuelmMenuOptionCheckBox { width: 200; text: \"Alpha\"; property int clicks: 0; onClicked: ++clicks }")
        compare(item.implicitHeight, 22)
        var box = findChild(item, "optionCheckBox")
        mouseClick(box, 4, box.height / 2)
        verify(item.checked)
        compare(item.clicks, 1)
        // The label belongs to the box too.
        mouseClick(box, box.width / 2, box.height / 2)
        verify(!item.checked)
        compare(item.clicks, 2)
        item.styleType = "Error"
        compare(box.styleType, "Error")
    }

    function test_rotationModifiersAreIndependent_data() {
        return [ { tag: "none", ctrl: false, shift: false, alt: false },
                 { tag: "ctrl and alt", ctrl: true, shift: false, alt: true },
                 { tag: "all", ctrl: true, shift: true, alt: true },
                 { tag: "shift", ctrl: false, shift: true, alt: false } ]
    }

    function test_rotationModifiersAreIndependent(data) {
        create("QuelmMenuOptionRotationModifier { width: 380 }")
        var boxes = { ctrl: findChild(item, "rotationCtrl"), shift: findChild(item, "rotationShift"),
                      alt: findChild(item, "rotationAlt") }
        for (var key in boxes) {
            if (data[key]) {
                mouseClick(boxes[key], 4, boxes[key].height / 2)
            }
        }
        compare(item.checkedCtrl, data.ctrl)
        compare(item.checkedShift, data.shift)
        compare(item.checkedAlt, data.alt)
        // Each box starts 10 pixels after the element before it.
        compare(boxes.shift.x, boxes.ctrl.x + boxes.ctrl.width + 10)
        compare(boxes.alt.x, boxes.shift.x + boxes.shift.width + 10)
    }
}
