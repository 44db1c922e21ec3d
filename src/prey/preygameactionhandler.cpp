/*
 * Routes prey game actions to the prey protocol message handler. handleGameAction picks a handler
 * by the action's type code and casts the action to the class that code stands for. Each handler
 * passes the slot id on as a prey request, and a monster choice also passes its list index. A null
 * action or a null cast result makes no request.
 */
#include "prey/preygameactionhandler.h"

#include "gamemodel/gameactionselectpreymonsterfromlist.h"
#include "gamemodel/gameactiontype.h"
#include "prey/preyprotocolmessagehandler.h"

namespace quelm::prey
{

TPreyGameActionHandler::TPreyGameActionHandler(
    std::shared_ptr<TPreyProtocolMessageHandler> pPreyProtocolMessageHandler)
    : m_pPreyProtocolMessageHandler(std::move(pPreyProtocolMessageHandler))
{
}

void TPreyGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // An action whose class does not fit its code is ignored rather than read as the wrong class.
    switch (pGameAction->getType())
    {
    // Rerolling the list and rerolling the bonus share the plain prey-system class, because both
    // need only the slot id.
    case input::GameActionRerollPreyMonsterList:
        handleRequestListRerollGameAction(
            std::dynamic_pointer_cast<input::TGameActionPreySystem>(pGameAction));
        break;
    case input::GameActionSelectPreyMonsterFromList:
        handleSelectMonsterFromListGameAction(
            std::dynamic_pointer_cast<input::TGameActionSelectPreyMonsterFromList>(pGameAction));
        break;
    case input::GameActionRerollPreyBonus:
        handleRequestBonusRerollGameAction(
            std::dynamic_pointer_cast<input::TGameActionPreySystem>(pGameAction));
        break;
    // Any other action type is not a prey action and is dropped without a request.
    default:
        break;
    }
}

void TPreyGameActionHandler::handleRequestListRerollGameAction(
    std::shared_ptr<input::TGameActionPreySystem> pGameAction)
{
    if (pGameAction)
    {
        // The message handler is used without a check, so the constructor must get a non-null one.
        m_pPreyProtocolMessageHandler->requestListReroll(pGameAction->getPreySlotID());
    }
}

void TPreyGameActionHandler::handleSelectMonsterFromListGameAction(
    std::shared_ptr<input::TGameActionSelectPreyMonsterFromList> pGameAction)
{
    if (pGameAction)
    {
        m_pPreyProtocolMessageHandler->selectMonsterFromList(pGameAction->getPreySlotID(),
                                                             pGameAction->getMonsterIndex());
    }
}

void TPreyGameActionHandler::handleRequestBonusRerollGameAction(
    std::shared_ptr<input::TGameActionPreySystem> pGameAction)
{
    if (pGameAction)
    {
        m_pPreyProtocolMessageHandler->requestBonusReroll(pGameAction->getPreySlotID());
    }
}

} // namespace quelm::prey
