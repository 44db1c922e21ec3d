/*
 * Reuses TGameActionUse's location and object contexts and accessors, but overrides getType to
 * report GameActionUnwrap, so handlers keyed on that code take it.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/igameactioncontext.h"

#include <memory>

namespace quelm::input
{

class TGameActionUnwrap : public TGameActionUse
{
public:
    TGameActionUnwrap(std::shared_ptr<IGameActionContext> pLocationContext,
                      std::shared_ptr<IGameActionContext> pObjectContext)
        : TGameActionUse(std::move(pLocationContext), std::move(pObjectContext))
    {
    }

    std::int32_t getType() const override { return GameActionUnwrap; }
};

} // namespace quelm::input
