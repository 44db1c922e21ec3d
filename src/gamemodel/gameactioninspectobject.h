/*
 * Names the place of the object to inspect through a shared location context, on top of a fixed
 * type code.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameactioncontext.h"

#include <memory>
#include <utility>

namespace quelm::input
{

class TGameActionInspectObject : public TGameActionSimple
{
public:
    // The pointer is moved in, so the caller's shared_ptr is left empty; a null context is stored
    // without a check.
    explicit TGameActionInspectObject(std::shared_ptr<IGameActionContext> pLocationContext)
        : TGameActionSimple(GameActionInspectObject), m_pLocationContext(std::move(pLocationContext))
    {
    }

    // Returns a reference to the stored pointer; copy it to keep the context alive beyond this
    // action.
    const std::shared_ptr<IGameActionContext>& getLocationContext() const { return m_pLocationContext; }

private:
    std::shared_ptr<IGameActionContext> m_pLocationContext;
};

} // namespace quelm::input
