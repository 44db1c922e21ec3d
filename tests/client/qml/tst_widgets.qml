import QtQuick 2.5
import QtQuick.Layouts 1.2
import QtTest 1.1
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

TestCase {
    id: testCase
    name: "Widgets"
    when: windowShown
    visible: true
    width: 400
    height: 300

    // Found by name from inside the components, as the engine's context properties would be.
    property var quelmTextCopyController: null
    property var quelmContextMenuController: null
    property var item: null

    Component {
        id: recorderComponent
        QtObject {
            property var copied: []
            property var cut: []
            property var menus: []
            function copyFromTextInputQmlItemIfPossible(textItem) { copied.push(textItem) }
            function cutFromTextInputQmlItemIfPossible(textItem) { cut.push(textItem) }
            function showContextMenuForTextInputQmlItem(textItem) { menus.push(textItem) }
        }
    }

    function cleanup() {
        quelmTextCopyController = null
        quelmContextMenuController = null
        if (item !== null) {
            item.destroy()
            item = null
        }
    }

    function create(body) {
        item = Qt.createQmlObject("import QtQuick 2.5\nimport QtQuick.Layouts 1.2\nimport \"qrc:/qmlcomponents\"\n"
                                  + body, testCase, "qrc:/qml/TestWidget.qml")
        verify(item !== null)
        waitForRendering(item)
        return item
    }

    function recorder() {
        return recorderComponent.createObject(item)
    }

    function childOfType(parentItem, predicate) {
        for (var i = 0; i < parentItem.children.length; ++i) {
            if (predicate(parentItem.children[i])) {
                return parentItem.children[i]
            }
        }
        return null
    }

    // Every component loads with its pictures (a missing one is a warning, which fails the run)
    // and offers what its users set.
    function test_componentsLoadWithTheirInterface_data() {
        return [
            { tag: "QuelmFrame8Pic", names: ["topLeftSource", "bottomLeftSource", "bottomRightSource", "topRightSource",
                                             "topSource", "bottomSource", "leftSource", "rightSource"] },
            { tag: "QuelmFrame3Pixel", names: ["borderWidth", "topLeftSource"], borderWidth: 3 },
            { tag: "QuelmFrame4Pic", names: ["topSource", "bottomSource", "leftSource", "rightSource"] },
            { tag: "QuelmFrame1PixelDown", names: ["borderWidth", "topSource"], borderWidth: 1 },
            { tag: "QuelmFrame2PixelUpFilled", names: ["borderWidth", "pinnedToBottom", "dark"], borderWidth: 2 },
            { tag: "QuelmFrame2PixelUpFilledWithCaption", names: ["borderWidth", "captionHeight", "caption",
                                                                  "captionHorizontalAlignment", "dark"], borderWidth: 2 },
            { tag: "QuelmFrame3PixelFilled", names: ["borderWidth"], borderWidth: 3 },
            { tag: "QuelmSunkenRectangle", names: ["color"] },
            { tag: "QuelmRadiusedSemiTranspartentRectangle", names: ["radius"] },
            { tag: "QuelmHorizontalSeparator", names: [] },
            { tag: "QuelmVerticalSeparator", names: [] },
            { tag: "QuelmText", names: ["styleType"] },
            { tag: "QuelmTextInput", names: ["contextMenuEnabled", "hasSelection"] },
            { tag: "QuelmTextField", names: ["contextMenuEnabled", "hasSelection", "allowNewline"] },
            { tag: "QuelmTextArea", names: ["maximumLength", "contextMenuEnabled", "hasSelection"] },
            { tag: "QuelmTextEdit", names: [] },
            { tag: "QuelmButton", names: ["tooltipText", "tooltipTextChecked", "textStyle", "color", "sourceDown",
                                          "sourceUp", "imageSource", "imageSourceDisabled", "imageXOffset",
                                          "imageYOffset", "hide"] },
            { tag: "QuelmIconButton", names: ["sourceUp", "sourceDown", "sourceChecked", "tooltipText",
                                              "tooltipTextChecked", "hide", "buttonShouldBeChecked",
                                              "heldLooksDown"] },
            { tag: "QuelmAutorepeatIconButton", names: ["tooltipText", "sourceUp", "sourceDown", "triggerFunction"] },
            { tag: "QuelmIconSelectionButton", names: ["iconPath", "checkable"] },
            { tag: "QuelmColorButton", names: ["buttonColor", "checkable"] }
        ]
    }

    function test_componentsLoadWithTheirInterface(data) {
        create(data.tag + " { width: 60; height: 40 }")
        for (var i = 0; i < data.names.length; ++i) {
            verify(item[data.names[i]] !== undefined, data.names[i])
        }
        if (data.borderWidth !== undefined) {
            compare(item.borderWidth, data.borderWidth)
        }
    }

    function test_separatorsAreTwoLinesThick() {
        create("Item { property alias horizontal: horizontal; property alias vertical: vertical\n"
               + "QuelmHorizontalSeparator { id: horizontal; width: 50 }\n"
               + "QuelmVerticalSeparator { id: vertical; height: 50 } }")
        compare(item.horizontal.height, 2)
        compare(item.vertical.width, 2)
    }

    function test_labelTakesTheDisabledColourOnlyWhileDisabled() {
        create("QuelmText { text: \"Alpha\"; styleType: \"Error\" }")
        verify(Qt.colorEqual(item.color, QuelmStyle.textColors["Error"]))
        item.enabled = false
        verify(Qt.colorEqual(item.color, QuelmStyle.textColors["Disabled"]))
        item.styleType = "Caption"
        verify(Qt.colorEqual(item.color, QuelmStyle.textColors["Disabled"]))
        item.enabled = true
        verify(Qt.colorEqual(item.color, QuelmStyle.textColors["Caption"]))
        compare(item.elide, Text.ElideRight)
    }

    function test_onlySmallLabelsAreAntialiased_data() {
        return [ { tag: "9 pixels", size: 9, antialiased: true }, { tag: "10 pixels", size: 10, antialiased: false },
                 { tag: "default font", size: 0, antialiased: false } ]
    }

    function test_onlySmallLabelsAreAntialiased(data) {
        create("QuelmText { text: \"Alpha\" }")
        if (data.size > 0) {
            item.font.pixelSize = data.size
        }
        compare(item.antialiasing, data.antialiased)
    }

    function test_bottomEdgeRunsBetweenTheTopCorners() {
        // Bottom corners far wider and taller than the top ones.
        create("QuelmFrame8Pic { width: 100; height: 60\n"
               + "topLeftSource: \"/images/grid/3pixel-frame-top-left.png\"\n"
               + "topRightSource: \"/images/grid/3pixel-frame-top-right.png\"\n"
               + "bottomLeftSource: \"/images/skin/classic/button-grey-up.png\"\n"
               + "bottomRightSource: \"/images/skin/classic/button-grey-up.png\"\n"
               + "topSource: \"/images/grid/3pixel-frame-top.png\"\n"
               + "bottomSource: \"/images/grid/3pixel-frame-bottom.png\"\n"
               + "leftSource: \"/images/grid/3pixel-frame-left.png\"\n"
               + "rightSource: \"/images/grid/3pixel-frame-right.png\" }")
        var bottomEdge = item.children[5]
        compare(bottomEdge.x, 3)
        compare(bottomEdge.width, 100 - 3 - 3)
        compare(bottomEdge.y, 60 - 3)
        var leftEdge = item.children[6]
        compare(leftEdge.y, 3)
        compare(leftEdge.height, 60 - 3 - 20)
        compare(leftEdge.fillMode, Image.Tile)
    }

    function test_raisedPanelSwitchesItsPictureAtOnce_data() {
        return [
            { tag: "light", dark: false, pinned: false, picture: "2pixel-up-frame-borderimage.png", rotation: 0 },
            { tag: "dark", dark: true, pinned: false, picture: "2pixel-up-frame-borderimage-dark.png", rotation: 0 },
            { tag: "light pinned", dark: false, pinned: true,
              picture: "2pixel-up-frame-borderimage-upside-down.png", rotation: 180 },
            { tag: "dark pinned", dark: true, pinned: true,
              picture: "2pixel-up-frame-borderimage-dark-upside-down.png", rotation: 180 }
        ]
    }

    function test_raisedPanelSwitchesItsPictureAtOnce(data) {
        create("QuelmFrame2PixelUpFilledWithCaption { width: 120; height: 60; caption: \"Alpha\" }")
        item.dark = data.dark
        item.pinnedToBottom = data.pinned
        verify(String(item.source).indexOf("/images/" + data.picture) >= 0, String(item.source))
        compare(item.rotation, data.rotation)
        compare(item.status, Image.Ready)
        compare(item.captionHeight, 17)
        var caption = childOfType(item, function(child) { return child.styleType !== undefined })
        compare(caption.text, "Alpha")
        compare(caption.height, 17)
        compare(caption.x, 4)
        compare(caption.width, 120 - 8)
        compare(caption.horizontalAlignment, Text.AlignHCenter)
    }

    function test_textEntriesKeepOnlyLatin1_data() {
        return [
            { tag: "input", body: "QuelmTextInput {}", text: "a\u0101b\u4e00c\u00e9", expected: "a?b?c\u00e9" },
            { tag: "field", body: "QuelmTextField {}", text: "a\u0101b\u4e00c\u00e9", expected: "a?b?c\u00e9" },
            { tag: "password field", body: "QuelmTextField { echoMode: TextInput.Password }",
              text: "a\u0101b", expected: "a\u0101b" },
            { tag: "area", body: "QuelmTextArea {}", text: "a\u0101\nb\u4e00", expected: "a?\nb?" },
            { tag: "read-only area", body: "QuelmTextArea { readOnly: true }", text: "a\u0101b", expected: "a\u0101b" },
            { tag: "pair of surrogates in an input", body: "QuelmTextInput {}", text: "a\ud83d\ude00b", expected: "a?b" },
            { tag: "pair of surrogates in an area", body: "QuelmTextArea {}", text: "\ud83d\ude00\u0101", expected: "??" }
        ]
    }

    function test_textEntriesKeepOnlyLatin1(data) {
        create(data.body)
        item.text = data.text
        compare(item.text, data.expected)
    }

    // What the copy and context-menu controllers read and call on the item they are handed.
    function test_textEntriesOfferWhatTheCopyPathUses_data() {
        return [ { tag: "input", body: "QuelmTextInput {}", echo: true },
                 { tag: "field", body: "QuelmTextField {}", echo: true },
                 { tag: "area", body: "QuelmTextArea {}", echo: false } ]
    }

    function test_textEntriesOfferWhatTheCopyPathUses(data) {
        create(data.body)
        var names = ["hasSelection", "readOnly", "canPaste", "selectedText", "selectionStart", "selectionEnd"]
        for (var i = 0; i < names.length; ++i) {
            verify(item[names[i]] !== undefined, names[i])
        }
        var methods = ["remove", "deselect", "paste", "selectAll"]
        for (i = 0; i < methods.length; ++i) {
            compare(typeof item[methods[i]], "function", methods[i])
        }
        compare(item.echoMode !== undefined, data.echo)
        item.text = "Alpha"
        item.selectAll()
        verify(item.hasSelection)
        item.remove(item.selectionStart, item.selectionEnd)
        compare(item.text, "")
        verify(!item.hasSelection)
    }

    function test_aPasteWithWideCharactersLeavesTheCursorWhereThePasteDid() {
        create("Item { property alias wide: wide; property alias narrow: narrow\n"
               + "QuelmTextField { id: wide; text: \"abcdef\" }\n"
               + "QuelmTextField { id: narrow; text: \"abcdef\" } }")
        item.wide.cursorPosition = 2
        item.narrow.cursorPosition = 2
        item.wide.insert(2, "\u0101\u0102\u0103")
        item.narrow.insert(2, "xyz")
        compare(item.wide.text, "ab???cdef")
        compare(item.wide.cursorPosition, item.narrow.cursorPosition)
    }

    Component {
        id: changeCounterComponent
        QtObject {
            property int changes: 0
            function count() { ++changes }
        }
    }

    // A paste of thousands of characters above U+00FF becomes as many "?" in one change of the
    // filter, the cursor after the paste, whatever the entry; a text of the program's with thousands
    // of marks, set at once, is filtered in one change too, and not at all where it is to be read.
    function test_aPasteOfManyWideCharactersIsFilteredInOneChange_data() {
        return [ { tag: "input", type: "QuelmTextInput", size: "width: 200; height: 16" },
                 { tag: "field", type: "QuelmTextField", size: "width: 200" },
                 { tag: "area", type: "QuelmTextArea", size: "width: 200; height: 80" } ]
    }

    function test_aPasteOfManyWideCharactersIsFilteredInOneChange(data) {
        var entry = data.type + " { " + data.size + "; text: \"abcdef\"; id: "
        create("Item { property alias wide: wide; property alias narrow: narrow\n"
               + entry + "wide }\n" + entry + "narrow } }")
        var counter = changeCounterComponent.createObject(item)
        item.wide.textChanged.connect(counter.count)
        item.wide.cursorPosition = 2
        item.narrow.cursorPosition = 2
        item.wide.insert(2, new Array(4001).join("\u4e00"))
        item.narrow.insert(2, new Array(4001).join("x"))
        compare(item.wide.text, "ab" + new Array(4001).join("?") + "cdef")
        compare(item.wide.cursorPosition, item.narrow.cursorPosition)
        // The paste's own change and the filter's one.
        compare(counter.changes, 2)
    }

    function test_aLongTextOfMarksIsFilteredAtOnceAndOnlyWhereItCanBeWritten_data() {
        return [ { tag: "area", readOnly: false, expected: "?", changes: 2 },
                 { tag: "read-only area", readOnly: true, expected: "\ufffd", changes: 1 } ]
    }

    function test_aLongTextOfMarksIsFilteredAtOnceAndOnlyWhereItCanBeWritten(data) {
        create("QuelmTextArea { width: 200; height: 80 }")
        item.readOnly = data.readOnly
        var counter = changeCounterComponent.createObject(item)
        item.textChanged.connect(counter.count)
        var line = "words\ufffdand\ufffdmarks\n"
        var text = new Array(3001).join(line)
        item.text = text
        compare(item.text, text.replace(/\ufffd/g, data.expected))
        compare(counter.changes, data.changes)
    }

    // Every change runs the entry's handler once, whether the handler then changes the text itself
    // (a filter, a limit) or not: its own change never runs it again.
    function test_eachChangeRunsTheHandlerOnce_data() {
        var entries = [ { tag: "input", type: "QuelmTextInput", size: "width: 200; height: 16" },
                        { tag: "field", type: "QuelmTextField", size: "width: 200" },
                        { tag: "area", type: "QuelmTextArea", size: "width: 200; height: 80" } ]
        var changes = [ { tag: "a paste of wide characters", inserted: new Array(4001).join("\u4e00") },
                        { tag: "a paste past the limit", inserted: new Array(41).join("x") },
                        { tag: "a letter", inserted: "x" } ]
        var rows = []
        for (var i = 0; i < entries.length; ++i) {
            for (var j = 0; j < changes.length; ++j) {
                rows.push({ tag: entries[i].tag + ", " + changes[j].tag, type: entries[i].type,
                            size: entries[i].size, inserted: changes[j].inserted })
            }
        }
        return rows
    }

    function test_eachChangeRunsTheHandlerOnce(data) {
        create(data.type + " { " + data.size + "; maximumLength: 20; text: \"abcdef\" }")
        var before = TextEntryLimit.checkedChanges
        item.insert(2, data.inserted)
        compare(TextEntryLimit.checkedChanges - before, 1)
    }

    TextInput {
        id: clipboardSource
    }

    // Puts Text on the clipboard as another program's editor would.
    function copyToClipboard(text) {
        clipboardSource.text = text
        clipboardSource.selectAll()
        clipboardSource.copy()
        clipboardSource.text = ""
    }

    // Ctrl+V of more than the limit leaves room for keeps only the first part of the paste, and
    // everything before and after the cursor; the cursor goes after the part kept. The limit counts
    // the characters the entry shows, a character above U+FFFF as the one "?" it becomes, so such a
    // paste fills the entry up to its limit.
    function test_aPastePastTheLimitKeepsTheTextAroundIt_data() {
        var entries = [ { tag: "input", type: "QuelmTextInput", size: "width: 200; height: 16" },
                        { tag: "field", type: "QuelmTextField", size: "width: 200" },
                        { tag: "area", type: "QuelmTextArea", size: "width: 200; height: 80" } ]
        var pastes = [ { tag: "letters", pasted: "0123456789ABCDEFGHIJ", kept: "0123" },
                       { tag: "characters above U+FFFF", pasted: new Array(4001).join("\ud83d\ude00"),
                         kept: "????" } ]
        var rows = []
        for (var i = 0; i < entries.length; ++i) {
            for (var j = 0; j < pastes.length; ++j) {
                for (var at = 0; at <= 6; at += 3) {
                    rows.push({ tag: entries[i].tag + ", " + pastes[j].tag + " at " + at, type: entries[i].type,
                                size: entries[i].size, pasted: pastes[j].pasted, kept: pastes[j].kept, at: at })
                }
            }
        }
        return rows
    }

    function test_aPastePastTheLimitKeepsTheTextAroundIt(data) {
        create(data.type + " { " + data.size + "; maximumLength: 10; text: \"abcdef\" }")
        copyToClipboard(data.pasted)
        item.forceActiveFocus()
        item.cursorPosition = data.at
        keyClick(Qt.Key_V, Qt.ControlModifier)
        compare(item.text, "abcdef".substring(0, data.at) + data.kept + "abcdef".substring(data.at))
        compare(item.cursorPosition, data.at + data.kept.length)
        // At the limit a further paste or letter changes nothing.
        keyClick(Qt.Key_V, Qt.ControlModifier)
        keyClick(Qt.Key_Z)
        compare(item.text.length, 10)
        compare(item.text, "abcdef".substring(0, data.at) + data.kept + "abcdef".substring(data.at))
    }

    // The chat's line: 4,000 characters above U+FFFF pasted into it become as many "?" as it holds.
    function test_aPasteOfCharactersAboveTheBasicPlaneFillsTheLine() {
        create("QuelmTextField { width: 200; maximumLength: 255 }")
        copyToClipboard(new Array(4001).join("\ud83d\ude00"))
        item.forceActiveFocus()
        keyClick(Qt.Key_V, Qt.ControlModifier)
        compare(item.text, new Array(256).join("?"))
        compare(item.cursorPosition, 255)
    }

    // A text bound at creation is filtered with the values of the other bindings, whatever their
    // order: a text to read keeps every character, a password every character typed.
    function test_aTextBoundBeforeWhatDecidesTheFilterIsFilteredByIt_data() {
        return [
            { tag: "read-only area", body: "QuelmTextArea { text: source; readOnly: true }",
              expected: "a\u0101\ufffdb\ud83d\ude00" },
            { tag: "area", body: "QuelmTextArea { text: source; readOnly: false }", expected: "a??b?" },
            { tag: "password field", body: "QuelmTextField { text: source; echoMode: TextInput.Password }",
              expected: "a\u0101\ufffdb\ud83d\ude00" },
            { tag: "area with a limit", body: "QuelmTextArea { text: source; maximumLength: 3 }", expected: "a??" },
            { tag: "input", body: "QuelmTextInput { text: source }", expected: "a??b?" },
            { tag: "input with a limit", body: "QuelmTextInput { text: source; maximumLength: 3 }", expected: "a??" },
            { tag: "field", body: "QuelmTextField { text: source }", expected: "a??b?" },
            { tag: "field with a limit", body: "QuelmTextField { text: source; maximumLength: 3 }", expected: "a??" }
        ]
    }

    function test_aTextBoundBeforeWhatDecidesTheFilterIsFilteredByIt(data) {
        create("Item { property alias entry: entry\n"
               + "property string source: \"a\\u0101\\ufffdb\\ud83d\\ude00\"\n"
               + data.body.replace("{ ", "{ id: entry; ") + " }")
        compare(item.entry.text, data.expected)
    }

    function test_fieldsTurnLineBreaksIntoBlanksUnlessAllowed_data() {
        return [ { tag: "single line", allow: false, expected: "one two three" },
                 { tag: "newline allowed", allow: true, expected: "one\ntwo\nthree" } ]
    }

    function test_fieldsTurnLineBreaksIntoBlanksUnlessAllowed(data) {
        create("QuelmTextField {}")
        item.allowNewline = data.allow
        item.text = "one\ntwo\nthree"
        compare(item.text, data.expected)
    }

    function test_areaKeepsToItsMaximumLength() {
        create("QuelmTextArea { width: 200; height: 80; maximumLength: 10 }")
        item.insert(0, "abcdefghijklmno")
        compare(item.text, "abcdefghij")
        compare(item.cursorPosition, 10)

        item.forceActiveFocus()
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_Return)
        compare(item.text, "abcdefghij")
        keyClick(Qt.Key_Left)
        compare(item.cursorPosition, 9)
        keyClick(Qt.Key_Backspace)
        compare(item.text, "abcdefghj")
        // Below the limit typing works again.
        keyClick(Qt.Key_Z)
        compare(item.text, "abcdefghzj")

        item.maximumLength = -1
        item.insert(0, "0123456789")
        compare(item.text.length, 20)
    }

    function test_copyKeysGoThroughTheCopyControllerOnly_data() {
        return [ { tag: "field", body: "QuelmTextField { text: \"secret\" }" },
                 { tag: "input", body: "QuelmTextInput { width: 80; height: 16; text: \"secret\" }" },
                 { tag: "area at its limit", body: "QuelmTextArea { width: 80; height: 60; maximumLength: 6; text: \"secret\" }" } ]
    }

    function test_copyKeysGoThroughTheCopyControllerOnly(data) {
        create(data.body)
        var copyController = recorder()
        quelmTextCopyController = copyController
        item.forceActiveFocus()
        item.selectAll()
        verify(item.hasSelection)
        keyClick(Qt.Key_X, Qt.ControlModifier)
        keyClick(Qt.Key_C, Qt.ControlModifier)
        compare(copyController.cut, [item])
        compare(copyController.copied, [item])
        compare(item.text, "secret")

        // Without the controller the editor's own cut runs.
        quelmTextCopyController = null
        keyClick(Qt.Key_X, Qt.ControlModifier)
        compare(item.text, "")
        verify(!item.hasSelection)
    }

    function test_rightClickAsksForTheContextMenuWhileEnabled() {
        create("QuelmTextField { width: 80; text: \"Alpha\" }")
        var menuController = recorder()
        quelmContextMenuController = menuController
        mouseClick(item, 10, 5, Qt.RightButton)
        compare(menuController.menus, [item])
        item.contextMenuEnabled = false
        mouseClick(item, 10, 5, Qt.RightButton)
        compare(menuController.menus.length, 1)
        quelmContextMenuController = null
        mouseClick(item, 10, 5, Qt.RightButton)
        // A left click still reaches the editor.
        item.cursorPosition = 0
        mouseClick(item, item.width - 10, 5, Qt.LeftButton)
        compare(item.cursorPosition, 5)
    }

    function test_plainTextElementUsesTheProgramsFontAndColours() {
        create("QuelmTextEdit { text: \"Alpha\" }")
        verify(Qt.colorEqual(item.color, QuelmStyle.textColors["Default"]))
        compare(item.font.family, QuelmStyle.defaultTextFont.family)
        verify(!item.antialiasing)
    }

    function test_hiddenButtonKeepsItsPlaceAndTakesNoClicks() {
        create("RowLayout { spacing: 0; property alias hidden: hidden; property alias shown: shown\n"
               + "QuelmButton { id: hidden; text: \"Alpha\"; hide: true }\n"
               + "QuelmButton { id: shown; text: \"Beta\" } }")
        compare(item.hidden.opacity, 0)
        verify(!item.hidden.enabled)
        compare(item.hidden.width, QuelmStyle.buttonWidthDefault)
        compare(item.shown.x, QuelmStyle.buttonWidthDefault)
        compare(item.shown.height, QuelmStyle.buttonHeightDefault)
        var clicks = 0
        item.hidden.clicked.connect(function() { ++clicks })
        mouseClick(item.hidden)
        compare(clicks, 0)
    }

    function test_buttonSkinFollowsItsColourUnlessReplaced() {
        create("QuelmButton { text: \"Alpha\" }")
        compare(item.sourceUp, "/images/skin/classic/button-grey-up.png")
        item.color = "green"
        compare(item.sourceUp, "/images/skin/classic/button-green-up.png")
        compare(item.sourceDown, "/images/skin/classic/button-green-down.png")
        item.sourceUp = "/images/skin/classic/button-blue-up.png"
        item.color = "grey"
        compare(item.sourceUp, "/images/skin/classic/button-blue-up.png")
        compare(item.sourceDown, "/images/skin/classic/button-grey-down.png")
        // Both other colours exist as pictures.
        item.checkable = true
        item.checked = true
        item.color = "blue"
        waitForRendering(item)
    }

    function test_checkedOrDisabledButtonChangesItsImage() {
        create("QuelmButton { checkable: true; imageXOffset: 3\n"
               + "imageSource: \"/images/skin/classic/scrollbar-buttonup-up.png\" }")
        var image = childOfType(item, function(child) { return child.anchors !== undefined && child.sourceSize !== undefined })
        verify(image !== null)
        verify(image.visible)
        compare(image.anchors.horizontalCenterOffset, 3)
        compare(image.anchors.verticalCenterOffset, 0)
        item.checked = true
        compare(image.anchors.horizontalCenterOffset, 4)
        compare(image.anchors.verticalCenterOffset, 1)
        item.enabled = false
        verify(!image.visible)
        item.imageSourceDisabled = "/images/skin/classic/scrollbar-buttonup-down.png"
        verify(image.visible)
        compare(String(image.source).indexOf("scrollbar-buttonup-down.png") >= 0, true)
    }

    // A click on a checkable button asks the model for the other state; the button then shows what
    // the model answered, granted or refused, by mouse or by the space key.
    function test_iconButtonShowsTheModelsCheckedState_data() {
        var cases = []
        var inputs = ["mouse", "space key"]
        for (var i = 0; i < inputs.length; ++i) {
            cases.push({ tag: "refused open by " + inputs[i], input: inputs[i], model: false, grants: false,
                         shown: false, tooltip: "Open" },
                       { tag: "refused close by " + inputs[i], input: inputs[i], model: true, grants: false,
                         shown: true, tooltip: "Close" },
                       { tag: "granted open by " + inputs[i], input: inputs[i], model: false, grants: true,
                         shown: true, tooltip: "Close" },
                       { tag: "granted close by " + inputs[i], input: inputs[i], model: true, grants: true,
                         shown: false, tooltip: "Open" })
        }
        return cases
    }

    function test_iconButtonShowsTheModelsCheckedState(data) {
        create("QuelmIconButton { property bool grants: false; property var requests: []\n"
               + "checkable: true; tooltipText: \"Open\"; tooltipTextChecked: \"Close\"\n"
               + "sourceUp: \"/images/skin/classic/button-grey-up.png\"\n"
               + "sourceDown: \"/images/skin/classic/button-grey-down.png\"\n"
               + "onClicked: { requests.push(!buttonShouldBeChecked); if (grants) buttonShouldBeChecked = !buttonShouldBeChecked } }")
        var tooltip = childOfType(item, function(child) { return child.delayInMs !== undefined })
        verify(tooltip !== null)
        item.buttonShouldBeChecked = data.model
        item.grants = data.grants
        compare(item.checked, data.model)
        if (data.input === "mouse") {
            mouseClick(item)
        } else {
            item.forceActiveFocus()
            keyClick(Qt.Key_Space)
        }
        compare(item.requests, [!data.model])
        compare(item.checked, data.shown)
        compare(tooltip.text, data.tooltip)

        // The model's own later changes still show.
        item.buttonShouldBeChecked = !item.buttonShouldBeChecked
        compare(item.checked, !data.shown)
    }

    // Held down, a checkable button still shows the model's state, so that a press the model then
    // refuses never shows it switched on; a plain button, or one asked to, looks down while held.
    function test_iconButtonHeldDownShowsTheModelsState_data() {
        return [
            { tag: "checkable, model off", properties: "checkable: true", model: false, held: "up" },
            { tag: "checkable, model on", properties: "checkable: true", model: true, held: "down" },
            { tag: "checkable, asked to look down", properties: "checkable: true; heldLooksDown: true",
              model: false, held: "down" },
            { tag: "plain", properties: "", model: false, held: "down" }
        ]
    }

    function test_iconButtonHeldDownShowsTheModelsState(data) {
        create("QuelmIconButton { " + data.properties + "\n"
               + "sourceUp: \"/images/skin/classic/button-grey-up.png\"\n"
               + "sourceDown: \"/images/skin/classic/button-grey-down.png\" }")
        item.buttonShouldBeChecked = data.model
        var picture = null
        var search = function(parentItem) {
            for (var i = 0; i < parentItem.children.length && picture === null; ++i) {
                var child = parentItem.children[i]
                if (String(child.source).indexOf("button-grey-") >= 0) {
                    picture = child
                } else {
                    search(child)
                }
            }
        }
        search(item)
        verify(picture !== null)
        mousePress(item)
        verify(String(picture.source).indexOf("button-grey-" + data.held) >= 0, String(picture.source))
        mouseRelease(item)
    }

    // A button the model cannot check stays unchecked whatever the model says or the click does.
    function test_uncheckableIconButtonIgnoresTheModel() {
        create("QuelmIconButton { sourceUp: \"/images/skin/classic/button-grey-up.png\"\n"
               + "sourceDown: \"/images/skin/classic/button-grey-down.png\" }")
        item.buttonShouldBeChecked = true
        verify(!item.checked)
        compare(item.sourceChecked, item.sourceDown)
        mouseClick(item)
        verify(!item.checked)
    }

    // Handlers that read the toggled state as the request still get it.
    function test_iconButtonClickHandlersReadTheRequestedState() {
        create("QuelmIconButton { property var requests: []\n"
               + "checkable: true\n"
               + "sourceUp: \"/images/skin/classic/button-grey-up.png\"\n"
               + "sourceDown: \"/images/skin/classic/button-grey-down.png\"\n"
               + "onClicked: requests.push(checked) }")
        mouseClick(item)
        item.buttonShouldBeChecked = true
        mouseClick(item)
        compare(item.requests, [true, false])
        verify(item.checked)
    }

    function test_autorepeatButtonTellsClicksFromRepetitions() {
        create("QuelmAutorepeatIconButton { property var calls: []\n"
               + "sourceUp: \"/images/skin/classic/scrollbar-buttonup-up.png\"\n"
               + "sourceDown: \"/images/skin/classic/scrollbar-buttonup-down.png\"\n"
               + "triggerFunction: function(mouse) { calls.push(mouse === null ? \"repeat\" : \"click\") } }")
        var area = item.children[0]
        var hold = area.data[0]
        var repetition = area.data[1]
        compare(hold.interval, 350)
        compare(repetition.interval, 60)

        mouseClick(item)
        compare(item.calls, ["click"])
        verify(!hold.running)

        // Held: the hold delay runs; once it has passed the repetition runs until the release.
        item.calls = []
        mousePress(item)
        verify(String(item.source).indexOf("buttonup-down") >= 0)
        verify(hold.running)
        hold.triggered()
        verify(repetition.running)
        repetition.triggered()
        repetition.triggered()
        mouseRelease(item)
        verify(!repetition.running)
        compare(item.calls[0], "repeat")
        compare(item.calls[item.calls.length - 1], "click")

        // Dragged off and released outside: repetitions only.
        item.calls = []
        mousePress(item)
        hold.triggered()
        repetition.triggered()
        mouseMove(testCase, testCase.width - 1, testCase.height - 1, -1, Qt.LeftButton)
        verify(repetition.running)
        mouseRelease(testCase, testCase.width - 1, testCase.height - 1)
        verify(!repetition.running)
        verify(item.calls.length > 0)
        compare(item.calls.indexOf("click"), -1)
    }

    function test_checkedSelectionAndColourButtonsShowTheirDownPictures() {
        create("Row { property alias icon: icon; property alias colour: colour\n"
               + "QuelmIconSelectionButton { id: icon; iconPath: \"/images/skin/classic/scrollbar-buttonup-up.png\" }\n"
               + "QuelmColorButton { id: colour; buttonColor: \"red\" } }")
        verify(item.icon.checkable)
        verify(item.colour.checkable)
        compare(item.icon.width, 22)
        compare(item.colour.width, 12)
        item.icon.checked = true
        item.colour.checked = true
        waitForRendering(item)
    }
}
