/*
 * Carries a TTacticsData value under the fixed code GameActionSetTactics; the constructor copies
 * it and getTactics hands back a reference to that copy.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/tacticsdata.h"

namespace quelm::input
{

class TGameActionSetTactics : public TGameActionSimple
{
public:
    explicit TGameActionSetTactics(const TTacticsData& Tactics)
        : TGameActionSimple(GameActionSetTactics), m_Tactics(Tactics)
    {
    }

    const TTacticsData& getTactics() const { return m_Tactics; }

private:
    TTacticsData m_Tactics;
};

} // namespace quelm::input
