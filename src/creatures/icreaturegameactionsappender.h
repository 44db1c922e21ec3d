#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::creatures
{

// What the battle list needs of the generic object provider (later in the build order): every
// game action that applies to a creature.
class ICreatureGameActionsAppender
{
public:
    virtual ~ICreatureGameActionsAppender() = default;

    virtual void appendCreatureGameActions(std::vector<std::shared_ptr<input::IGameAction>>& GameActions,
                                           quint32 CreatureID) = 0;
};

} // namespace quelm::creatures
