/*
 * An on/off byte under the fixed code GameActionSetSharedExperience; as a uint8_t it reaches the
 * handler unnormalised, so any nonzero value may arrive.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionSetSharedExperience : public TGameActionSimple
{
public:
    explicit TGameActionSetSharedExperience(std::uint8_t Enabled)
        : TGameActionSimple(GameActionSetSharedExperience), m_Enabled(Enabled)
    {
    }

    std::uint8_t getEnabled() const { return m_Enabled; }

private:
    std::uint8_t m_Enabled;
};

} // namespace quelm::input
