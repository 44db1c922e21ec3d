#pragma once

#include "gamemodel/gameactionlist.h"

#include <cstdint>

namespace quelm::creatures
{

// Offers the actions of one concern (party, player inspection ...) for a creature.
class ICreatureGameActionProvider
{
public:
    virtual ~ICreatureGameActionProvider() = default;

    virtual void appendGameActions(input::TGameActionList& GameActions, std::uint32_t CreatureID) = 0;
};

} // namespace quelm::creatures
