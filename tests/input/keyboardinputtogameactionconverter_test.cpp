/*
 * Drives the keyboard status storage with presses and releases and checks the movement intents the
 * converter reports through its interpreter. Options, storage and chat mode are set up first, then
 * makeConverter builds the interpreter and converter on top of them. type() feeds one key at a
 * time and records only the intents reported as changed, so held keys that keep the same intent
 * add nothing. Each table case releases all keys and rebuilds the converter, so no state carries
 * over between cases.
 */
#include "input/keyboardinputtogameactionconverter.h"

#include "config/clientoptions.h"
#include "gamemodel/movementintentdirection.h"
#include "gamemodel/movementintentrotate.h"
#include "gamemodel/movementintenttargetcoordinate.h"
#include "input/fakechatmode.h"
#include "input/ichatmodesource.h"
#include "input/keyboardstatusstorage.h"
#include "input/playermovementinputinterpreter.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace quelm::input;

namespace
{

using quelm::test::TChatMode;

// One key event: a press or release of a Qt key code together with the modifiers active at that
// moment.
struct TKey
{
    bool press;
    int key;
    Qt::KeyboardModifiers modifiers;
};

TKey down(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    return {true, Key, Modifiers};
}

TKey up(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    return {false, Key, Modifiers};
}

// "step N", "turn N", "stop" for each reported change.
QString describe(const std::shared_ptr<TPlayerMovementIntent>& pIntent)
{
    // Intent types other than these three are all shown as target, so an unexpected intent still
    // fails the comparison with a readable entry.
    switch (pIntent->getType())
    {
    case PlayerMovementIntentDirection:
        return QString("step %1").arg(static_cast<const TMovementIntentDirection&>(*pIntent).getDirection());
    case PlayerMovementIntentRotate:
        return QString("turn %1").arg(static_cast<const TMovementIntentRotate&>(*pIntent).getDirection());
    case PlayerMovementIntentStop:
        return "stop";
    default:
        return "target";
    }
}

class MovementKeysTest : public ::testing::Test
{
protected:
    // Call after the options for a case are set; the new converter starts at stop, so its first
    // reported change is relative to stop.
    void makeConverter()
    {
        Interpreter = std::make_shared<TPlayerMovementInputInterpreter>(Storage, Options, ChatMode);
        Converter = std::make_shared<TKeyboardInputToGameActionConverter>(Interpreter);
    }

    // Feeds the keys as the key-event filter would and collects the changed intents.
    QStringList type(const std::vector<TKey>& Keys)
    {
        QStringList Changes;
        for (const TKey& Key : Keys)
        {
            // The keypad flag is taken from the modifiers, which is how keypad Home, PageUp, End
            // and PageDown differ from the main-block keys that do nothing.
            const bool Keypad = Key.modifiers.testFlag(Qt::KeypadModifier);
            if (Key.press)
            {
                Storage->onKeyPressed(Key.key, Keypad, Key.modifiers);
            }
            else
            {
                Storage->onKeyReleased(Key.key, Keypad, Key.modifiers);
            }
            // Non-null only when the intent differs from the last one the converter reported.
            if (const auto pIntent = Converter->getMovementIntentIfChanged())
            {
                Changes.push_back(describe(pIntent));
            }
        }
        return Changes;
    }

    void bind(const QString& Sequence, const QString& Action, bool ChatOn = false)
    {
        // Works on a copy of the current hotkeys, so bindings from earlier calls stay. The copy is
        // written back with Knight made current.
        quelm::config::THotkeyOptions Hotkeys = Options->hotkeyOptions();
        quelm::config::THotkeyActionSetting Setting;
        Setting.setAction(Action);
        Hotkeys.setHotkey("Knight", ChatOn, QKeySequence(Sequence), Setting);
        Hotkeys.setCurrentHotkeySetName("Knight");
        Options->setHotkeyOptions(Hotkeys);
    }

    QTemporaryDir Base;
    std::shared_ptr<quelm::config::TClientOptions> Options = std::make_shared<quelm::config::TClientOptions>(
        nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                     QDir(Base.path()), std::make_shared<shared::TFileSystemHelper>()));
    std::shared_ptr<TKeyboardStatusStorage> Storage = std::make_shared<TKeyboardStatusStorage>();
    std::shared_ptr<TChatMode> ChatMode = std::make_shared<TChatMode>();
    std::shared_ptr<TPlayerMovementInputInterpreter> Interpreter;
    std::shared_ptr<TKeyboardInputToGameActionConverter> Converter;
};

struct TKeysCase
{
    const char* name;
    bool rotateWithCtrl;
    bool rotateWithShift;
    std::vector<TKey> keys;
    QStringList changes;
};

