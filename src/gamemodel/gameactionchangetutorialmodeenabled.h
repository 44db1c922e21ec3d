/*
 * An action that switches tutorial mode; the flag is a byte, not a bool, and getEnabled returns it
 * unchanged, so any nonzero value is kept.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionChangeTutorialModeEnabled : public TGameActionSimple
{
public:
    explicit TGameActionChangeTutorialModeEnabled(std::uint8_t Enabled)
        : TGameActionSimple(GameActionChangeTutorialModeEnabled), m_Enabled(Enabled)
    {
    }

    std::uint8_t getEnabled() const { return m_Enabled; }

private:
    std::uint8_t m_Enabled;
};

} // namespace quelm::input
