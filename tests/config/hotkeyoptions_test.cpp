/*
 * Tests the JSON reader and writer for hotkey options, the set and index bookkeeping of
 * THotkeyOptions, THotkeyActionSetting, and the built-in default sets. The reading tests feed JSON
 * to readHotkeyOptionsJson or readHotkeyActionSettingJson. They show which bindings are skipped,
 * how duplicate keys resolve, how numbers are bounded and when reading throws. The writing tests
 * check that writeHotkeySetJson and writeHotkeyOptionsJson emit only bindings the reader accepts
 * back, so a write followed by a read gives equal options.
 */
#include "config/defaulthotkeyoptions.h"
#include "config/hotkeyoptionsjson.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <gtest/gtest.h>

namespace quelm::config
{
namespace
{

QJsonObject parseObject(const char* pJson)
{
    // Invalid JSON gives an empty object here rather than a failure, so each test's inline JSON
    // must be well formed for its checks to mean anything.
    return QJsonDocument::fromJson(QByteArray(pJson)).object();
}

THotkeyActionSetting actionSetting(const QString& Action)
{
    THotkeyActionSetting setting;
    setting.setAction(Action);
    return setting;
}

const THotkeyBindings& bindingsOf(const THotkeyOptions& Options, const QString& Set, bool ChatMode)
{
    return Options.hotkeySets().at(Set).at(ChatMode);
}

// Each wrong-shaped entry is skipped on its own: a keysequence that is not a string, an
// actionsetting that is not an object, or an array element that is not an object. The valid F2
// entry after them is still read.
TEST(HotkeyOptionsJson, SkipsBindingsOfTheWrongShape)
{
    const THotkeyOptions options = readHotkeyOptionsJson(parseObject(R"({"hotkeySets": {"A": {"chatOff": [
        {"keysequence": 5, "actionsetting": {"action": "Logout"}},
        {"keysequence": "F1", "actionsetting": "Logout"},
        "not an object",
        {"keysequence": "F2", "actionsetting": {"action": "Copy"}}]}}})"));
    const THotkeyBindings& chatOff = bindingsOf(options, "A", THotkeyOptions::ChatModeOff);
    ASSERT_EQ(chatOff.size(), 1u);
    EXPECT_EQ(chatOff.begin()->first, QKeySequence(Qt::Key_F2));
    // A set without chatOn still has the mode, and writes it back as an empty array.
    EXPECT_TRUE(bindingsOf(options, "A", THotkeyOptions::ChatModeOn).empty());
    const QJsonObject written = writeHotkeySetJson(options.hotkeySet("A"));
    EXPECT_TRUE(written.value("chatOn").isArray());
    EXPECT_TRUE(written.value("chatOn").toArray().isEmpty());
}

// One row of the parameterized read test: the input JSON and every field the resulting setting
// must report.
struct TActionSettingCase
{
    const char* json;
    QString chatText;
    QString action;
    uint16_t useObject;
    bool hasLiquid;
    uint8_t liquidType;
    EHotkeyUseType useType;
};

class HotkeyActionSettingRead : public ::testing::TestWithParam<TActionSettingCase>
{
};

// A setting holds one kind of content, in the order chat text, then action, then used object. When
// chatText is present, the action beside it is dropped, and when action is present, useObject is
// ignored. useType must match its name exactly: "equip" in lower case leaves the default Use.
TEST_P(HotkeyActionSettingRead, ReadsTheFirstKindPresent)
{
    const TActionSettingCase& c = GetParam();
    const THotkeyActionSetting setting = readHotkeyActionSettingJson(parseObject(c.json));
    EXPECT_EQ(setting.chatText(), c.chatText);
    EXPECT_EQ(setting.action(), c.action);
    EXPECT_EQ(setting.useObject(), c.useObject);
    EXPECT_EQ(setting.hasLiquidType(), c.hasLiquid);
    EXPECT_EQ(setting.liquidType(), c.liquidType);
    EXPECT_EQ(setting.useType(), c.useType);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HotkeyActionSettingRead,
    ::testing::Values(TActionSettingCase{R"({"chatText": "hi", "action": "Logout"})", "hi", "", 0, false, 0,
                                         EHotkeyUseType::Use},
                      TActionSettingCase{R"({"action": "Logout", "useObject": 5})", "", "Logout", 0, false, 0,
                                         EHotkeyUseType::Use},
                      TActionSettingCase{R"({"useObject": 268, "useType": "Equip", "liquidType": 7})", "", "",
                                         268, true, 7, EHotkeyUseType::Equip},
                      TActionSettingCase{R"({"useObject": 268, "useType": "equip"})", "", "", 268, false, 0,
                                         EHotkeyUseType::Use},
                      // Out-of-range numbers are bounded, never wrapped into another id.
                      TActionSettingCase{R"({"useObject": 70000, "liquidType": 300})", "", "", 65535, true,
                                         255, EHotkeyUseType::Use},
                      TActionSettingCase{R"({"useObject": -4})", "", "", 0, false, 0, EHotkeyUseType::Use},
                      TActionSettingCase{R"({"useObject": 0})", "", "", 0, false, 0, EHotkeyUseType::Use},
                      TActionSettingCase{R"({"sendAutomatically": true})", "", "", 0, false, 0,
                                         EHotkeyUseType::Use}));

