/*
 * Turns the player's trade entry on an object into a trade request for the server. A trade item
 * action that already names a partner becomes a trade object message at once, after the trade
 * storage is told which container window the object lies in. One without a partner is kept as
 * pending, and a target selection is started. The next target selection action consumes the
 * pending action and either republishes it with the chosen player's id or shows a status line.
 */
#include "trade/playertradegameactionhandler.h"

#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/gameactionplayertradeitem.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactionstarttargetselection.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "protocol/gameactioncontexthelper.h"
#include "trade/playertradestorage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <exception>

namespace quelm::trade
{

namespace
{

Q_LOGGING_CATEGORY(lcPlayerTrade, "quelm.trade")

} // namespace

TPlayerTradeGameActionHandler::TPlayerTradeGameActionHandler(
    std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
    std::shared_ptr<protocol::TGameActionContextHelper> pContextHelper,
    std::shared_ptr<TPlayerTradeStorage> pTradeStorage)
    : m_pCreatureStorage(std::move(pCreatureStorage)), m_pContextHelper(std::move(pContextHelper)),
      m_pTradeStorage(std::move(pTradeStorage))
{
}

TPlayerTradeGameActionHandler::~TPlayerTradeGameActionHandler() = default;

void TPlayerTradeGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // A null action is ignored rather than dispatched.
    if (!pGameAction)
    {
        return;
    }
    try
    {
        switch (pGameAction->getType())
        {
        case input::GameActionPlayerTradeItem:
            // An action that carries the trade code but is of another class is dropped silently.
            if (const auto* pTrade =
                    dynamic_cast<const input::TGameActionPlayerTradeItem*>(pGameAction.get()))
            {
                handleTradeItem(*pTrade, pGameAction);
            }
            break;
        case input::GameActionTargetSelected:
            handleTargetSelected(*pGameAction);
            break;
        default:
            break;
        }
    }
    catch (const std::exception& Error)
    {
        // A bad context must not stop the other handlers on the router.
        qCWarning(lcPlayerTrade) << "Player trade action failed:" << Error.what();
    }
}

void TPlayerTradeGameActionHandler::handleTradeItem(const input::TGameActionPlayerTradeItem& Action,
                                                    const std::shared_ptr<input::IGameAction>& pGameAction)
{
    // A non-zero creature id means the partner is already known, so the request goes out directly.
    if (Action.getCreatureID() != 0)
    {
        protobuf::protocol::GameclientMessageTradeObject Message;
        m_pContextHelper->fillObjectPosition(Action.getLocationContext(), *Message.mutable_position());
        m_pContextHelper->fillObjectIdentifier(Action.getObjectContext(), *Message.mutable_object());
        Message.set_partner_id(Action.getCreatureID());
        if (m_pTradeStorage)
        {
            // Only a position inside a container window records that window's id; an inventory or
            // map position records none. The storage holds it until the server's own offer
            // arrives.
            m_pTradeStorage->noteOfferRequestedFrom(
                Message.position().has_container_position()
                    ? std::optional<std::uint8_t>(
                          static_cast<std::uint8_t>(Message.position().container_position().container_id()))
                    : std::nullopt);
        }
        emit sendTradeObject(Message);
        return;
    }
    // The action is kept so that the chosen target can later be joined to its location and object.
    m_pPendingTradeAction = std::static_pointer_cast<input::TGameActionPlayerTradeItem>(pGameAction);
    // The partner is a player: on the map, the creature rather than what it stands on.
    emit publishGameAction(std::make_shared<input::TGameActionStartTargetSelection>(true));
}

void TPlayerTradeGameActionHandler::handleTargetSelected(const input::IGameAction& Action)
{
    if (!m_pPendingTradeAction)
    {
        return;
    }
    // The pending action is taken out before any check, so every target selection ends it, whether
    // or not it names a valid partner.
    const auto pPending = std::move(m_pPendingTradeAction);
    m_pPendingTradeAction.reset();

    const auto* pSelected = dynamic_cast<const input::TGameActionTargetSelected*>(&Action);
    const auto& pObjectContext = pSelected ? pSelected->getObjectContext() : nullptr;
    // Only a creature context can name a partner; any other target, or a selection action of
    // another class, falls through to the status line.
    if (pObjectContext && pObjectContext->getType() == input::GameActionContextCreature)
    {
        const auto CreatureID =
            static_cast<const input::TObjectCreatureGameActionContext&>(*pObjectContext).getCreatureID();
        const auto pCreature = m_pCreatureStorage->getCreature(CreatureID);
        // The creature must be known to the storage, must be a player and must not be the player
        // himself.
        if (pCreature && pCreature->isPlayerType() && CreatureID != m_pCreatureStorage->getPlayerID())
        {
            // The new action carries a non-zero id, so when handleTradeItem receives it, it sends
            // the request instead of asking for a target again.
            emit publishGameAction(std::make_shared<input::TGameActionPlayerTradeItem>(
                pPending->getLocationContext(), pPending->getObjectContext(), CreatureID));
            return;
        }
    }
    emit publishGameAction(input::makeStatusLineGameAction(qtTrId("player_trade_select_player_to_trade")));
}

} // namespace quelm::trade
