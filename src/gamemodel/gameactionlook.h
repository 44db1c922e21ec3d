/*
 * Asks for a look at an object. It carries two shared contexts: where the object is and which
 * object it is.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/igameactioncontext.h"

#include <memory>
#include <utility>

namespace quelm::input
{

class TGameActionLook : public IGameAction
{
public:
    // Both pointers are moved in, so the caller's shared_ptrs end up empty. Neither is checked for
    // null, so a missing context reaches the handler as is.
    TGameActionLook(std::shared_ptr<IGameActionContext> pLocationContext,
                    std::shared_ptr<IGameActionContext> pObjectContext)
        : m_pLocationContext(std::move(pLocationContext)), m_pObjectContext(std::move(pObjectContext))
    {
    }

    std::int32_t getType() const override { return GameActionLook; }

    // The location and object contexts are independent; nothing here ensures the object really
    // sits at that location.
    const std::shared_ptr<IGameActionContext>& getLocationContext() const { return m_pLocationContext; }
    // Returns a reference to the stored pointer, valid while the action lives; copy it to share
    // ownership.
    const std::shared_ptr<IGameActionContext>& getObjectContext() const { return m_pObjectContext; }

private:
    std::shared_ptr<IGameActionContext> m_pLocationContext;
    std::shared_ptr<IGameActionContext> m_pObjectContext;
};

} // namespace quelm::input
