/*
 * Marks an action whose place is unknown; the object holds no data, only its context type.
 */
#pragma once

#include "gamemodel/igameactioncontext.h"

namespace quelm::input
{

class TLocationUnknownContext : public IGameActionContext
{
public:
    TLocationUnknownContext() = default;

    std::int32_t getType() const override { return GameActionContextUnknownLocation; }
};

} // namespace quelm::input