// The texts include ones QKeySequence cannot parse, ones with an empty key after a modifier, four
// modifiers at once, and two chords. Whatever the reader keeps must be written as a non-empty text
// that parses back to the same PortableText string. Reading the written options again must also
// give equal options.
TEST(HotkeyOptionsJson, KeySequencesThatCannotBeWrittenBackAreSkipped)
{
    for (const char* text : {"F36", "F4294967297", "Ctrl+", "", "+", "Shift+Ctrl+Meta+Alt+Q", "F1, Ctrl+X"})
    {
        const QJsonObject binding{{"keysequence", text}, {"actionsetting", QJsonObject{{"action", "Copy"}}}};
        const THotkeyOptions options = readHotkeyOptionsJson(
            QJsonObject{{"hotkeySets", QJsonObject{{"A", QJsonObject{{"chatOff", QJsonArray{binding}}}}}}});
        const QJsonArray written = writeHotkeySetJson(options.hotkeySet("A")).value("chatOff").toArray();
        for (const QJsonValue& element : written)
        {
            const QString keySequence = element.toObject().value("keysequence").toString();
            EXPECT_FALSE(keySequence.isEmpty()) << text;
            EXPECT_EQ(QKeySequence::fromString(keySequence, QKeySequence::PortableText).toString(),
                      keySequence);
        }
        EXPECT_EQ(readHotkeyOptionsJson(writeHotkeyOptionsJson(options)), options) << text;
    }
}

TEST(HotkeyOptionsJson, EmptySettingIsNotBoundAndLeavesTheEarlierBinding)
{
    // The second Ctrl+B entry and the F3 entry carry no usable content, so they are dropped before
    // binding. They neither add keys nor replace the first Ctrl+B, which differs from the
    // later-wins rule for non-empty settings.
    const THotkeyOptions options = readHotkeyOptionsJson(parseObject(R"({"hotkeySets": {"A": {"chatOff": [
        {"keysequence": "Ctrl+B", "actionsetting": {"action": "ToggleBattlelist"}},
        {"keysequence": "Ctrl+B", "actionsetting": {"unknown": "Logout"}},
        {"keysequence": "F3", "actionsetting": {}}]}}})"));
    const THotkeyBindings& chatOff = bindingsOf(options, "A", THotkeyOptions::ChatModeOff);
    ASSERT_EQ(chatOff.size(), 1u);
    EXPECT_EQ(chatOff.at(QKeySequence("Ctrl+B")).action(), "ToggleBattlelist");
}

TEST(HotkeyOptionsJson, EmptySettingsAreNotWritten)
{
    // useObject 0 reads as an empty setting. Whether or not setHotkey stores it, the writer leaves
    // it out, so only F2 appears.
    THotkeyOptions options;
    options.setHotkey("A", THotkeyOptions::ChatModeOff, QKeySequence(Qt::Key_F1),
                      readHotkeyActionSettingJson(parseObject(R"({"useObject": 0})")));
    options.setHotkey("A", THotkeyOptions::ChatModeOff, QKeySequence(Qt::Key_F2), actionSetting("Copy"));
    const QJsonArray chatOff = writeHotkeySetJson(options.hotkeySet("A")).value("chatOff").toArray();
    ASSERT_EQ(chatOff.size(), 1);
    EXPECT_EQ(chatOff.at(0).toObject().value("keysequence").toString(), "F2");
}

