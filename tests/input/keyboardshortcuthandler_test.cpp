/*
 * Tests how TKeyboardShortcutHandler turns key sequences into published game actions and how it
 * manages hotkey sets. The fixture builds client options on a temporary directory, a fake chat
 * mode and a fake clock, and records every action the handler emits through publishGameAction into
 * Published. Tests drive the handler in two ways: through onShortcutPressed, whose second argument
 * marks an auto-repeat, or through handleGameAction and the switch methods. They then compare the
 * recorded action types and the current set name held in the options. The last test checks the
 * static action table and the text helpers without the fixture.
 */
#include "input/keyboardshortcuthandler.h"

#include "config/clientoptions.h"
#include "config/hotkeyactionsetting.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionsetcurrentchatchannelinputtext.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontrytoswitchhotkeyset.h"
#include "gamemodel/gameactiontype.h"
#include "input/fakechatmode.h"
#include "input/hotkeyactions.h"
#include "input/ichatmodesource.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "support/fakeclockservice.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace quelm::input;

namespace
{

using quelm::test::TChatMode;

class KeyboardShortcutHandlerTest : public ::testing::Test
{
protected:
    KeyboardShortcutHandlerTest()
    {
        // Connected in the constructor, before any test body runs, so the very first press is
        // already recorded.
        QObject::connect(Handler.get(), &TKeyboardShortcutHandler::publishGameAction,
                         [this](std::shared_ptr<IGameAction> pAction) { Published.push_back(pAction); });
    }

    // Reduces Published to its type numbers in publishing order, so a whole sequence can be
    // compared with one EXPECT_EQ.
    std::vector<std::int32_t> publishedTypes() const
    {
        std::vector<std::int32_t> Types;
        for (const auto& pAction : Published)
        {
            Types.push_back(pAction->getType());
        }
        return Types;
    }

    // Base must stay declared before Options, because members are built in declaration order and
    // Options reads Base.path().
    QTemporaryDir Base;
    std::shared_ptr<quelm::config::TClientOptions> Options = std::make_shared<quelm::config::TClientOptions>(
        nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                     QDir(Base.path()), std::make_shared<shared::TFileSystemHelper>()));
    std::shared_ptr<TChatMode> ChatMode = std::make_shared<TChatMode>();
    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    // Declared after Options, ChatMode and Clock, so all three exist when the handler is
    // constructed from them.
    std::shared_ptr<TKeyboardShortcutHandler> Handler =
        std::make_shared<TKeyboardShortcutHandler>(Options, ChatMode, Clock);
    std::vector<std::shared_ptr<IGameAction>> Published;
};

// With no stored hotkey settings the options supply four sets in sorted order, with Knight
// current; the later tests start from this state.
TEST_F(KeyboardShortcutHandlerTest, EmptyOptionsGetTheDefaultProfessionSets)
{
    EXPECT_EQ(Options->hotkeyOptions().hotkeySetNames(),
              (QStringList{"Druid", "Knight", "Paladin", "Sorcerer"}));
    EXPECT_EQ(Options->hotkeyOptions().currentHotkeySetName(), "Knight");
}

// One auto-repeat scenario: the sequence is pressed once at time 0 and then auto-repeated at each
// listed offset, and published counts the expected actions including the first press.
struct TRepeatCase
{
    const char* name;
    const char* sequence;
    std::int32_t type;
    // Auto-repeated presses after the first press at 0, in milliseconds.
    std::vector<qint64> repeats;
    int published;
};

