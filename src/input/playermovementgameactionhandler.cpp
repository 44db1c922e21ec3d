/*
 * Turns game actions arriving at its slot into calls on the intent handler: some actions only drop
 * the walk target, and a movement intent is handed on. Walking intents first publish two actions
 * of their own. Any std::exception thrown inside is logged, so the slot never throws.
 */
#include "input/playermovementgameactionhandler.h"

#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionplayertradeitem.h"
#include "gamemodel/gameactionsimple.h"
#include "input/playermovementintenthandler.h"

#include <QtCore/QDebug>

#include <exception>

namespace quelm::input
{

TPlayerMovementGameActionHandler::TPlayerMovementGameActionHandler(
    std::shared_ptr<TPlayerMovementIntentHandler> pIntentHandler)
    : m_pIntentHandler(std::move(pIntentHandler))
{
}

TPlayerMovementGameActionHandler::~TPlayerMovementGameActionHandler() = default;

void TPlayerMovementGameActionHandler::clearPath()
{
    m_pIntentHandler->clearTarget();
}

void TPlayerMovementGameActionHandler::handleGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    try
    {
        switch (pGameAction->getType())
        {
        case GameActionAttackCreature:
        case GameActionFollowCreature:
            clearPath();
            break;
        case GameActionPlayerMovementIntent:
        {
            const auto pAction = std::dynamic_pointer_cast<TGameActionPlayerMovementIntent>(pGameAction);
            // An intent action with no intent attached is ignored.
            if (!pAction || !pAction->getIntent())
            {
                break;
            }
            const std::int32_t IntentType = pAction->getIntentType();
            // Both actions are published before the intent is handled, so following stops before
            // the walk begins. Rotate and stop intents publish nothing.
            if (IntentType == PlayerMovementIntentDirection ||
                IntentType == PlayerMovementIntentTargetCoordinate)
            {
                emit publishGameAction(std::make_shared<TGameActionSimple>(GameActionPlayerStartsMoving));
                emit publishGameAction(std::make_shared<TGameActionCreature>(GameActionStopFollow, 0));
            }
            m_pIntentHandler->handleMovementIntent(pAction->getIntent());
            break;
        }
        case GameActionPlayerTradeItem:
        {
            const auto pAction = std::dynamic_pointer_cast<TGameActionPlayerTradeItem>(pGameAction);
            // A trade-item action with creature ID 0 keeps the walk.
            if (pAction && pAction->getCreatureID() != 0)
            {
                clearPath();
            }
            break;
        }
        case GameActionStopWalkingAndAttacking:
            clearPath();
            emit sendCancel();
            break;
        default:
            break;
        }
    }
    catch (const std::exception& Error)
    {
        // The log names the action type that failed, and the slot returns normally.
        qWarning() << "Movement game action" << pGameAction->getType() << "failed:" << Error.what();
    }
}

} // namespace quelm::input
