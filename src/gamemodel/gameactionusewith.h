#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/igameactioncontext.h"

#include <memory>
#include <utility>

namespace quelm::input
{

// Use an object with a target that the player chooses next. The targets are empty until the
// use-with handler sets them from the target selection and publishes the action again.
class TGameActionUseWith : public IGameAction
{
public:
    TGameActionUseWith(std::shared_ptr<IGameActionContext> pLocationContext,
                       std::shared_ptr<IGameActionContext> pObjectContext)
        : m_pLocationContext(std::move(pLocationContext)), m_pObjectContext(std::move(pObjectContext))
    {
    }

    std::int32_t getType() const override { return GameActionUseWith; }

    const std::shared_ptr<IGameActionContext>& getLocationContext() const { return m_pLocationContext; }
    const std::shared_ptr<IGameActionContext>& getObjectContext() const { return m_pObjectContext; }
    const std::shared_ptr<IGameActionContext>& getTargetLocationContext() const
    {
        return m_pTargetLocationContext;
    }
    const std::shared_ptr<IGameActionContext>& getTargetObjectContext() const
    {
        return m_pTargetObjectContext;
    }
    // A chosen target always has a place; its object context may be empty (an empty field).
    bool hasTarget() const { return m_pTargetLocationContext != nullptr; }

    void setTarget(std::shared_ptr<IGameActionContext> pTargetLocationContext,
                   std::shared_ptr<IGameActionContext> pTargetObjectContext)
    {
        m_pTargetLocationContext = std::move(pTargetLocationContext);
        m_pTargetObjectContext = std::move(pTargetObjectContext);
    }

private:
    std::shared_ptr<IGameActionContext> m_pLocationContext;
    std::shared_ptr<IGameActionContext> m_pObjectContext;
    std::shared_ptr<IGameActionContext> m_pTargetLocationContext;
    std::shared_ptr<IGameActionContext> m_pTargetObjectContext;
};

} // namespace quelm::input
