/*
 * Uses an object on a creature: a location context saying where the object is, an object context
 * saying which object, and the target creature id, under the fixed code GameActionUseOnCreature.
 * The contexts are shared pointers moved in at construction and returned by const reference, so
 * callers share them without copying the contexts themselves.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/igameactioncontext.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace quelm::input
{

class TGameActionUseOnCreature : public IGameAction
{
public:
    TGameActionUseOnCreature(std::shared_ptr<IGameActionContext> pLocationContext,
                             std::shared_ptr<IGameActionContext> pObjectContext, std::uint32_t CreatureID)
        : m_pLocationContext(std::move(pLocationContext)), m_pObjectContext(std::move(pObjectContext)),
          m_CreatureID(CreatureID)
    {
    }

    std::int32_t getType() const override { return GameActionUseOnCreature; }

    const std::shared_ptr<IGameActionContext>& getLocationContext() const { return m_pLocationContext; }
    const std::shared_ptr<IGameActionContext>& getObjectContext() const { return m_pObjectContext; }
    std::uint32_t getCreatureID() const { return m_CreatureID; }

private:
    std::shared_ptr<IGameActionContext> m_pLocationContext;
    std::shared_ptr<IGameActionContext> m_pObjectContext;
    std::uint32_t m_CreatureID;
};

} // namespace quelm::input
