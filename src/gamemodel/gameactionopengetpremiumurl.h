/*
 * A simple action that adds a reason code for opening the premium page.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionOpenGetPremiumUrl : public TGameActionSimple
{
public:
    explicit TGameActionOpenGetPremiumUrl(std::int32_t Reason)
        : TGameActionSimple(GameActionOpenGetPremiumUrl), m_Reason(Reason)
    {
    }

    // The reason is passed through unchecked; its meaning is left to whoever handles the action.
    std::int32_t getReason() const { return m_Reason; }

private:
    std::int32_t m_Reason;
};

} // namespace quelm::input
