/*
 * Carries a target mode under the fixed code GameActionSwitchClientOptions; the constructor stores
 * the signed value unchecked and getTargetMode returns it.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionSwitchClientOptions : public TGameActionSimple
{
public:
    explicit TGameActionSwitchClientOptions(std::int32_t TargetMode)
        : TGameActionSimple(GameActionSwitchClientOptions), m_TargetMode(TargetMode)
    {
    }

    std::int32_t getTargetMode() const { return m_TargetMode; }

private:
    std::int32_t m_TargetMode;
};

} // namespace quelm::input
