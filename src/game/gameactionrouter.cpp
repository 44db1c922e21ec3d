/*
 * Wraps one internal router and forwards published actions into it, where they reach its handlers
 * and then the linked routers.
 */
#include "game/gameactionrouter.h"

#include "gamemodel/igameaction.h"

namespace quelm::game
{

TGameActionRouter::TGameActionRouter() : m_pInternalRouter(std::make_shared<TInternalGameActionRouter>()) {}

void TGameActionRouter::linkRouter(const TGameActionRouter& OtherRouter)
{
    // Both calls are needed because each connection only forwards from the first router to the
    // second.
    connectInternalRouters(m_pInternalRouter.get(), OtherRouter.m_pInternalRouter.get());
    connectInternalRouters(OtherRouter.m_pInternalRouter.get(), m_pInternalRouter.get());
}

void TGameActionRouter::publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    handleGameAction(std::move(pGameAction));
}

void TGameActionRouter::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    m_pInternalRouter->handleGameActionInternal(std::move(pGameAction));
}

} // namespace quelm::game
