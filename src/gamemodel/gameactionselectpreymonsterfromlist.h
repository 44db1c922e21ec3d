/*
 * A prey-system action that adds a monster index to the slot id held by TGameActionPreySystem,
 * under the fixed code GameActionSelectPreyMonsterFromList.
 */
#pragma once

#include "gamemodel/gameactionpreysystem.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionSelectPreyMonsterFromList : public TGameActionPreySystem
{
public:
    TGameActionSelectPreyMonsterFromList(std::uint8_t PreySlotID, std::uint8_t MonsterIndex)
        : TGameActionPreySystem(GameActionSelectPreyMonsterFromList, PreySlotID), m_MonsterIndex(MonsterIndex)
    {
    }

    std::uint8_t getMonsterIndex() const { return m_MonsterIndex; }

private:
    // One byte, so the index can only range from 0 to 255.
    std::uint8_t m_MonsterIndex;
};

} // namespace quelm::input
