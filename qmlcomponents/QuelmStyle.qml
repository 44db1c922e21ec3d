pragma Singleton
import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QtObject {
    // General limits
    property int dragThreshold: 4
    property int maxCharacterNameLength: 30

    // Palette. Every text colour reads 4.5:1 or more on the grounds it lies on, the lightest of
    // them a table's rows (#404040, every other one of the market's #484848), so its reds and
    // greens are light ones.
    property color white1: "#DFDFDF"
    property color white2: "#F7F7F7"
    property color red1: "#FFA0A0"
    property color red2: "#FF8C8C"
    property color green1: "#5FD94A"
    property color blue1: "#0E84DA"
    property color blue2: "#1872c3"
    property color gold1: "#F7AF48"
    property color grey1: "#BFBFBF"
    property color orange1: "#FF9854"
    property color orange2: "#C28400"

    property variant textColors: {
        "AllowPermanently": "#5FF75F",
        "ButtonChosen": gold1,
        "ButtonNotChosen": "#C0C0C0",
        "Caption": "#B0B0B0",
        "ContextMenu": white2,
        "CurrencyLowBalance": red2,
        "Dark": "#3F3F3F",
        "Default": "#F4F4F4",
        "Dialog": "#C0C0C0",
        // Set back, yet readable on every row and unlike a disabled control's label: a row the
        // player may choose though it cannot be had now (an offer beyond the balance, a good the
        // trader will not take), which its slanted letters (defaultTextFontItalic) tell apart, and
        // a regular price struck through beside the one asked.
        "Dimmed": "#B8B8B8",
        "Disabled": "#707070",
        "Error": red2,
        "IgnorePermanently": red1,
        "InventoryOverlay": grey1,
        "LenshelpCaption": red1,
        "LenshelpContent": white1,
        "MessageCritical": red2,
        "MessageWarning": orange1,
        "ModifierNegative": orange1,
        "ModifierPositive": green1,
        "ModifierZero": red2,
        "SpecialChannelChatInput": "#9F9FFE",
        "StoreColorNegativeBalance": red2,
        "StoreColorNew": gold1,
        "StoreColorPositiveBalance": green1,
        "StoreColorSale": gold1,
        "StoreColorTimed": gold1,
        "TabCaptionCurrent": white1,
        "TabCaptionFlash": white2,
        "TabCaptionIdle": "#A0A0A0",
        "TabCaptionNewMessage": red1,
        "VipGroup": "#F8F8F8",
        "VipGroupBackground": "#3F3F3F",
        "VipHighlight": "#F8F8F8",
        "VipOffline": red2,
        "VipOnline": "#60F860",
        "VipPending": orange1
    }

    // Outline colour and fonts
    property color defaultOutlineColor: "black"
    property font defaultTextFont: Qt.font({ family: "Verdana", pixelSize: 11, bold: true })
    property font defaultTextFontStrikeout: Qt.font({ family: defaultTextFont.family, pixelSize: defaultTextFont.pixelSize,
                                                      bold: defaultTextFont.bold, strikeout: true })
    property font defaultTextFontItalic: Qt.font({ family: defaultTextFont.family, pixelSize: defaultTextFont.pixelSize,
                                                   bold: defaultTextFont.bold, italic: true })
    property font defaultTightFont: Qt.font({ family: defaultTextFont.family, pixelSize: defaultTextFont.pixelSize,
                                              bold: defaultTextFont.bold, letterSpacing: -0.8 })
    property font defaultLinkFont: Qt.font({ family: defaultTextFont.family, pixelSize: defaultTextFont.pixelSize,
                                             bold: defaultTextFont.bold, underline: true })
    property font buttonFont: Qt.font({ family: defaultTextFont.family, pixelSize: 8, bold: defaultTextFont.bold })
    property string numberWithThousandsSeparators: "%L1"

    // Buttons and combo box
    property color buttonTextColor: textColors["Dialog"]
    property int buttonWidthDefault: 43
    property int buttonWidthBroad: 64
    property int buttonWidthWide: 86
    property int buttonWidthExtraWide: 200
    property int buttonHeightDefault: 20
    property int buttonWidthStoreSmall: 26
    property int comboBoxHeight: 20
    property color comboBoxSelectionColor: "#55808080"

    // Text fields and text rendering
    property font textFieldFont: defaultTextFont
    property color textFieldTextColor: textColors["Dialog"]
    property color textFieldDisabledTextColor: textColors["Disabled"]
    property color textFieldBackgroundColor: "#363636"
    property color textFieldSelectionTextColor: textColors["Default"]
    property color textFieldSelectionColor: "#606060"
    property var textRenderingType: Text.NativeRendering
    property int textFieldHeight: 16
    property var regExpSingleNonASCIIChar: /[^\x00-\xFF]/
    // Every character outside Latin-1 at once, a pair of surrogates as the one character it is: a text
    // entry replaces them all in one change, whatever their number.
    property var regExpEveryNonLatin1Character: /[\uD800-\uDBFF][\uDC00-\uDFFF]|[^\x00-\xFF]/g

    // The text entries' Latin-1 form of Text, and where Position in Text lands in that form.
    function latin1Text(Text) {
        return Text.replace(regExpEveryNonLatin1Character, "?")
    }
    function positionInLatin1Text(Text, Position) {
        var pairs = Text.substring(0, Position).match(/[\uD800-\uDBFF][\uDC00-\uDFFF]/g)
        return Position - (pairs === null ? 0 : pairs.length)
    }

    // Table views
    property color tableViewBackgroundColor: "#404040"
    property color tableViewHeaderBackgroundColor: "#363636"
    property color tableViewItemBackgroundColor: "#484848"
    property color tableViewAlternateBackgroundColor: "#414141"
    property color tableViewSelectionColor: "#585858"

    // Context menu
    property color contextMenuSelectedBackgroundColor: "#808080"
    property color contextMenuOutlineColor: defaultOutlineColor
    property int entrySpacingVertical: 3
    property int entryPartMargin: 2
    property int minAfterEntrySpace: 40

    // Tooltip, creature HUD, player trade, currency view
    property color tooltipBackgroundColor: "#c0c0c0"
    property color tooltipTextColor: textColors["Dark"]
    property font tooltipFont: defaultTextFont
    property int tooltipBorderMargin: 4
    property font creatureHUDFont: defaultTextFont
    // The widest name over a creature: room for the longest names a real server gives, and narrower
    // than the narrowest map (half of 15 fields).
    readonly property int creatureHUDNameMaximumWidth: 7 * mapWindowPixelPerField
    property font playerTradeSmallFont: buttonFont
    property int playerTradeBorderMargin: marginNarrow
    property int currencyViewHeight: buttonHeightDefault
    property int currencyViewWidth: currencyViewWidthShort * 2
    property int currencyViewWidthShort: 52

    // Client window and login
    property int clientMinWidth: 800
    property int clientMinHeight: 600
    property int accountNameLength: 30
    property int passwordLength: 29

    // Dialogs and margins
    property int dialogHeaderLineHeight: 17
    property int dialogFrameWidith: 4
    property int dialogContentToFrameMargin: 12
    property int dialogMarginBorder: dialogContentToFrameMargin + dialogFrameWidith
    property int marginRelated: 5
    property int marginUnrelated: marginRelated * 2
    property int marginNarrow: 2
    property int marginWide: marginRelated * 3
    property int paragraphIndentation: 12
    // A server's text or button row in a dialog scrolls beyond this height: with a list of ten
    // choices and a few rows of buttons the dialog still fits a window of the smallest size.
    readonly property int dialogServerContentMaximumHeight: 240

    // Sidebars and sidebar widgets
    readonly property int sidebarWidth: 176
    readonly property int sideBarPanelPaneBorderWidth: 2
    readonly property int sideBarPanelVerticalBorderDistance: 3
    readonly property int sideBarPanelVerticalDistance: 6
    readonly property int sideBarPanelHorizontalBorderDistance: 6
    readonly property int widgetHeaderLineHeight: 15
    readonly property int widgetBorderWidth: 4
    readonly property int widgetMinimizedHeight: widgetHeaderLineHeight + widgetBorderWidth
    readonly property int defaultInitialContentHeight: 57 - widgetMinimizedHeight
    readonly property int widgeWithScrollbarMinContentHeight: 38
    readonly property string widgetInternalDragKey: "application/x-sidebarwidget-%1"
    readonly property string widgetSidebarDragKey: "application/x-widget-to-sidebar"

    // Control buttons menu
    property int controllButtonsMenuWidth: 168
    property int controllButtonsMenuPositionHint: 47
    property int dropDownButtonOverlap: 2

    // Map window
    readonly property int mapWindowMargins: 4
    readonly property int mapWindowHeightInFields: 11
    readonly property int mapWindowWidthInFields: 15
    readonly property int mapWindowPixelPerField: 32
    readonly property int mapWindowUnscaledHeight: mapWindowHeightInFields * mapWindowPixelPerField
    readonly property int mapWindowUnscaledWidth: mapWindowWidthInFields * mapWindowPixelPerField
    readonly property int mapWindowMinHeight: Math.ceil(mapWindowUnscaledHeight / 2)
    readonly property int mapWindowMinWidth: Math.ceil(mapWindowUnscaledWidth / 2)

    // Chat and tabs
    readonly property int chatInputMaxLength: ChatInputLimits.maximumLength
    property int consoletextFrameBorderWidth: 3
    property int chatBackgroundToFrameMargin: 4
    property int chatGuiMargins: 2
    property int chatTextToFrameMargin: 2
    property int tabBarHeight: 16
    property int tabOverlapFakeHeight: 2
    property int tabWidth: 96
    property int tabTextSideMargin: 5
    property int tabTextTopMarin: 2
    property color tabCaptionOutlineColor: defaultOutlineColor
    // The chosen tab's face is lighter than the others': its label is too.
    property color tabChosenTextColor: textColors["TabCaptionCurrent"]
    property int tabCaptionFlashTimeMs: 1000
    property color chatInputSpecialChannelColor: textColors["SpecialChannelChatInput"]

    // Minimap, cooldown bar, colour selection, VIP list, descriptions, skull bar
    property int numberOfMinimapMarkers: 20
    property int numberOfMinimapMarkersPerSelectRow: 10
    property int minimapViewportSize: 107
    property int marginCooldownBar: 3
    property real opacityOfCooldownBarIconOverlay: 0.7
    readonly property int numberOfEightBitHSVColors: 133
    readonly property int colorSelectionGridNumberOfColorsPerRow: 19
    readonly property int outfitMountScaleFactor: 2
    property int vipListBottomMargin: 5
    property int numberOfVipIcons: 11
    property int numberOfVipIconsPerSelectRow: 6
    property int maxDescriptionLength: 128
    property int skullBarSpacing: 2

    // Shop
    property int storeTooltipWidth: 250
    property color storeColorNew: textColors["StoreColorNew"]
    property color storeColorSale: textColors["StoreColorSale"]
    property color storeColorTimed: textColors["StoreColorTimed"]
    property color storeColorGiftRefund: storeColorTimed
    property color storeColorNegativeBalance: textColors["StoreColorNegativeBalance"]
    property color storeColorPositiveBalance: textColors["StoreColorPositiveBalance"]
    property int storePurchaseSuccessButtonSize: 108
    // A market offer far from the usual price warns in red, on its row and on the selection.
    property color marketDubiousOfferColor: red1
    property color marketDubiousOfferSelectedColor: "#FFC4C4"
    property int dragonHeaderMarginToDialog: -2

    // Lens help and tutorial
    property color lenshelpBackgroundColor: "#80000000"
    property color lenshelpBorderColor: "grey"
    property int lenshelpBorderWidth: 2
    property int lenshelpCornerRadius: marginRelated
    property int lenshelpContentMargin: lenshelpCornerRadius + lenshelpBorderWidth
    property color lenshelpCaptionOutlineColor: defaultOutlineColor
    // Behind a text over the map that lies over another one; opaque, so the letters never mix.
    property color speechBubbleBackingColor: "#202020"
    // Dark enough that the hint's caption and words read on it over a dark map.
    property color tutorialBackgroundColor: "#CC006000"
    property color tutorialMarkerColor: "#FF00FF00"
    property int tutorialMarkerBorderWidth: 2
    property int tutorialMarkerCornerRadius: marginRelated
    property int tutorialMarkerBorderMargins: 10
    property int tutorialTextHintStandardOffset: 15
    property int tutorialTextHintWithMarkerVisibleOffset: 25

    // Benchmark result
    property int benchmarkResultWidth: 500
    property int benchmarkResultHeight: 200
    property color benchmarkResultTextColor: "lightgreen"

    // Help and tooltip delays
    property int guiHelpDelay: 0
    property int guiHelpTooltipWidth: 400
    property int tooltipDelay: 500

    // Prey, imbuing, progress bars, inspect object
    readonly property int preyMonsterViewSize: 134
    readonly property int preyBonusViewWidth: 66
    readonly property int preyMonsterImageSize: 128
    readonly property int preyMonsterScaleFactor: 2
    readonly property int preySelectionImageSize: 64
    readonly property int preySelectionScaleFactor: 1
    readonly property int preyMiniProgressbarWidth: 65
    property font preyBonusFont: Qt.font({ family: defaultTextFont.family, pixelSize: 18, bold: true })
    readonly property color preyProgressBarColor: orange2
    readonly property int imbuingImbuedItemScaleFactor: 2
    readonly property int imbuingAstralSourcesScaleFactor: 2
    readonly property int progressbarOrangeLargeHeight: 20
    readonly property int progressbarOrangeSmallHeight: 14
    readonly property int slimProgressBarHeight: 5
    readonly property int inspectObjectScaleFactor: 2
    readonly property int inspectObjectSpriteViewSize: 64
    readonly property int inspectObjectSpriteOuterSize: inspectObjectSpriteViewSize + 2
}
