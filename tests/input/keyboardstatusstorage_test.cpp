/*
 * Tests TKeyboardStatusStorage, which tracks which keys of a configured set are held and emits
 * changed when that state moves. Each case starts a fresh storage, sets the tracked keys and feeds
 * a list of press and release events. It then checks the changed count, isKeyPressed for every
 * expected key, and the key getFirstPressedKey returns. Keys are TKeyboardKey values, so the same
 * Qt key on the keypad and on the main block are told apart by the keypad flag.
 */
#include "input/keyboardstatusstorage.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace quelm::input;

namespace
{

// One input event; a release built by release() always carries no modifiers.
struct TKeyEvent
{
    bool press;
    int key;
    bool keypad;
    Qt::KeyboardModifiers modifiers;
};

TKeyEvent press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, bool Keypad = false)
{
    return {true, Key, Keypad, Modifiers};
}

TKeyEvent release(int Key, bool Keypad = false)
{
    return {false, Key, Keypad, Qt::NoModifier};
}

struct TStorageCase
{
    const char* name;
    std::vector<TKeyEvent> events;
    std::vector<TKeyboardKey> held;
    int changes;
};

// Up is tracked on both the main block and the keypad, but Right only on the main block, which the
// keypad-release case relies on. Alt and Meta are not tracked, yet they still appear as held
// modifiers.
const std::vector<TKeyboardKey> TrackedKeys = {{Qt::Key_Up, false},
                                               {Qt::Key_Right, false},
                                               {Qt::Key_Up, true},
                                               {Qt::Key_Control, false},
                                               {Qt::Key_Shift, false}};

// Only one non-modifier key is held at a time: a new tracked press replaces the old one, and
// releasing a held tracked key clears everything, as in the third case with its three changes.
// Repeats of the held key emit nothing, and the modifiers present at the press are held as keys of
// their own, in a fixed order.
TEST(KeyboardStatusStorageTest, HoldsTheLastTrackedKeyAndTheModifiersHeldWithIt)
{
    const TStorageCase Cases[] = {
        {"one key", {press(Qt::Key_Up)}, {{Qt::Key_Up, false}}, 1},
        {"a second key replaces the first",
         {press(Qt::Key_Up), press(Qt::Key_Right)},
         {{Qt::Key_Right, false}},
         2},
        {"releasing the first key releases all",
         {press(Qt::Key_Up), press(Qt::Key_Right), release(Qt::Key_Up)},
         {},
         3},
        {"auto-repeat changes nothing",
         {press(Qt::Key_Up), press(Qt::Key_Up), press(Qt::Key_Up)},
         {{Qt::Key_Up, false}},
         1},
        {"key with Control",
         {press(Qt::Key_Up, Qt::ControlModifier)},
         {{Qt::Key_Up, false}, {Qt::Key_Control, false}},
         1},
        {"modifiers in fixed order",
         {press(Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)},
         {{Qt::Key_Up, false},
          {Qt::Key_Control, false},
          {Qt::Key_Alt, false},
          {Qt::Key_Shift, false},
          {Qt::Key_Meta, false}},
         1},
        {"a tracked modifier alone drops the movement key",
         {press(Qt::Key_Up), press(Qt::Key_Control, Qt::ControlModifier)},
         {{Qt::Key_Control, false}},
         2},
        {"untracked keys are ignored", {press(Qt::Key_A), press(Qt::Key_Left), release(Qt::Key_A)}, {}, 0},
        {"keypad arrow is its own key",
         {press(Qt::Key_Up, Qt::KeypadModifier, true)},
         {{Qt::Key_Up, true}},
         1},
        {"releasing an untracked keypad arrow keeps the main-block arrow",
         {press(Qt::Key_Right), release(Qt::Key_Right, true)},
         {{Qt::Key_Right, false}},
         1},
        {"releasing with nothing held emits nothing", {release(Qt::Key_Up)}, {}, 0},
    };
    for (const TStorageCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        TKeyboardStatusStorage Storage;
        Storage.setTrackedKeys(TrackedKeys);
        QSignalSpy Changes(&Storage, &TKeyboardStatusStorage::changed);
        for (const TKeyEvent& Event : Case.events)
        {
            if (Event.press)
            {
                Storage.onKeyPressed(Event.key, Event.keypad, Event.modifiers);
            }
            else
            {
                Storage.onKeyReleased(Event.key, Event.keypad, Event.modifiers);
            }
        }
        EXPECT_EQ(Changes.count(), Case.changes);
        for (const TKeyboardKey& Key : Case.held)
        {
            EXPECT_TRUE(Storage.isKeyPressed(Key)) << Key.key;
        }
        // getFirstPressedKey is given the tracked list and must return a value exactly when some
        // key is held.
        const auto Last = Storage.getFirstPressedKey(TrackedKeys);
        EXPECT_EQ(Last.has_value(), !Case.held.empty());
        if (Last && !Case.held.empty())
        {
            // The search starts at the most recently added key that is tracked.
            const TKeyboardKey Expected = [&]
            {
                // Walking the held keys backwards skips the untracked Alt and Meta; in the
                // modifiers case the order Up, Control, Alt, Shift, Meta reversed picks Shift.
                for (auto Held = Case.held.rbegin(); Held != Case.held.rend(); ++Held)
                {
                    if (std::find(TrackedKeys.begin(), TrackedKeys.end(), *Held) != TrackedKeys.end())
                    {
                        return *Held;
                    }
                }
                return TKeyboardKey{};
            }();
            EXPECT_EQ(*Last, Expected);
        }
    }
}

// Only a change to an inactive state releases the held keys, and it emits changed once. An Active
// notice emits nothing, and neither does Hidden once everything has been released.
TEST(KeyboardStatusStorageTest, LosingActivationReleasesHeldKeysOnce)
{
    TKeyboardStatusStorage Storage;
    Storage.setTrackedKeys(TrackedKeys);
    Storage.onKeyPressed(Qt::Key_Up, false, Qt::ControlModifier);
    QSignalSpy Changes(&Storage, &TKeyboardStatusStorage::changed);
    Storage.onApplicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(Changes.count(), 0);
    Storage.onApplicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(Changes.count(), 1);
    EXPECT_FALSE(Storage.isKeyPressed({Qt::Key_Up, false}));
    Storage.onApplicationStateChanged(Qt::ApplicationHidden);
    EXPECT_EQ(Changes.count(), 1);
}

// setTrackedKeys only changes which later events are processed; a key that was already held stays
// held.
TEST(KeyboardStatusStorageTest, NewTrackedKeysLeaveHeldKeysAlone)
{
    TKeyboardStatusStorage Storage;
    Storage.setTrackedKeys(TrackedKeys);
    Storage.onKeyPressed(Qt::Key_Up, false, Qt::NoModifier);
    Storage.setTrackedKeys({{Qt::Key_W, false}});
    EXPECT_TRUE(Storage.isKeyPressed({Qt::Key_Up, false}));
    // Up is no longer tracked, so its release is ignored.
    Storage.onKeyReleased(Qt::Key_Up, false, Qt::NoModifier);
    EXPECT_TRUE(Storage.isKeyPressed({Qt::Key_Up, false}));
}

} // namespace
