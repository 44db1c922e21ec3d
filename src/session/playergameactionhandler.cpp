/*
 * Turns player-related game actions from the router into protocol messages emitted as signals, and
 * for tactics also into the shared player data. handleGameAction is the slot entry point: it drops
 * null actions, passes the rest to dispatchGameAction and logs any exception instead of letting it
 * escape. dispatchGameAction picks a handler by the action's type code, and dispatchAs downcasts
 * to that handler's class, skipping mismatches; unlisted codes are ignored. The toggle handler
 * sends nothing itself but publishes a mount or unmount action, which then comes back through the
 * router to be sent.
 */
#include "session/playergameactionhandler.h"
#include "shared/exceptiontext.h"

#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/playerdata.h"
#include "gamemodel/gameactionmountplayer.h"
#include "gamemodel/gameactionrequestoutfitsfromserver.h"
#include "gamemodel/gameactionsetplayeroutfit.h"
#include "gamemodel/gameactionsettactics.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontogglemounted.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionunmountplayer.h"

#include <QtCore/QDebug>

#include <exception>
#include <stdexcept>

namespace quelm::game
{

namespace
{

namespace pb = protobuf::protocol;

// Builds the message that both mount handlers emit; only the mounted flag differs between them.
pb::GameclientMessageMount mountMessage(bool Mounted)
{
    pb::GameclientMessageMount Message;
    Message.set_mounted(Mounted);
    return Message;
}

} // namespace

TPlayerGameActionHandler::TPlayerGameActionHandler(
    std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage, std::shared_ptr<TPlayerData> pPlayerData)
    : m_pCreatureStorage(std::move(pCreatureStorage)), m_pPlayerData(std::move(pPlayerData))
{
}

TPlayerGameActionHandler::~TPlayerGameActionHandler() = default;

void TPlayerGameActionHandler::handleMountPlayerAction(std::shared_ptr<input::TGameActionMountPlayer>)
{
    emit sendMount(mountMessage(true));
}

void TPlayerGameActionHandler::handleUnmountPlayerAction(std::shared_ptr<input::TGameActionUnmountPlayer>)
{
    emit sendMount(mountMessage(false));
}

void TPlayerGameActionHandler::handleToggleMountedAction(std::shared_ptr<input::TGameActionToggleMounted>)
{
    // The player's creature is looked up on each call, so the toggle follows its current mounted
    // state.
    const auto pPlayer = m_pCreatureStorage->getPlayerCreature();
    if (!pPlayer)
    {
        return;
    }
    if (pPlayer->isMounted())
    {
        // Published rather than sent directly, so the normal mount or unmount path through
        // handleGameAction emits the message.
        emit publishGameAction(std::make_shared<input::TGameActionUnmountPlayer>());
    }
    else
    {
        emit publishGameAction(std::make_shared<input::TGameActionMountPlayer>());
    }
}

void TPlayerGameActionHandler::handleRequestOutfitsFromServerAction(
    std::shared_ptr<input::TGameActionRequestOutfitsFromServer>)
{
    // The request carries no fields.
    emit sendGetOutfit(pb::GameclientMessageGetOutfit());
}

void TPlayerGameActionHandler::handleSetPlayerOutfitAction(
    std::shared_ptr<input::TGameActionSetPlayerOutfit> pAction)
{
    // Copies the action's outfit fields one to one into the nested outfit; the mount id is cast to
    // quint16 before it is set.
    pb::GameclientMessageSetOutfit Message;
    pb::Outfit* pOutfit = Message.mutable_outfit();
    pOutfit->set_outfit_id(pAction->getOutfitType());
    pOutfit->set_head(pAction->getHeadColor());
    pOutfit->set_torso(pAction->getTorsoColor());
    pOutfit->set_legs(pAction->getLegsColor());
    pOutfit->set_detail(pAction->getDetailColor());
    pOutfit->set_addons(pAction->getAddons());
    Message.set_mount_id(quint16(pAction->getMountID()));
    emit sendSetOutfit(Message);
}

void TPlayerGameActionHandler::handleSetTacticsAction(std::shared_ptr<input::TGameActionSetTactics> pAction)
{
    const input::TTacticsData& Tactics = pAction->getTactics();
    // Checked before anything is stored, so the player data never holds a mode the server refuses.
    if (Tactics.combatMode < pb::COMBAT_MODE_OFFENSIVE || Tactics.combatMode > pb::COMBAT_MODE_DEFENSIVE ||
        Tactics.pvpMode < pb::PVP_MODE_DOVE || Tactics.pvpMode > pb::PVP_MODE_RED_FIST)
    {
        throw std::runtime_error("unhandled enum value");
    }
    // Stored locally before the message is sent; a later set-tactics message from the server
    // overwrites these values through TPlayerProtocolMessageHandler.
    m_pPlayerData->setCombatMode(Tactics.combatMode);
    // Chase and secure modes are kept as quint8 in the player data, while the message wants
    // booleans: any non-zero value counts as on, e.g. chaseMode 2 sends chase_opponents true.
    m_pPlayerData->setChaseMode(quint8(Tactics.chaseMode));
    m_pPlayerData->setSecureMode(quint8(Tactics.secureMode));
    m_pPlayerData->setPvpMode(Tactics.pvpMode);

    pb::GameclientMessageSetTactics Message;
    // The range check above ensures these casts only yield values within the enums' bounds.
    Message.set_combat_mode(static_cast<pb::CombatMode>(Tactics.combatMode));
    Message.set_chase_opponents(Tactics.chaseMode != 0);
    Message.set_secure_mode(Tactics.secureMode != 0);
    Message.set_pvp_mode(static_cast<pb::PvPMode>(Tactics.pvpMode));
    emit sendSetTactics(Message);
}

void TPlayerGameActionHandler::handleAllowInspectionAction(std::shared_ptr<input::TGameActionSimple>)
{
    // Both inspection handlers ignore the action object; the type code that dispatchGameAction
    // matched alone chose allow or deny.
    sendInspectionPermission(pb::INSPECT_PLAYER_ACTION_ALLOW_ALL);
}

void TPlayerGameActionHandler::handleDenyInspectionAction(std::shared_ptr<input::TGameActionSimple>)
{
    sendInspectionPermission(pb::INSPECT_PLAYER_ACTION_DISALLOW_ALL);
}

void TPlayerGameActionHandler::sendInspectionPermission(pb::InspectPlayerAction Permission)
{
    pb::GameclientMessageInspectPlayer Message;
    Message.set_action(Permission);
    emit sendInspectPlayer(Message);
}

void TPlayerGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // A null action is dropped before the try block, so the warning below never calls getType on
    // null.
    if (!pGameAction)
    {
        return;
    }
    // Other handlers on the router still get the action when this one fails.
    try
    {
        dispatchGameAction(pGameAction);
    }
    catch (...)
    {
        // The warning names the action's type code and the description of the caught exception.
        qWarning().noquote() << "Player game action" << pGameAction->getType()
                             << "failed:" << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TPlayerGameActionHandler::dispatchGameAction(const std::shared_ptr<input::IGameAction>& pGameAction)
{
    // The two inspect-player state codes share TGameActionSimple and differ only in the handler
    // chosen. Codes not listed fall to default and are ignored without a warning.
    switch (pGameAction->getType())
    {
    case input::GameActionSendInspectPlayerState6:
        dispatchAs<input::TGameActionSimple>(pGameAction,
                                             &TPlayerGameActionHandler::handleAllowInspectionAction);
        break;
    case input::GameActionSendInspectPlayerState7:
        dispatchAs<input::TGameActionSimple>(pGameAction,
                                             &TPlayerGameActionHandler::handleDenyInspectionAction);
        break;
    case input::GameActionMountPlayer:
        dispatchAs<input::TGameActionMountPlayer>(pGameAction,
                                                  &TPlayerGameActionHandler::handleMountPlayerAction);
        break;
    case input::GameActionUnmountPlayer:
        dispatchAs<input::TGameActionUnmountPlayer>(pGameAction,
                                                    &TPlayerGameActionHandler::handleUnmountPlayerAction);
        break;
    case input::GameActionToggleMounted:
        dispatchAs<input::TGameActionToggleMounted>(pGameAction,
                                                    &TPlayerGameActionHandler::handleToggleMountedAction);
        break;
    case input::GameActionRequestOutfitsFromServer:
        dispatchAs<input::TGameActionRequestOutfitsFromServer>(
            pGameAction, &TPlayerGameActionHandler::handleRequestOutfitsFromServerAction);
        break;
    case input::GameActionSetPlayerOutfit:
        dispatchAs<input::TGameActionSetPlayerOutfit>(pGameAction,
                                                      &TPlayerGameActionHandler::handleSetPlayerOutfitAction);
        break;
    case input::GameActionSetTactics:
        dispatchAs<input::TGameActionSetTactics>(pGameAction,
                                                 &TPlayerGameActionHandler::handleSetTacticsAction);
        break;
    default:
        break;
    }
}

template <typename TAction>
void TPlayerGameActionHandler::dispatchAs(
    const std::shared_ptr<input::IGameAction>& pGameAction,
    void (TPlayerGameActionHandler::*Operation)(std::shared_ptr<TAction>))
{
    // The type code and the class travel separately; an action whose class does not match its code is
    // not acted on.
    auto pAction = std::dynamic_pointer_cast<TAction>(pGameAction);
    // A mismatch is logged and skipped rather than thrown, so handleGameAction's catch never sees
    // it.
    if (!pAction)
    {
        qWarning() << "Game action" << pGameAction->getType() << "does not carry the class of its type";
        return;
    }
    (this->*Operation)(std::move(pAction));
}

} // namespace quelm::game