// A held key publishes again only at the pace of its action, so only some of the listed repeats
// count, and a quit action publishes on the first press alone.
TEST_F(KeyboardShortcutHandlerTest, HeldHotkeysRepeatAtTheirActionsPace)
{
    const TRepeatCase Cases[] = {
        // 7876 used on yourself: at most every 500 ms.
        {"F1", "F1", GameActionUseOnYourself, {0, 100, 499, 500, 999, 1000}, 1 + 3},
        {"minimap scroll", "Alt+Left", 81, {1, 2, 3, 3}, 1 + 3},
        {"logout never repeats", "Ctrl+L", GameActionQuitGame, {100, 200, 5000}, 1},
        {"chat text every second", "F3", GameActionSetCurrentChatChannelInputText, {10, 1009, 1010}, 1 + 2},
    };
    for (const TRepeatCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        Published.clear();
        const qint64 Start = Clock->getElapsedMilliseconds();
        const QKeySequence Sequence(Case.sequence);
        Handler->onShortcutPressed(Sequence, false);
        for (const qint64 At : Case.repeats)
        {
            // Advancing by the difference lands the clock exactly on Start + At; an offset equal
            // to the previous one advances by zero.
            Clock->advanceMilliseconds(Start + At - Clock->getElapsedMilliseconds());
            Handler->onShortcutPressed(Sequence, true);
        }
        ASSERT_EQ(int(Published.size()), Case.published);
        for (const auto& pAction : Published)
        {
            EXPECT_EQ(pAction->getType(), Case.type);
        }
        // The 10000 ms gap separates the cases, so the last send of one case cannot hold back the
        // first repeat of the next.
        Clock->advanceMilliseconds(10000);
    }
    // Published still holds the actions of the last case, so this checks that the chat-text hotkey
    // publishes the concrete TGameActionSetCurrentChatChannelInputText type and not just an action
    // carrying that type number.
    const auto pChatText =
        std::dynamic_pointer_cast<TGameActionSetCurrentChatChannelInputText>(Published.back());
    ASSERT_TRUE(pChatText);
}

// Outside chat mode only one of the three presses publishes anything. After ChatMode->set(true),
// the same Ctrl+A and Space yield only select-all text, so the bindings in use follow the
// chat-mode source at the moment of the press.
TEST_F(KeyboardShortcutHandlerTest, ChatModeChoosesTheBindings)
{
    Handler->onShortcutPressed(QKeySequence("Ctrl+A"), false);
    Handler->onShortcutPressed(QKeySequence("W"), false);
    Handler->onShortcutPressed(QKeySequence("Space"), false);
    EXPECT_EQ(publishedTypes(), std::vector<std::int32_t>{GameActionAttackNextTarget});

    ChatMode->set(true);
    Published.clear();
    Handler->onShortcutPressed(QKeySequence("Ctrl+A"), false);
    Handler->onShortcutPressed(QKeySequence("Space"), false);
    EXPECT_EQ(publishedTypes(), std::vector<std::int32_t>{GameActionSelectAllText});
}

// Each cycling action moves the current set in sorted name order, wrapping at both ends. It
// publishes a status-line action and then an action of type 132, which is cast here to
// TGameActionAddTextMessage to read its colour.
TEST_F(KeyboardShortcutHandlerTest, PresetsCycleInSortedOrderAndAnnounceTheSwitch)
{
    struct TStep
    {
        std::int32_t action;
        const char* current;
    };
    // Knight -> Paladin -> Sorcerer -> Druid (wrapped) and back.
    const TStep Steps[] = {
        {GameActionNextHotkeyPreset, "Paladin"}, {GameActionNextHotkeyPreset, "Sorcerer"},
        {GameActionNextHotkeyPreset, "Druid"},   {GameActionPreviousHotkeyPreset, "Sorcerer"},
        {GameActionNextHotkeyPreset, "Druid"},   {GameActionPreviousHotkeyPreset, "Sorcerer"}};
    for (const TStep& Step : Steps)
    {
        Published.clear();
        Handler->handleGameAction(std::make_shared<TGameActionSimple>(Step.action));
        EXPECT_EQ(Options->hotkeyOptions().currentHotkeySetName(), Step.current);
        ASSERT_EQ(publishedTypes(), (std::vector<std::int32_t>{GameActionSetStatusLine, 132}));
        EXPECT_EQ(std::static_pointer_cast<TGameActionAddTextMessage>(Published[1])->getColor(),
                  QColor(240, 240, 240));
    }
    // From the first name backwards wraps to the last.
    Handler->switchToHotkeySet("Druid", false);
    Handler->switchToPreviousHotkeySet();
    EXPECT_EQ(Options->hotkeyOptions().currentHotkeySetName(), "Sorcerer");
}

