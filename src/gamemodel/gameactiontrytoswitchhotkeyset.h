/*
 * Asks to switch to a hotkey set by name under the fixed code GameActionTryToSwitchHotkeySet, with
 * a byte flag for showing status.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionTryToSwitchHotkeySet : public TGameActionSimple
{
public:
    TGameActionTryToSwitchHotkeySet(const QString& HotkeySetName, std::uint8_t ShowStatus)
        : TGameActionSimple(GameActionTryToSwitchHotkeySet), m_HotkeySetName(HotkeySetName),
          m_ShowStatus(ShowStatus)
    {
    }

    const QString& getHotkeySetName() const { return m_HotkeySetName; }
    std::uint8_t getShowStatus() const { return m_ShowStatus; }

private:
    QString m_HotkeySetName;
    // A byte, not a bool; the raw value is passed through.
    std::uint8_t m_ShowStatus;
};

} // namespace quelm::input
