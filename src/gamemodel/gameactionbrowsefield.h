/*
 * An action that names the field to browse through a shared location context. It implements
 * IGameAction directly rather than through TGameActionSimple, so getType returns its fixed type
 * itself.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/igameactioncontext.h"

#include <memory>
#include <utility>

namespace quelm::input
{

class TGameActionBrowseField : public IGameAction
{
public:
    explicit TGameActionBrowseField(std::shared_ptr<IGameActionContext> pLocationContext)
        : m_pLocationContext(std::move(pLocationContext))
    {
    }

    std::int32_t getType() const override { return GameActionBrowseField; }

    const std::shared_ptr<IGameActionContext>& getLocationContext() const { return m_pLocationContext; }

private:
    std::shared_ptr<IGameActionContext> m_pLocationContext;
};

} // namespace quelm::input
