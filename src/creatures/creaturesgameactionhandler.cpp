/*
 * Turns creature-related game actions into storage updates, server messages and follow-up game
 * actions. handleGameAction picks a handler by the action's type and downcasts the action to the
 * class that handler expects; each handler returns quietly when the cast gives null. Handlers read
 * and change the shared TCreatureStorage (player id, attack and follow target, hovered creature).
 * Then they either emit a finished protobuf message through a send signal or build a new action
 * and hand it out through publishGameAction. Stopping a target sends a message with id 0, but only
 * when a target was set.
 */
#include "creatures/creaturesgameactionhandler.h"
#include "shared/exceptiontext.h"

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "creatures/ihighlightedinstanceholder.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactioncreaturewithname.h"
#include "gamemodel/gameactionsetcurrentchatchannelinputtext.h"
#include "gamemodel/gameactionsetsharedexperience.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactionstarttalkingtonpc.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/gameactionuseontarget.h"
#include "gamemodel/gameactionuseonyourself.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "quelmshared/quelmclipboardhelper.h"

#include <QtCore/QDebug>

#include <cstdlib>
#include <exception>

namespace quelm::creatures
{

namespace
{

// An NPC answers only within this many fields on both axes, on the player's floor.
constexpr qint32 TalkingDistance = 3;

// Builds a default message of the given protobuf type with only its creature id set; look,
// inspect, party and aggression requests all use it.
template <class TMessage> TMessage creatureMessage(quint32 CreatureID)
{
    TMessage Message;
    Message.set_creature_id(CreatureID);
    return Message;
}

// Attack and follow name the creature twice; 0 in both stops.
template <class TMessage> TMessage targetMessage(quint32 CreatureID)
{
    TMessage Message;
    Message.set_creature_id(CreatureID);
    Message.set_second_creature_id(CreatureID);
    return Message;
}

} // namespace

// Takes shared ownership of the four collaborators without checking them, so the handlers expect
// each of them to be set.
TCreaturesGameActionHandler::TCreaturesGameActionHandler(
    std::shared_ptr<TCreatureStorage> pCreatureStorage,
    std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
    std::shared_ptr<IHighlightedInstanceHolder> pWorldMapRenderProvider,
    std::shared_ptr<config::TClientOptions> pClientOptions)
    : m_pCreatureStorage(std::move(pCreatureStorage)), m_pClipboardHelper(std::move(pClipboardHelper)),
      m_pWorldMapRenderProvider(std::move(pWorldMapRenderProvider)),
      m_pClientOptions(std::move(pClientOptions))
{
}

TCreaturesGameActionHandler::~TCreaturesGameActionHandler() = default;

// Single entry point for routed actions. A type whose action object is of another class yields a
// null cast, which the chosen handler ignores; types not listed fall to default and are dropped.
void TCreaturesGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // The casts sit in lambdas so that each case casts only to the class it needs, and only when
    // that case is taken.
    const auto creature = [&pGameAction]
    { return std::dynamic_pointer_cast<input::TGameActionCreature>(pGameAction); };
    const auto creatureWithName = [&pGameAction]
    { return std::dynamic_pointer_cast<input::TGameActionCreatureWithName>(pGameAction); };
    // The router calls this inside its emit: nothing may leave it.
    try
    {
        switch (pGameAction->getType())
        {
        case input::GameActionUseOnTarget:
            handleUseOnTargetAction(std::dynamic_pointer_cast<input::TGameActionUseOnTarget>(pGameAction));
            break;
        case input::GameActionUseOnYourself:
            handleUseOnYourselfAction(
                std::dynamic_pointer_cast<input::TGameActionUseOnYourself>(pGameAction));
            break;
        case input::GameActionLookAtCreature:
            handleLookAtCreatureAction(creature());
            break;
        // All five inspection types share one handler, which derives the request code from the
        // type's offset to GameActionInviteToInspectPlayer.
        case input::GameActionInviteToInspectPlayer:
        case input::GameActionAskToInspectPlayer:
        case input::GameActionAllowInspectPlayer:
        case input::GameActionInspectPlayer:
        case input::GameActionRevokeInspectPlayer:
            handleInspectPlayerAction(creatureWithName());
            break;
        case input::GameActionAttackCreature:
            handleAttackAction(creature());
            break;
        case input::GameActionStopAttack:
            handleStopAttackAction();
            break;
        case input::GameActionFollowCreature:
            handleFollowAction(creature());
            break;
        case input::GameActionStopFollow:
            handleStopFollowAction();
            break;
        case input::GameActionSelectCreature:
            handleHighlightCreatureAction(creature());
            break;
        case input::GameActionCopyCreatureName:
            handleCopyCreatureNameAction(creature());
            break;
        case input::GameActionStartTalkingToNPC:
            handleStartTalkingToNPCAction(
                std::dynamic_pointer_cast<input::TGameActionStartTalkingToNPC>(pGameAction));
            break;
        case input::GameActionJoinAggression:
            handleJoinAggressionAction(creatureWithName());
            break;
        case input::GameActionInviteToParty:
            handleInviteToPartyAction(creatureWithName());
            break;
        case input::GameActionJoinParty:
            handleJoinPartyAction(creatureWithName());
            break;
        case input::GameActionRevokePartyInvitation:
            handleRevokeInvitationAction(creatureWithName());
            break;
        case input::GameActionPassPartyLeadership:
            handlePassLeadershipAction(creatureWithName());
            break;
        case input::GameActionLeaveParty:
            handleLeavePartyAction(std::dynamic_pointer_cast<input::TGameActionSimple>(pGameAction));
            break;
        case input::GameActionSetSharedExperience:
            handleSetSharedExperienceAction(
                std::dynamic_pointer_cast<input::TGameActionSetSharedExperience>(pGameAction));
            break;
        // Clears both targets; each call sends its message only if its own target was set, so
        // zero, one or two messages go out.
        case input::GameActionStopWalkingAndAttacking:
            handleStopAttackAction();
            handleStopFollowAction();
            break;
        case input::GameActionAddGUITutorialMarker:
            handleAddGUITutorialMarkerAction(
                std::dynamic_pointer_cast<input::TGameActionAddGUITutorialMarker>(pGameAction));
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        // pGameAction was checked non-null on entry, so getType can be called here;
        // describeCurrentException reports the exception caught by this handler.
        qWarning().noquote() << "TCreaturesGameActionHandler: game action" << pGameAction->getType()
                             << "failed:" << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TCreaturesGameActionHandler::handleHighlightCreatureAction(
    std::shared_ptr<input::TGameActionCreature> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // The storage is told first, even for an unknown id, which makes it clear the hover; it
    // repaints the frames itself.
    m_pCreatureStorage->setHighlightedCreature(pGameAction->getCreatureID());
    // Stays empty, and so clears the world-map highlight, when the creature is unknown or the
    // mouse-target option is off.
    std::shared_ptr<appearances::TAppearanceInstance> pInstance;
    const auto pCreature = m_pCreatureStorage->getCreature(pGameAction->getCreatureID());
    if (pCreature && m_pClientOptions->generalOptions()->highlightMouseTarget())
    {
        pInstance = pCreature->getPlaceholderInstance();
    }
    m_pWorldMapRenderProvider->setHighlightedInstance(pInstance);
}

void TCreaturesGameActionHandler::handleFollowAction(std::shared_ptr<input::TGameActionCreature> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // The storage records the target and paints its frame before the message goes out; setting the
    // follow target also clears any attack target there.
    m_pCreatureStorage->setFollowTarget(pGameAction->getCreatureID());
    emit sendFollow(targetMessage<protobuf::protocol::GameclientMessageFollow>(pGameAction->getCreatureID()));
}

void TCreaturesGameActionHandler::handleStopFollowAction()
{
    // Nothing is sent when no follow target is set, so repeated stop actions cause no traffic.
    if (m_pCreatureStorage->getFollowTargetID() == 0)
    {
        return;
    }
    m_pCreatureStorage->setFollowTarget(0);
    emit sendFollow(targetMessage<protobuf::protocol::GameclientMessageFollow>(0));
}

void TCreaturesGameActionHandler::handleAttackAction(std::shared_ptr<input::TGameActionCreature> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // The storage also clears any follow target here, since it keeps the two targets exclusive.
    m_pCreatureStorage->setAttackTarget(pGameAction->getCreatureID());
    emit sendAttack(targetMessage<protobuf::protocol::GameclientMessageAttack>(pGameAction->getCreatureID()));
}

void TCreaturesGameActionHandler::handleStopAttackAction()
{
    // As with following, a stop with no attack target sends nothing.
    if (m_pCreatureStorage->getAttackTargetID() == 0)
    {
        return;
    }
    m_pCreatureStorage->setAttackTarget(0);
    emit sendAttack(targetMessage<protobuf::protocol::GameclientMessageAttack>(0));
}

void TCreaturesGameActionHandler::handleCopyCreatureNameAction(
    std::shared_ptr<input::TGameActionCreature> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // An id the storage does not know copies nothing to the clipboard.
    if (const auto pCreature = m_pCreatureStorage->getCreature(pGameAction->getCreatureID()))
    {
        m_pClipboardHelper->copyToClipboard(pCreature->getDisplayName());
    }
}

void TCreaturesGameActionHandler::handleLookAtCreatureAction(
    std::shared_ptr<input::TGameActionCreature> pGameAction)
{
    if (pGameAction)
    {
        // Only the creature id is sent; the storage is not consulted, so an id it does not know
        // still goes out.
        emit sendLookAtCreature(creatureMessage<protobuf::protocol::GameclientMessageLookAtCreature>(
            pGameAction->getCreatureID()));
    }
}

void TCreaturesGameActionHandler::handleInspectPlayerAction(
    std::shared_ptr<input::TGameActionCreatureWithName> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // The request code is the type's offset from GameActionInviteToInspectPlayer plus one. This
    // relies on the five inspection types being consecutive in the enum, starting at that one:
    // Invite gives 1 and the type one past it gives 2.
    auto Message =
        creatureMessage<protobuf::protocol::GameclientMessageInspectPlayer>(pGameAction->getCreatureID());
    // Codes 12 to 16 are the inspection requests 1 to 5.
    Message.set_action(static_cast<protobuf::protocol::InspectPlayerAction>(
        pGameAction->getType() - input::GameActionInviteToInspectPlayer + 1));
    emit sendInspectPlayer(Message);
}

void TCreaturesGameActionHandler::handleUseOnTargetAction(
    std::shared_ptr<input::TGameActionUseOnTarget> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // With an attack target the use lands on that creature. Without one, the action becomes a
    // plain use-with carrying the same location and object contexts.
    const quint32 AttackTargetID = m_pCreatureStorage->getAttackTargetID();
    if (AttackTargetID != 0)
    {
        emit publishGameAction(std::make_shared<input::TGameActionUseOnCreature>(
            pGameAction->getLocationContext(), pGameAction->getObjectContext(), AttackTargetID));
        return;
    }
    emit publishGameAction(std::make_shared<input::TGameActionUseWith>(pGameAction->getLocationContext(),
                                                                       pGameAction->getObjectContext()));
}

void TCreaturesGameActionHandler::handleUseOnYourselfAction(
    std::shared_ptr<input::TGameActionUseOnYourself> pGameAction)
{
    // A player id of 0 means no player is known, and the action is then dropped.
    const quint32 PlayerID = m_pCreatureStorage->getPlayerID();
    if (!pGameAction || PlayerID == 0)
    {
        return;
    }
    // Republished as a use on the player's own creature, with the original contexts.
    emit publishGameAction(std::make_shared<input::TGameActionUseOnCreature>(
        pGameAction->getLocationContext(), pGameAction->getObjectContext(), PlayerID));
}

void TCreaturesGameActionHandler::handleInviteToPartyAction(
    std::shared_ptr<input::TGameActionCreatureWithName> pGameAction)
{
    // Each party request carries only the creature id; the name held in the action is not sent.
    if (pGameAction)
    {
        emit sendInviteToParty(creatureMessage<protobuf::protocol::GameclientMessageInviteToParty>(
            pGameAction->getCreatureID()));
    }
}

void TCreaturesGameActionHandler::handleJoinPartyAction(
    std::shared_ptr<input::TGameActionCreatureWithName> pGameAction)
{
    if (pGameAction)
    {
        emit sendJoinParty(
            creatureMessage<protobuf::protocol::GameclientMessageJoinParty>(pGameAction->getCreatureID()));
    }
}

void TCreaturesGameActionHandler::handleRevokeInvitationAction(
    std::shared_ptr<input::TGameActionCreatureWithName> pGameAction)
{
    if (pGameAction)
    {
        emit sendRevokeInvitation(creatureMessage<protobuf::protocol::GameclientMessageRevokeInvitation>(
            pGameAction->getCreatureID()));
    }
}

void TCreaturesGameActionHandler::handlePassLeadershipAction(
    std::shared_ptr<input::TGameActionCreatureWithName> pGameAction)
{
    if (pGameAction)
    {
        emit sendPassLeadership(creatureMessage<protobuf::protocol::GameclientMessagePassLeadership>(
            pGameAction->getCreatureID()));
    }
}

void TCreaturesGameActionHandler::handleLeavePartyAction(
    std::shared_ptr<input::TGameActionSimple> pGameAction)
{
    // The action carries no data; its presence alone triggers an empty leave message.
    if (pGameAction)
    {
        emit sendLeaveParty(protobuf::protocol::GameclientMessageLeaveParty());
    }
}

void TCreaturesGameActionHandler::handleSetSharedExperienceAction(
    std::shared_ptr<input::TGameActionSetSharedExperience> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    protobuf::protocol::GameclientMessageShareExperience Message;
    // Any non-zero value from getEnabled counts as enabled.
    Message.set_enabled(pGameAction->getEnabled() != 0);
    emit sendShareExperience(Message);
}

void TCreaturesGameActionHandler::handleStartTalkingToNPCAction(
    std::shared_ptr<input::TGameActionStartTalkingToNPC> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Both creatures must be known; when either is missing nothing happens, not even the distance
    // notice.
    const auto pPlayer = m_pCreatureStorage->getPlayerCreature();
    const auto pNpc = m_pCreatureStorage->getCreature(pGameAction->getCreatureID());
    if (!pPlayer || !pNpc)
    {
        return;
    }
    // Example: a player at (100, 100, 7) and an NPC at (103, 98, 7) give (3, -2, 0), which is
    // close enough; an NPC at (104, 100, 7) or on floor 6 is too far.
    const worldmap::TWorldMapExtent Distance = pNpc->getPosition() - pPlayer->getPosition();
    if (std::abs(Distance.x) > TalkingDistance || std::abs(Distance.y) > TalkingDistance || Distance.z != 0)
    {
        // The refusal is shown locally as a status-line action; nothing is sent to the server.
        emit publishGameAction(input::makeStatusLineGameAction(qtTrId("you_are_too_far_away")));
        return;
    }
    // The local channel is opened first and the input text is set second, each as its own
    // published action in that order.
    emit publishGameAction(std::make_shared<input::TGameActionChatChannel>(
        input::GameActionOpenChatChannel, std::make_shared<chat::TLocalChatChannelIdentifier>()));
    emit publishGameAction(std::make_shared<input::TGameActionSetCurrentChatChannelInputText>("Hi", true));
}

void TCreaturesGameActionHandler::handleJoinAggressionAction(
    std::shared_ptr<input::TGameActionCreatureWithName> pGameAction)
{
    if (pGameAction)
    {
        // Sends only the creature id of the action.
        emit sendJoinAggression(creatureMessage<protobuf::protocol::GameclientMessageJoinAggression>(
            pGameAction->getCreatureID()));
    }
}

void TCreaturesGameActionHandler::handleAddGUITutorialMarkerAction(
    std::shared_ptr<input::TGameActionAddGUITutorialMarker> pGameAction)
{
    // Only a marker placed on a creature in the world map is handled. Any other context pair, or a
    // creature id the storage does not know, drops the action without republishing it.
    if (!pGameAction || !pGameAction->getLocationContext() || !pGameAction->getObjectContext())
    {
        return;
    }
    if (pGameAction->getLocationContext()->getType() != input::GameActionContextWorldMap ||
        pGameAction->getObjectContext()->getType() != input::GameActionContextCreature)
    {
        return;
    }
    const auto pObject =
        std::dynamic_pointer_cast<input::TObjectCreatureGameActionContext>(pGameAction->getObjectContext());
    const auto pCreature = pObject ? m_pCreatureStorage->getCreature(pObject->getCreatureID()) : nullptr;
    if (!pCreature)
    {
        return;
    }
    // The marker on a creature in the map window points at the field the creature stands on.
    pGameAction->setLocationContext(
        std::make_shared<input::TLocationWorldMapCoordinateContext>(pCreature->getPosition()));
    // The same action object, with its location context replaced, is published again.
    emit publishGameAction(pGameAction);
}

} // namespace quelm::creatures
