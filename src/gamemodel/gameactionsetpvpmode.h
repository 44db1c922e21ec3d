/*
 * Implements IGameAction directly with the fixed code GameActionSetPvPMode and carries one signed
 * mode value, stored without any check of which modes exist.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionSetPvPMode : public IGameAction
{
public:
    explicit TGameActionSetPvPMode(std::int32_t Mode) : m_Mode(Mode) {}

    std::int32_t getType() const override { return GameActionSetPvPMode; }

    std::int32_t getMode() const { return m_Mode; }

private:
    std::int32_t m_Mode;
};

} // namespace quelm::input
