/*
 * Keeps the held-key list for the tracked keys. Each tracked press rebuilds the list from the
 * pressed key and the modifier flags of its event, and changed is emitted only when the list
 * differs. Any tracked release, or the application leaving the active state, clears the list.
 * Lookups scan the list and the tracked keys linearly.
 */
#include "input/keyboardstatusstorage.h"

#include <algorithm>

namespace quelm::input
{

TKeyboardStatusStorage::TKeyboardStatusStorage() = default;

TKeyboardStatusStorage::~TKeyboardStatusStorage() = default;

bool TKeyboardStatusStorage::isKeyPressed(const TKeyboardKey& Key) const
{
    return std::find(m_HeldKeys.begin(), m_HeldKeys.end(), Key) != m_HeldKeys.end();
}

void TKeyboardStatusStorage::onKeyPressed(int Key, bool Keypad, Qt::KeyboardModifiers Modifiers)
{
    const TKeyboardKey Pressed{Key, Keypad};
    // Untracked keys neither change the list nor emit.
    if (!isTracked(Pressed))
    {
        return;
    }
    // The old list is kept for comparison, so a held key that auto-repeats emits nothing.
    const std::list<TKeyboardKey> Previous = std::move(m_HeldKeys);
    m_HeldKeys.clear();
    const bool IsModifier = Key == Qt::Key_Control || Key == Qt::Key_Alt || Key == Qt::Key_AltGr ||
                            Key == Qt::Key_Shift || Key == Qt::Key_Meta;
    // A modifier key is never stored as the main key; it appears only through its flag.
    if (!IsModifier)
    {
        m_HeldKeys.push_back(Pressed);
    }
    if (Modifiers.testFlag(Qt::ControlModifier))
    {
        m_HeldKeys.push_back({Qt::Key_Control, false});
    }
    if (Modifiers.testFlag(Qt::AltModifier))
    {
        m_HeldKeys.push_back({Qt::Key_Alt, false});
    }
    if (Modifiers.testFlag(Qt::ShiftModifier))
    {
        m_HeldKeys.push_back({Qt::Key_Shift, false});
    }
    if (Modifiers.testFlag(Qt::MetaModifier))
    {
        m_HeldKeys.push_back({Qt::Key_Meta, false});
    }
    // The comparison is order-sensitive; for example, pressing Up with Shift held gives Up
    // followed by Shift.
    if (m_HeldKeys != Previous)
    {
        emit changed();
    }
}

void TKeyboardStatusStorage::onKeyReleased(int Key, bool Keypad, Qt::KeyboardModifiers)
{
    if (isTracked({Key, Keypad}))
    {
        releaseAllKeys();
    }
}

std::optional<TKeyboardKey>
TKeyboardStatusStorage::getFirstPressedKey(const std::vector<TKeyboardKey>& Keys) const
{
    // Reverse order puts the modifiers before the main key: with Up and Shift held and both in
    // Keys, Shift is returned.
    for (auto Held = m_HeldKeys.rbegin(); Held != m_HeldKeys.rend(); ++Held)
    {
        if (std::find(Keys.begin(), Keys.end(), *Held) != Keys.end())
        {
            return *Held;
        }
    }
    return std::nullopt;
}

void TKeyboardStatusStorage::releaseAllKeys()
{
    if (m_HeldKeys.empty())
    {
        return;
    }
    m_HeldKeys.clear();
    emit changed();
}

void TKeyboardStatusStorage::setTrackedKeys(const std::vector<TKeyboardKey>& Keys)
{
    m_TrackedKeys = Keys;
}

void TKeyboardStatusStorage::onApplicationStateChanged(Qt::ApplicationState NewState)
{
    // Any state other than active drops all held keys, so none stays held after focus is lost.
    if (NewState != Qt::ApplicationActive)
    {
        releaseAllKeys();
    }
}

bool TKeyboardStatusStorage::isTracked(const TKeyboardKey& Key) const
{
    return std::find(m_TrackedKeys.begin(), m_TrackedKeys.end(), Key) != m_TrackedKeys.end();
}

} // namespace quelm::input
