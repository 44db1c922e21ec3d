/*
 * Reuses the open action's location and object contexts but reports its own type code, so the
 * handler can open a new window instead of reusing one.
 */
#pragma once

#include "gamemodel/gameactionopen.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameactioncontext.h"

#include <memory>

namespace quelm::input
{

class TGameActionOpenInNewWindow : public TGameActionOpen
{
public:
    // Both contexts are moved straight into the base.
    TGameActionOpenInNewWindow(std::shared_ptr<IGameActionContext> pLocationContext,
                               std::shared_ptr<IGameActionContext> pObjectContext)
        : TGameActionOpen(std::move(pLocationContext), std::move(pObjectContext))
    {
    }

    // Overriding getType is the only difference from TGameActionOpen.
    std::int32_t getType() const override { return GameActionOpenInNewWindow; }
};

} // namespace quelm::input
