#pragma once

#include <QtCore/Qt>

#include <array>

namespace quelm::input
{

// One key as the keyboard status sees it. The keypad flag tells an arrow of the numeric keypad from
// the same arrow of the main block, so the two are different keys.
struct TKeyboardKey
{
    int key = 0;
    bool keypad = false;

    bool operator==(const TKeyboardKey& Other) const { return key == Other.key && keypad == Other.keypad; }
    bool operator!=(const TKeyboardKey& Other) const { return !(*this == Other); }
};

// Shift, Control, Meta, Alt and AltGr, in this order.
inline constexpr std::array<TKeyboardKey, 5> ModifierKeys = {
    TKeyboardKey{Qt::Key_Shift, false}, TKeyboardKey{Qt::Key_Control, false},
    TKeyboardKey{Qt::Key_Meta, false}, TKeyboardKey{Qt::Key_Alt, false}, TKeyboardKey{Qt::Key_AltGr, false}};

} // namespace quelm::input
