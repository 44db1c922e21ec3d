/*
 * Reuses the use-on-creature action, with its location, object and creature ID, but reports its
 * own type code, so offering an item to a player travels as a separate action.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/igameactioncontext.h"

#include <cstdint>
#include <memory>

namespace quelm::input
{

class TGameActionPlayerTradeItem : public TGameActionUseOnCreature
{
public:
    // All three values go to the base unchanged; the contexts are moved.
    TGameActionPlayerTradeItem(std::shared_ptr<IGameActionContext> pLocationContext,
                               std::shared_ptr<IGameActionContext> pObjectContext, std::uint32_t CreatureID)
        : TGameActionUseOnCreature(std::move(pLocationContext), std::move(pObjectContext), CreatureID)
    {
    }

    // Overriding getType is the only difference from TGameActionUseOnCreature.
    std::int32_t getType() const override { return GameActionPlayerTradeItem; }
};

} // namespace quelm::input