TEST(HotkeyOptionsJson, ChatTextOverTheLimitFailsWithTheKeySequence)
{
    // 255 characters is the largest chat text accepted, and 256 makes the read throw.
    const QString ok(255, QLatin1Char('x'));
    const QString tooLong(256, QLatin1Char('x'));
    const auto document = [](const QString& Text)
    {
        QJsonObject setting{{"chatText", Text}};
        QJsonObject binding{{"keysequence", "Ctrl+F5"}, {"actionsetting", setting}};
        return QJsonObject{{"hotkeySets", QJsonObject{{"A", QJsonObject{{"chatOff", QJsonArray{binding}}}}}}};
    };
    EXPECT_NO_THROW(readHotkeyOptionsJson(document(ok)));
    try
    {
        readHotkeyOptionsJson(document(tooLong));
        FAIL() << "expected an exception";
    }
    catch (const std::runtime_error& error)
    {
        // The message starts with the key sequence text of the failing binding, so the user can
        // find it.
        EXPECT_STREQ(error.what(), "Ctrl+F5: Hotkey chat text is too long.");
    }
}

TEST(HotkeyOptionsJson, CurrentSetFallsBackToTheFirstNameByCodeUnit)
{
    // Set names sort by UTF-16 code unit, so upper-case "Beta" and "Zulu" come before "alpha". A
    // current name that names no set falls back to the first sorted name. Absent flags read as
    // autoSwitch false and showStaticHotkeysFirst true.
    const THotkeyOptions options = readHotkeyOptionsJson(parseObject(
        R"({"currentHotkeySetName": "missing", "hotkeySets": {"alpha": {}, "Zulu": {}, "Beta": {}}})"));
    EXPECT_EQ(options.hotkeySetNames(), QStringList({"Beta", "Zulu", "alpha"}));
    EXPECT_EQ(options.currentHotkeySetName(), "Beta");
    EXPECT_FALSE(options.autoSwitchHotkeyPreset());
    EXPECT_TRUE(options.showStaticHotkeysFirst());

    // With no sets at all there is nothing to fall back to, so the current name is empty.
    EXPECT_EQ(readHotkeyOptionsJson(QJsonObject()).currentHotkeySetName(), "");
}

// For two valid settings on one key, the later array entry replaces the earlier one, leaving a
// single binding.
TEST(HotkeyOptionsJson, LaterBindingOfTheSameKeyWins)
{
    const THotkeyOptions options = readHotkeyOptionsJson(parseObject(R"({"hotkeySets": {"A": {"chatOff": [
        {"keysequence": "Ctrl+B", "actionsetting": {"action": "ToggleBattlelist"}},
        {"keysequence": "Ctrl+B", "actionsetting": {"action": "Logout"}}]}}})"));
    const THotkeyBindings& chatOff = bindingsOf(options, "A", THotkeyOptions::ChatModeOff);
    ASSERT_EQ(chatOff.size(), 1u);
    EXPECT_EQ(chatOff.begin()->second.action(), "Logout");
}

TEST(HotkeyOptionsJson, WriteAndReadGiveTheSameRecord)
{
    // Covers fields a simple binding would not: liquid type, SelectUseTarget, quotes and a newline
    // in chat text, sendAutomatically, the keypad Enter, and Shift+Backtab. It also covers both
    // flags set to their non-default value.
    THotkeyOptions options;
    options.setAutoSwitchHotkeyPreset(false);
    options.setShowStaticHotkeysFirst(false);
    THotkeyActionSetting use;
    use.setUseObject(3031);
    use.setUseType(EHotkeyUseType::SelectUseTarget);
    use.setLiquidType(2);
    THotkeyActionSetting text;
    text.setChatText("x \"quoted\"\nline");
    text.setSendAutomatically(true);
    options.setHotkey("Set", THotkeyOptions::ChatModeOn, QKeySequence("Shift+F4"), use);
    options.setHotkey("Set", THotkeyOptions::ChatModeOff, QKeySequence("Num+Enter"), text);
    options.setHotkey("Set", THotkeyOptions::ChatModeOff, QKeySequence("Shift+Backtab"),
                      actionSetting("Copy"));
    options.setCurrentHotkeySetName("Set");
    EXPECT_EQ(readHotkeyOptionsJson(writeHotkeyOptionsJson(options)), options);
}