TEST_F(MovementKeysTest, HeldKeysBecomeStepsTurnsAndStops)
{
    const Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;
    // A case expecting no changes means the intent stays at the initial stop, so nothing is
    // reported even when the interpreter settles on stop again.
    const TKeysCase Cases[] = {
        {"up, its auto-repeat, release",
         true,
         false,
         {down(Qt::Key_Up), down(Qt::Key_Up), up(Qt::Key_Up)},
         {"step 0", "stop"}},
        {"each arrow",
         true,
         false,
         {down(Qt::Key_Down), up(Qt::Key_Down), down(Qt::Key_Left), up(Qt::Key_Left), down(Qt::Key_Right)},
         {"step 4", "stop", "step 6", "stop", "step 2"}},
        {"up then right: the last key wins",
         true,
         false,
         {down(Qt::Key_Up), down(Qt::Key_Right)},
         {"step 0", "step 2"}},
        {"control and up turns north",
         true,
         false,
         {down(Qt::Key_Control, Qt::ControlModifier), down(Qt::Key_Up, Qt::ControlModifier)},
         {"turn 0"}},
        {"control and left turns west",
         true,
         false,
         {down(Qt::Key_Control, Qt::ControlModifier), down(Qt::Key_Left, Qt::ControlModifier)},
         {"turn 3"}},
        {"control without turning by control stops",
         false,
         false,
         {down(Qt::Key_Up, Qt::ControlModifier)},
         {}},
        {"control and shift, shift not turning",
         true,
         false,
         {down(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier)},
         {}},
        {"shift turning", false, true, {down(Qt::Key_Down, Qt::ShiftModifier)}, {"turn 2"}},
        {"keypad arrow walks", true, false, {down(Qt::Key_Up, Keypad)}, {"step 0"}},
        {"keypad 7 9 1 3 walk diagonally",
         true,
         false,
         {down(Qt::Key_Home, Keypad), down(Qt::Key_PageUp, Keypad), down(Qt::Key_End, Keypad),
          down(Qt::Key_PageDown, Keypad)},
         {"step 7", "step 1", "step 5", "step 3"}},
        {"main-block Home PageUp End PageDown do nothing",
         true,
         false,
         {down(Qt::Key_Home), down(Qt::Key_PageUp), down(Qt::Key_End), down(Qt::Key_PageDown)},
         {}},
        {"unbound letter does nothing", true, false, {down(Qt::Key_W)}, {}},
    };
    for (const TKeysCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        Options->generalOptions()->setRotateWithCtrl(Case.rotateWithCtrl);
        Options->generalOptions()->setRotateWithShift(Case.rotateWithShift);
        // Releases keys from the previous case before the converter is rebuilt over the same
        // storage.
        Storage->releaseAllKeys();
        makeConverter();
        EXPECT_EQ(type(Case.keys), Case.changes);
    }
}

TEST_F(MovementKeysTest, SingleKeyMovementHotkeysOfTheCurrentChatModeWalk)
{
    bind("W", "GoNorth");
    bind("Q", "GoNorthWest");
    // A two-step sequence, so pressing X alone walks nowhere; J is bound only for chat-on mode, so
    // it does nothing yet.
    bind("Ctrl+K, X", "GoSouth");
    bind("J", "GoEast", true);
    makeConverter();
    EXPECT_EQ(type({down(Qt::Key_W), up(Qt::Key_W), down(Qt::Key_Q), up(Qt::Key_Q), down(Qt::Key_X),
                    down(Qt::Key_J)}),
              (QStringList{"step 0", "stop", "step 7", "stop"}));

    // With the chat mode on the "chatOn" bindings count: J walks, W is typed.
    ChatMode->set(true);
    Storage->releaseAllKeys();
    // Queried with the result ignored, so the stop from releasing all keys is not reported as a
    // change in the next sequence.
    Converter->getMovementIntent();
    EXPECT_EQ(type({down(Qt::Key_W), down(Qt::Key_J)}), QStringList{"step 2"});
}

TEST_F(MovementKeysTest, ConverterStartsWithStopAndReportsOnlyChanges)
{
    makeConverter();
    // A new converter starts at stop and has no change to report yet.
    EXPECT_EQ(Converter->currentMovementIntent()->getType(), PlayerMovementIntentStop);
    EXPECT_EQ(Converter->getMovementIntentIfChanged(), nullptr);
}

TEST(MovementIntentTest, TargetsDifferingOnlyInOriginAreNotEqual)
{
    const quelm::worldmap::TWorldMapCoordinate Field(100, 200, 7);
    // Same field, different origin flag: equality must include the origin, not only the
    // coordinate.
    const TMovementIntentTargetCoordinate FromMap(Field, true);
    const TMovementIntentTargetCoordinate FromMinimap(Field, false);
    EXPECT_TRUE(FromMap.notEquals(FromMinimap));
    EXPECT_TRUE(FromMap.equals(TMovementIntentTargetCoordinate(Field, true)));
}

} // namespace
