import QtQuick 2.5
import QtTest 1.1
import "qrc:/qmlcomponents"

TestCase {
    name: "QuelmStyle"

    function test_derivedValues_data() {
        return [
            { tag: "dialogMarginBorder", value: QuelmStyle.dialogMarginBorder, expected: 16 },
            { tag: "marginUnrelated", value: QuelmStyle.marginUnrelated, expected: 10 },
            { tag: "marginWide", value: QuelmStyle.marginWide, expected: 15 },
            { tag: "currencyViewWidth", value: QuelmStyle.currencyViewWidth, expected: 104 },
            { tag: "widgetMinimizedHeight", value: QuelmStyle.widgetMinimizedHeight, expected: 19 },
            { tag: "defaultInitialContentHeight", value: QuelmStyle.defaultInitialContentHeight, expected: QuelmStyle.widgeWithScrollbarMinContentHeight },
            { tag: "mapWindowMinWidth", value: QuelmStyle.mapWindowMinWidth, expected: 240 },
            { tag: "mapWindowMinHeight", value: QuelmStyle.mapWindowMinHeight, expected: 176 },
            { tag: "mapWindowUnscaledHeight", value: QuelmStyle.mapWindowUnscaledHeight, expected: 352 },
            { tag: "inspectObjectSpriteOuterSize", value: QuelmStyle.inspectObjectSpriteOuterSize, expected: 66 },
            { tag: "lenshelpContentMargin", value: QuelmStyle.lenshelpContentMargin, expected: 7 },
            { tag: "playerTradeBorderMargin", value: QuelmStyle.playerTradeBorderMargin, expected: 2 },
            { tag: "currencyViewHeight", value: QuelmStyle.currencyViewHeight, expected: 20 }
        ]
    }

    function test_derivedValues(data) {
        compare(data.value, data.expected)
    }

    function test_textColorsHoldExactlyTheNamedColours() {
        compare(Object.keys(QuelmStyle.textColors).length, 37)
        // The chosen one of a pair of toggles must stand apart from the other.
        verify(!Qt.colorEqual(QuelmStyle.textColors["ButtonChosen"], QuelmStyle.textColors["ButtonNotChosen"]))
        compare(QuelmStyle.textColors["Dialog"], "#C0C0C0")
        compare(QuelmStyle.textColors["dialog"], undefined)
        compare(QuelmStyle.textColors["NoSuchKey"], undefined)
        verify(Qt.colorEqual(QuelmStyle.textColors["ModifierZero"], QuelmStyle.red2))
        verify(Qt.colorEqual(QuelmStyle.textColors["ModifierNegative"], QuelmStyle.orange1))
        verify(Qt.colorEqual(QuelmStyle.storeColorGiftRefund, "#F7AF48"))
        verify(Qt.colorEqual(QuelmStyle.storeColorGiftRefund, QuelmStyle.storeColorTimed))
        verify(Qt.colorEqual(QuelmStyle.buttonTextColor, "#C0C0C0"))
    }

    function test_fontsDeriveFromTheDefaultTextFont() {
        compare(QuelmStyle.defaultTextFont.family, "Verdana")
        compare(QuelmStyle.defaultTextFont.pixelSize, 11)
        verify(QuelmStyle.defaultTextFont.bold)
        compare(QuelmStyle.defaultLinkFont.family, "Verdana")
        verify(QuelmStyle.defaultLinkFont.underline)
        verify(QuelmStyle.defaultTextFontStrikeout.strikeout)
        compare(QuelmStyle.buttonFont.pixelSize, 8)
        compare(QuelmStyle.preyBonusFont.pixelSize, 18)
    }

    // The text entries' one pass: every character outside Latin-1 a "?", a pair of surrogates one
    // character, and a position after such a pair one less in the result.
    function test_latin1TextReplacesEveryCharacterOutsideLatin1AtOnce() {
        var text = "a\u0100b\ud83d\ude00c\u00e9\u4e00"
        compare(QuelmStyle.latin1Text(text), "a?b?c\u00e9?")
        compare(QuelmStyle.latin1Text(text), "a?b?c\u00e9?", "the pattern keeps no state between passes")
        compare(QuelmStyle.positionInLatin1Text(text, 3), 3)
        compare(QuelmStyle.positionInLatin1Text(text, 5), 4)
        compare(QuelmStyle.positionInLatin1Text(text, text.length), 7)
        verify(QuelmStyle.regExpEveryNonLatin1Character.global)
    }

    function test_nonLatin1PatternMatchesOneCharacter() {
        var pattern = QuelmStyle.regExpSingleNonASCIIChar
        verify(!pattern.global)
        verify(!pattern.test("caf\u00e9"))
        compare("a\u0100b\u0101".replace(pattern, "?"), "a?b\u0101")
        compare(QuelmStyle.numberWithThousandsSeparators.arg(1234567), "1,234,567")
    }
}