// Indices count in sorted name order, so "A" is 0 and "b" is 1. Before any current set is chosen
// the index is -1. Out-of-range indices 2 and -1 are ignored and leave "b" current. Removing an
// unknown name does nothing, and asking for a missing set yields emptyHotkeySet.
TEST(HotkeyOptions, IndexOperationsFollowTheSortedNames)
{
    THotkeyOptions options;
    options.replaceHotkeySet("b", THotkeyOptions::emptyHotkeySet());
    options.replaceHotkeySet("A", THotkeyOptions::emptyHotkeySet());
    EXPECT_EQ(options.currentHotkeySetIndex(), -1);
    options.setCurrentHotkeySetIndex(1);
    EXPECT_EQ(options.currentHotkeySetName(), "b");
    options.setCurrentHotkeySetIndex(2);
    EXPECT_EQ(options.currentHotkeySetName(), "b");
    options.setCurrentHotkeySetIndex(-1);
    EXPECT_EQ(options.currentHotkeySetIndex(), 1);
    options.removeHotkeySet("b");
    options.removeHotkeySet("nothing");
    EXPECT_EQ(options.hotkeySetNames(), QStringList({"A"}));
    EXPECT_EQ(options.hotkeySet("missing"), THotkeyOptions::emptyHotkeySet());
}

// Setting chat text clears the used object and its liquid type, while the action survives. The
// setting therefore stays non-empty.
TEST(HotkeyActionSetting, ChatTextClearsTheObjectButKeepsTheAction)
{
    THotkeyActionSetting setting;
    setting.setAction("Copy");
    setting.setUseObject(12);
    setting.setLiquidType(4);
    setting.setChatText("hi");
    EXPECT_EQ(setting.useObject(), 0);
    EXPECT_FALSE(setting.hasLiquidType());
    EXPECT_EQ(setting.action(), "Copy");
    EXPECT_FALSE(setting.isEmpty());
}

TEST(DefaultHotkeyOptions, GlobalShortcutsHoldTheirBindings)
{
    // The counts pin the whole default table: 48 chat-off and 39 chat-on bindings. Num+Enter has a
    // different action in each mode, Ctrl+A is bound only with chat on, and W and Space are left
    // free with chat on, where they are typed as text.
    const THotkeySet global = quelm::input::defaultHotkeyOptions("GlobalShortcuts");
    const THotkeyBindings& chatOff = global.at(THotkeyOptions::ChatModeOff);
    const THotkeyBindings& chatOn = global.at(THotkeyOptions::ChatModeOn);
    EXPECT_EQ(chatOff.size(), 48u);
    EXPECT_EQ(chatOn.size(), 39u);
    EXPECT_EQ(chatOff.at(QKeySequence("Ctrl+B")).action(), "ToggleBattlelist");
    EXPECT_EQ(chatOff.at(QKeySequence("Num+Enter")).action(), "ChatModeTemporaryOn");
    EXPECT_EQ(chatOn.at(QKeySequence("Num+Enter")).action(), "PressEnterInChat");
    EXPECT_EQ(chatOn.at(QKeySequence("Ctrl+A")).action(), "SelectAll");
    EXPECT_EQ(chatOff.count(QKeySequence("Ctrl+A")), 0u);
    EXPECT_EQ(chatOn.count(QKeySequence("W")), 0u);
    EXPECT_EQ(chatOn.count(QKeySequence("Space")), 0u);
}

TEST(DefaultHotkeyOptions, ProfessionSetsAreCompletedWithTheGlobalShortcuts)
{
    // A profession set gets its own bindings in both chat modes, plus global shortcuts such as
    // Ctrl+L. Knight has no F4, and an unknown name yields the empty set instead of throwing.
    const THotkeySet druid = quelm::input::defaultHotkeyOptions("Druid");
    for (const bool mode : {THotkeyOptions::ChatModeOff, THotkeyOptions::ChatModeOn})
    {
        const THotkeyBindings& bindings = druid.at(mode);
        EXPECT_EQ(bindings.at(QKeySequence("F1")).useObject(), 7876);
        EXPECT_EQ(bindings.at(QKeySequence("F1")).useType(), EHotkeyUseType::UseOnYourself);
        EXPECT_EQ(bindings.at(QKeySequence("F5")).chatText(), "tarun novil brisk ven");
        EXPECT_TRUE(bindings.at(QKeySequence("F5")).sendAutomatically());
        EXPECT_EQ(bindings.at(QKeySequence("Ctrl+L")).action(), "Logout");
    }
    EXPECT_EQ(quelm::input::defaultHotkeyOptions("Knight").at(false).count(QKeySequence("F4")), 0u);
    EXPECT_EQ(quelm::input::defaultHotkeyOptions("Unknown"), THotkeyOptions::emptyHotkeySet());
}

} // namespace
} // namespace quelm::config
