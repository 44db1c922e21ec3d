#pragma once

#include "gamemodel/gameactionlist.h"

#include <cstdint>

namespace quelm::creatures
{

// What the battle list needs of the generic object provider (input, later in the build order):
// every game action that applies to a creature.
class ICreatureGameActionsAppender
{
public:
    virtual ~ICreatureGameActionsAppender() = default;

    virtual void appendCreatureGameActions(input::TGameActionList& GameActions, std::uint32_t CreatureID) = 0;
};

} // namespace quelm::creatures
