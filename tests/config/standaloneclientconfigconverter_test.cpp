/*
 * Tests the converter that reads the standalone client's text config and applies it to
 * TClientOptions. Each case imports text with importText, or a file with importFile, then applyTo
 * fills a fresh options object whose relevant parts are checked. Lines take the form "Key = value"
 * with a space on each side of the equals sign. A fake object type provider knowing three ids lets
 * the hotkey cases show how an object's flags decide the use type.
 */
#include "config/clientoptions.h"
#include "config/iobjecttypeflagsprovider.h"
#include "config/standaloneclientconfigconverter.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace quelm::config
{
namespace
{

// Returns the flags stored for an id and no value for any other, so a hotkey can name an object
// the provider does not know.
class TFakeObjectTypes : public IObjectTypeFlagsProvider
{
public:
    std::optional<TObjectTypeFlags> objectTypeFlags(uint16_t ObjectTypeId) const override
    {
        const auto found = types.find(ObjectTypeId);
        if (found == types.end())
        {
            return std::nullopt;
        }
        return found->second;
    }

    // Three ids with different flag pairs for the hotkey presets below to refer to; 70000, used
    // there too, is deliberately absent.
    std::map<uint16_t, TObjectTypeFlags> types{
        {3031, {true, false}}, {2874, {false, true}}, {268, {false, false}}};
};

// Runs the full path for one text: parse, then copy the result into options built from two null
// arguments, so anything the text does not set shows the defaults left after applyTo.
std::unique_ptr<TClientOptions> imported(const QString& Text)
{
    TStandAloneClientConfigConverter converter(std::make_shared<TFakeObjectTypes>());
    converter.importText(Text);
    auto options = std::make_unique<TClientOptions>(nullptr, nullptr);
    converter.applyTo(*options);
    return options;
}

const THotkeyBindings& defaultSet(const TClientOptions& Options, bool ChatMode)
{
    return Options.hotkeyOptions().hotkeySets().at("Default").at(ChatMode);
}

struct TLegacyCase
{
    const char* name;
    const char* text;
    std::function<void(const TClientOptions&)> check;
};

class LegacyImport : public ::testing::TestWithParam<TLegacyCase>
{
};

TEST_P(LegacyImport, Converts)
{
    GetParam().check(*imported(QString::fromUtf8(GetParam().text)));
}

// Rows with no usable line show the defaults left after import, such as LeftSmartClick and
// autoChase off. Some worked numbers: BasicBrightness 64 becomes ambient light 0.5 and 255 is
// capped at 1.0, AutomapZoom 8 gives zoom level 2.0, and of channels 3, 12, -1 and x only 3 is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyImport,
    ::testing::Values(
        TLegacyCase{"KeysAndYesIgnoreCase", "classiccontrol = YES",
                    [](const TClientOptions& o)
                    { EXPECT_EQ(o.generalOptions()->getControlScheme(), EControlScheme::Classic); }},
        TLegacyCase{"NoSelectsLegacyScheme", "ClassicControl = no",
                    [](const TClientOptions& o)
                    {
                        // A no gives Legacy rather than the LeftSmartClick default, and drag-all
                        // is off just as after a missing file.
                        EXPECT_EQ(o.generalOptions()->getControlScheme(), EControlScheme::Legacy);
                        EXPECT_FALSE(o.generalOptions()->dragAndDropDefaultActionIsDragAll());
                    }},
        TLegacyCase{"CommentIsNoSetting", "# ClassicControl = yes",
                    [](const TClientOptions& o)
                    { EXPECT_EQ(o.generalOptions()->getControlScheme(), EControlScheme::LeftSmartClick); }},
        TLegacyCase{"EqualsWithoutSpacesIsNoSetting", "ClassicControl=yes\nAutoChaseOff =no",
                    [](const TClientOptions& o)
                    {
                        // Neither line is read, since each lacks a space beside the equals sign,
                        // so autoChase stays off, unlike the next row where the spaced
                        // AutoChaseOff = no turns it on.
                        EXPECT_EQ(o.generalOptions()->getControlScheme(), EControlScheme::LeftSmartClick);
                        EXPECT_FALSE(o.generalOptions()->autoChase());
                    }},
        TLegacyCase{"AutoChaseOffIsInverted", "AutoChaseOff = no",
                    [](const TClientOptions& o) { EXPECT_TRUE(o.generalOptions()->autoChase()); }},
        TLegacyCase{"FrameRateBelowTen", "ConfineFramerate = 5",
                    [](const TClientOptions& o)
                    {
                        // 5 is raised to the lower bound 10 and limiting stays enabled.
                        EXPECT_EQ(o.graphicsOptions().frameRateLimit, 10);
                        EXPECT_TRUE(o.graphicsOptions().frameRateLimitEnabled);
                    }},
        TLegacyCase{"FrameRateAboveLimit", "ConfineFramerate = 250",
                    [](const TClientOptions& o)
                    {
                        // 250 is beyond the range, so the limit is stored as 200 and limiting is
                        // switched off.
                        EXPECT_EQ(o.graphicsOptions().frameRateLimit, 200);
                        EXPECT_FALSE(o.graphicsOptions().frameRateLimitEnabled);
                    }},
        TLegacyCase{"FrameRateIsNotWrapped", "ConfineFramerate = 300",
                    [](const TClientOptions& o)
                    {
                        // 300 gives the same result as 250, so large values are capped and never
                        // wrap to a small limit.
                        EXPECT_EQ(o.graphicsOptions().frameRateLimit, 200);
                        EXPECT_FALSE(o.graphicsOptions().frameRateLimitEnabled);
                    }},
        TLegacyCase{"FrameRateUnreadable", "ConfineFramerate = fast",
                    [](const TClientOptions& o)
                    {
                        // Text that is no number leaves the default of 60 with limiting enabled.
                        EXPECT_EQ(o.graphicsOptions().frameRateLimit, 60);
                        EXPECT_TRUE(o.graphicsOptions().frameRateLimitEnabled);
                    }},
        TLegacyCase{"BrightnessIsScaledAndBounded", "BasicBrightness = 64",
                    [](const TClientOptions& o) { EXPECT_FLOAT_EQ(o.graphicsOptions().ambientLight, 0.5f); }},
        TLegacyCase{"BrightnessAboveFull", "BasicBrightness = 255",
                    [](const TClientOptions& o) { EXPECT_FLOAT_EQ(o.graphicsOptions().ambientLight, 1.0f); }},
        TLegacyCase{"CreatureInfoOne", "CreatureInfo = 1\nCreaturePvPFrames = no",
                    [](const TClientOptions& o)
                    {
                        // With CreatureInfo 1 the health bar shows but the player name does not,
                        // and both frame options end up off.
                        EXPECT_FALSE(o.statusOptions()->playerShowName());
                        EXPECT_TRUE(o.statusOptions()->playerShowHealth());
                        EXPECT_FALSE(o.statusOptions()->showFrames());
                        EXPECT_FALSE(o.statusOptions()->showFramesPvp());
                    }},
        TLegacyCase{"SkillBarsListed", "SkillBars = {0,6}\nLevelBar = no\nStaminaBar = yes",
                    [](const TClientOptions& o) {
                        // The option holds hidden bar ids, so the listed bars 0 and 6 are absent
                        // from this set.
                        EXPECT_EQ(o.skillsWidgetOptions().invisibleProgressBars,
                                  std::set<int>({2, 10, 11, 12, 13, 14}));
                    }},
        TLegacyCase{"VipSortOrder", "BuddySortmethods = (2,7,0)\nbuddy = 12",
                    [](const TClientOptions& o)
                    {
                        // Three legacy sort methods yield two keys, ByState before ByName; the
                        // unrelated buddy line adds nothing.
                        EXPECT_EQ(o.vipWidgetOptions().vipSortOrder,
                                  std::vector<EVipSortKey>({EVipSortKey::ByState, EVipSortKey::ByName}));
                    }},
        TLegacyCase{"OpenDialogs", "OpenDialogs = 7\nOpenDialogs = 8\nOpenDialogs = 2\nOpenDialogs = 3",
                    [](const TClientOptions& o)
                    {
                        // Repeated OpenDialogs lines add up instead of replacing each other:
                        // together they give one open sidebar widget, two panels in this order and
                        // a minimized inventory.
                        EXPECT_EQ(o.sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
                                  std::vector<std::vector<ESidebarWidget>>({{ESidebarWidget::BattleList}}));
                        EXPECT_EQ(o.sidebarPanelsManagerOptions().panelsOrder,
                                  std::vector<ESidebarPanel>(
                                      {ESidebarPanel::InventoryStatus, ESidebarPanel::Minimap}));
                        EXPECT_TRUE(o.playerOptions().minimizeInventory);
                    }},
        TLegacyCase{"OpenChannels", "OpenChannel = 3\nOpenChannel = 12\nOpenChannel = -1\nOpenChannel = x",
                    [](const TClientOptions& o)
                    { EXPECT_EQ(o.chatOptions().openChannels, std::vector<uint16_t>({3})); }},
        TLegacyCase{"NameLists", "White = {\"Ana\",\"Bo\"}\nIgnore = {\"Grim\"}\nIgnore = \"Solo\"",
                    [](const TClientOptions& o)
                    {
                        // A brace list gives several names; the later Ignore line with a bare
                        // quoted name changes nothing, so only Grim is blacklisted.
                        EXPECT_EQ(o.whiteBlacklistOptions().whitelistedNames, QStringList({"Ana", "Bo"}));
                        EXPECT_EQ(o.whiteBlacklistOptions().blacklistedNames, QStringList({"Grim"}));
                    }},
        TLegacyCase{"PlayerModes", "AttackMode = 3\nChaseMode = 0\nSortOrderBuy = 2\nSortOrderSell = 0",
                    [](const TClientOptions& o)
                    {
                        // Attack mode 3 carries over as is, chase mode 0 disables chasing, and buy
                        // and sell sort orders 2 and 0 become Weight and Name.
                        EXPECT_EQ(o.playerOptions().combatMode, 3);
                        EXPECT_FALSE(o.playerOptions().chaseModeEnabled);
                        EXPECT_EQ(o.npcTradeOptions().sortFieldWhenBuying, ENpcTradeSortField::Weight);
                        EXPECT_EQ(o.npcTradeOptions().sortFieldWhenSelling, ENpcTradeSortField::Name);
                    }},
        TLegacyCase{"MinimapZoom", "AutomapZoom = 8",
                    [](const TClientOptions& o)
                    { EXPECT_FLOAT_EQ(o.gameWindowOptions().minimapZoomLevel, 2.0f); }},
        TLegacyCase{"MinimapZoomOfZeroKeepsTheZoom", "AutomapZoom = 0",
                    [](const TClientOptions& o)
                    { EXPECT_FLOAT_EQ(o.gameWindowOptions().minimapZoomLevel, 0.0f); }},
        TLegacyCase{"TextHotkeyIntoDefaultSet", R"(Hotkey = (13,"hi\n",0,0,1))",
                    [](const TClientOptions& o)
                    {
                        // The text hotkey, key number 13, lands as Shift+F2 in both the normal and
                        // the chat-mode bindings of the Default set.
                        for (const bool mode : {false, true})
                        {
                            const THotkeyActionSetting& setting =
                                defaultSet(o, mode).at(QKeySequence("Shift+F2"));
                            // The escaped \n written at the end of the text is not kept in the
                            // chat text, and this hotkey sends automatically.
                            EXPECT_EQ(setting.chatText(), "hi");
                            EXPECT_TRUE(setting.sendAutomatically());
                        }
                        // The set starts as a copy of the global shortcuts.
                        EXPECT_EQ(defaultSet(o, false).at(QKeySequence("Ctrl+B")).action(),
                                  "ToggleBattlelist");
                    }},
        TLegacyCase{"UseModeFallsBackToTheObjectType",
                    "HotkeyPreset = (\"Mage\",0,\"\",3031,0,0)\nHotkeyPreset = (\"Mage\",1,\"\",268,0,7)\n"
                    "HotkeyPreset = (\"Mage\",2,\"\",2874,9,2)\nHotkeyPreset = (\"Mage\",3,\"\",70000,0,3)",
                    [](const TClientOptions& o)
                    {
                        // Presets go into the set named by their first field, here Mage, and key
                        // numbers 0 to 3 give F1 to F4.
                        const THotkeyBindings& bindings = o.hotkeyOptions().hotkeySets().at("Mage").at(false);
                        // A last field of 0 with id 3031, flags {true, false} in the fake, yields
                        // SelectUseTarget; a last field of 7 with id 268, flags {false, false},
                        // yields Use.
                        EXPECT_EQ(bindings.at(QKeySequence("F1")).useType(), EHotkeyUseType::SelectUseTarget);
                        EXPECT_EQ(bindings.at(QKeySequence("F2")).useType(), EHotkeyUseType::Use);
                        // A last field of 2 on id 2874 yields UseOnYourself and keeps the preset's
                        // 9 as liquid type; F2, given 0 there, has none.
                        EXPECT_EQ(bindings.at(QKeySequence("F3")).useType(), EHotkeyUseType::UseOnYourself);
                        EXPECT_TRUE(bindings.at(QKeySequence("F3")).hasLiquidType());
                        EXPECT_EQ(bindings.at(QKeySequence("F3")).liquidType(), 9);
                        EXPECT_FALSE(bindings.at(QKeySequence("F2")).hasLiquidType());
                        // Id 70000 does not fit in 16 bits and comes out as 65535, and a last
                        // field of 3 yields Equip.
                        EXPECT_EQ(bindings.at(QKeySequence("F4")).useObject(), 65535);
                        EXPECT_EQ(bindings.at(QKeySequence("F4")).useType(), EHotkeyUseType::Equip);
                    }},
        TLegacyCase{"HotkeyWithoutKeyIsNotImported", "HotkeyPreset = (\"Mage\",40,\"hi\",0,0,0)",
                    [](const TClientOptions& o)
                    { EXPECT_EQ(o.hotkeyOptions().hotkeySets().count("Mage"), 0u); }},
        TLegacyCase{"HotkeyWithWrongEntryCountIsNotImported", "HotkeyPreset = (\"Mage\",1,\"hi\",0,0)",
                    [](const TClientOptions& o) { EXPECT_TRUE(o.hotkeyOptions().hotkeySets().empty()); }},
        TLegacyCase{
            "HotkeyTextTooLongForTheOptionFile",
            "Hotkey = "
            "(1,\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\",0,0,0)",
            [](const TClientOptions& o) { EXPECT_TRUE(o.hotkeyOptions().hotkeySets().empty()); }},
        TLegacyCase{"EscapedQuotes", R"(Hotkey = (0,"say \"yo\"",0,0,0))",
                    [](const TClientOptions& o)
                    {
                        // Key 0 maps to F1, and the backslash-escaped quotes come out as plain
                        // quotes in the chat text.
                        const THotkeyActionSetting& setting = defaultSet(o, false).at(QKeySequence("F1"));
                        EXPECT_EQ(setting.chatText(), "say \"yo\"");
                        EXPECT_FALSE(setting.sendAutomatically());
                    }}),
    [](const ::testing::TestParamInfo<TLegacyCase>& Info) { return std::string(Info.param.name); });

