/*
 * Same data and accessors as TGameActionUse, with getType overridden to report GameActionWrap, so
 * handlers that match that code pick it up.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/igameactioncontext.h"

#include <memory>

namespace quelm::input
{

class TGameActionWrap : public TGameActionUse
{
public:
    TGameActionWrap(std::shared_ptr<IGameActionContext> pLocationContext,
                    std::shared_ptr<IGameActionContext> pObjectContext)
        : TGameActionUse(std::move(pLocationContext), std::move(pObjectContext))
    {
    }

    std::int32_t getType() const override { return GameActionWrap; }
};

} // namespace quelm::input
