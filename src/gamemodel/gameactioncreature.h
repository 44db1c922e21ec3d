/*
 * Base for actions aimed at one creature by ID. The caller supplies the type code, so many
 * creature actions share this storage.
 */
#pragma once

#include "gamemodel/igameaction.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionCreature : public IGameAction
{
public:
    // The ID is stored unchecked, so an ID of zero is kept like any other.
    TGameActionCreature(std::int32_t Type, std::uint32_t CreatureID) : m_Type(Type), m_CreatureID(CreatureID)
    {
    }

    std::int32_t getType() const override { return m_Type; }

    // Virtual, so a subclass can report a different ID than the one stored here.
    virtual std::uint32_t getCreatureID() const { return m_CreatureID; }

private:
    std::int32_t m_Type;
    std::uint32_t m_CreatureID;
};

} // namespace quelm::input
