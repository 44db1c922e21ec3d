/*
 * Carries a creature id under the fixed code GameActionStartTalkingToNPC; getCreatureID is
 * declared virtual, so a subclass can override what it returns.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionStartTalkingToNPC : public TGameActionSimple
{
public:
    explicit TGameActionStartTalkingToNPC(std::uint32_t CreatureID)
        : TGameActionSimple(GameActionStartTalkingToNPC), m_CreatureID(CreatureID)
    {
    }

    virtual std::uint32_t getCreatureID() const { return m_CreatureID; }

private:
    std::uint32_t m_CreatureID;
};

} // namespace quelm::input
