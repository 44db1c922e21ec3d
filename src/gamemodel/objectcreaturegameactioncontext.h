/*
 * Names a creature by its numeric ID as the thing an action concerns; the ID is stored as given,
 * and the context type is GameActionContextCreature.
 */
#pragma once

#include "gamemodel/igameactioncontext.h"

#include <cstdint>

namespace quelm::input
{

class TObjectCreatureGameActionContext : public IGameActionContext
{
public:
    explicit TObjectCreatureGameActionContext(std::uint32_t CreatureID) : m_CreatureID(CreatureID) {}

    std::int32_t getType() const override { return GameActionContextCreature; }

    std::uint32_t getCreatureID() const { return m_CreatureID; }

private:
    std::uint32_t m_CreatureID;
};

} // namespace quelm::input