// Nothing is read from a missing file, so applyTo leaves the converter's own defaults: drag-all
// off and graphics options equal to a default TGraphicsOptions.
TEST(LegacyImportFile, MissingFileAppliesTheConverterDefaults)
{
    TStandAloneClientConfigConverter converter(nullptr);
    converter.importFile("/nonexistent/Quelm.cfg");
    TClientOptions options(nullptr, nullptr);
    converter.applyTo(options);
    EXPECT_FALSE(options.generalOptions()->dragAndDropDefaultActionIsDragAll());
    EXPECT_EQ(options.graphicsOptions(), TGraphicsOptions());
}

// Windows line endings are accepted, and importing only reads: the file's bytes are compared
// afterwards to show nothing was written back.
TEST(LegacyImportFile, ReadsTheFileAndLeavesItUnchanged)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("Quelm.cfg");
    const QByteArray content = "ClassicControl = yes\r\nAttackMode = 1\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    TStandAloneClientConfigConverter converter(nullptr);
    converter.importFile(path);
    TClientOptions options(nullptr, nullptr);
    converter.applyTo(options);
    EXPECT_EQ(options.generalOptions()->getControlScheme(), EControlScheme::Classic);
    EXPECT_EQ(options.playerOptions().combatMode, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

} // namespace
} // namespace quelm::config