// Switching through TGameActionTryToSwitchHotkeySet publishes only when automatic switching is on
// and the target is a known name other than the current one; showStatus adds the leading
// status-line action. Each case edits a copy of the hotkey options and writes it back, so every
// case starts from Knight.
TEST_F(KeyboardShortcutHandlerTest, SwitchingToASetNeedsAutomaticSwitchingAnotherKnownName)
{
    struct TCase
    {
        const char* name;
        bool autoSwitch;
        const char* target;
        bool showStatus;
        std::vector<std::int32_t> published;
    };
    const TCase Cases[] = {
        {"with status", true, "Druid", true, {GameActionSetStatusLine, 132}},
        {"without status", true, "Paladin", false, {132}},
        {"current set", true, "Knight", true, {}},
        {"unknown set", true, "Nobody", true, {}},
        {"switching off", false, "Druid", true, {}},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        quelm::config::THotkeyOptions Hotkeys = Options->hotkeyOptions();
        Hotkeys.setCurrentHotkeySetName("Knight");
        Hotkeys.setAutoSwitchHotkeyPreset(Case.autoSwitch);
        Options->setHotkeyOptions(Hotkeys);
        Published.clear();
        Handler->handleGameAction(
            std::make_shared<TGameActionTryToSwitchHotkeySet>(Case.target, Case.showStatus));
        EXPECT_EQ(publishedTypes(), Case.published);
    }
}

// With default-constructed hotkey options there are no sets, so neither cycle direction may
// publish anything or create a set.
TEST_F(KeyboardShortcutHandlerTest, CyclingWithoutAnySetDoesNothing)
{
    Options->setHotkeyOptions(quelm::config::THotkeyOptions());
    Handler->switchToNextHotkeySet();
    Handler->switchToPreviousHotkeySet();
    EXPECT_TRUE(Published.empty());
    EXPECT_TRUE(Options->hotkeyOptions().hotkeySets().empty());
}

// Fixed hotkeys publish the very shared_ptr stored in the static table under Logout, so every
// press hands out the same object and two presses compare equal as pointers.
TEST_F(KeyboardShortcutHandlerTest, ATableActionIsTheSameObjectEveryTimeItsHotkeyFires)
{
    Handler->onShortcutPressed(QKeySequence("Ctrl+L"), false);
    Handler->onShortcutPressed(QKeySequence("Ctrl+L"), false);
    ASSERT_EQ(publishedTypes(), (std::vector<std::int32_t>{GameActionQuitGame, GameActionQuitGame}));
    EXPECT_EQ(Published[0], staticHotkeyActionTable().at("Logout"));
    EXPECT_EQ(Published[1], Published[0]);
}

// The table has 67 entries, and GoNorth maps to a null action, so an entry may carry no action
// object. isMovementHotkeyAction is true for the step and stop names tried here and false for
// Logout.
TEST(HotkeyActionsTest, TableTextsAndMovementNames)
{
    EXPECT_EQ(staticHotkeyActionTable().size(), 67u);
    EXPECT_EQ(staticHotkeyActionTable().at("GoNorth"), nullptr);
    EXPECT_EQ(normalizeHotkeyText("Shift+Backtab"), "Shift+Tab");
    EXPECT_EQ(normalizeHotkeyText("backtab"), "backtab");
    quelm::config::THotkeyActionSetting Setting;
    for (const char* Name : {"GoSouthEast", "StopPlayer"})
    {
        Setting.setAction(Name);
        EXPECT_TRUE(isMovementHotkeyAction(Setting)) << Name;
    }
    Setting.setAction("Logout");
    EXPECT_FALSE(isMovementHotkeyAction(Setting));
}

} // namespace
