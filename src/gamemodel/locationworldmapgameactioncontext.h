/*
 * Marks an action as coming from the world map itself, with no field named; it holds no data.
 */
#pragma once

#include "gamemodel/igameactioncontext.h"

namespace quelm::input
{

class TLocationWorldMapGameActionContext : public IGameActionContext
{
public:
    TLocationWorldMapGameActionContext() = default;

    std::int32_t getType() const override { return GameActionContextWorldMap; }
};

} // namespace quelm::input
