/*
 * Marks an action as coming from the battle list; it carries no data beyond its context type.
 */
#pragma once

#include "gamemodel/igameactioncontext.h"

namespace quelm::input
{

class TLocationBattleListGameActionContext : public IGameActionContext
{
public:
    TLocationBattleListGameActionContext() = default;

    std::int32_t getType() const override { return GameActionContextBattleList; }
};

} // namespace quelm::input
