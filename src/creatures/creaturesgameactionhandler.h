/*
 * Declares the QObject that takes creature game actions through its slots and answers with
 * protobuf messages on its send signals or with new actions on publishGameAction.
 */
#pragma once

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::shared
{
class TQuelmClipboardHelper;
}

namespace quelm::input
{
// Forward declarations keep the game-action headers out of this header; only the source file
// includes them.
class IGameAction;
class TGameActionAddGUITutorialMarker;
class TGameActionCreature;
class TGameActionCreatureWithName;
class TGameActionSetSharedExperience;
class TGameActionSimple;
class TGameActionStartTalkingToNPC;
class TGameActionUseOnTarget;
class TGameActionUseOnYourself;
} // namespace quelm::input

namespace quelm::creatures
{

class IHighlightedInstanceHolder;
class TCreatureStorage;

// Carries out the player's intents about creatures: targets, look and inspect, highlight, party
// commands, talking to NPCs and the use actions that aim at a creature.
class TCreaturesGameActionHandler : public QObject
{
    Q_OBJECT

public:
    // All four collaborators are shared with the rest of the client; the handlers both read and
    // change the storage.
    TCreaturesGameActionHandler(std::shared_ptr<TCreatureStorage> pCreatureStorage,
                                std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
                                std::shared_ptr<IHighlightedInstanceHolder> pWorldMapRenderProvider,
                                std::shared_ptr<config::TClientOptions> pClientOptions);
    ~TCreaturesGameActionHandler() override;

signals:
    // Carries actions derived here: use-on-creature, use-with, status-line and chat actions, and
    // the tutorial marker re-aimed at a creature's field.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    // Each send signal carries one finished protobuf request by value.
    void sendAttack(quelm::protobuf::protocol::GameclientMessageAttack AttackMessage);
    void sendFollow(quelm::protobuf::protocol::GameclientMessageFollow FollowMessage);
    void sendLookAtCreature(quelm::protobuf::protocol::GameclientMessageLookAtCreature LookAtCreatureMessage);
    void sendInspectPlayer(quelm::protobuf::protocol::GameclientMessageInspectPlayer InspectPlayerMessage);
    void sendInviteToParty(quelm::protobuf::protocol::GameclientMessageInviteToParty PartyMessage);
    void sendJoinParty(quelm::protobuf::protocol::GameclientMessageJoinParty PartyMessage);
    void sendRevokeInvitation(quelm::protobuf::protocol::GameclientMessageRevokeInvitation PartyMessage);
    void sendPassLeadership(quelm::protobuf::protocol::GameclientMessagePassLeadership PartyMessage);
    // Emitted with an empty message.
    void sendLeaveParty(quelm::protobuf::protocol::GameclientMessageLeaveParty PartyMessage);
    void
    sendShareExperience(quelm::protobuf::protocol::GameclientMessageShareExperience ShareExperienceMessage);
    void sendJoinAggression(quelm::protobuf::protocol::GameclientMessageJoinAggression JoinAggressionMessage);

public slots:
    // Dispatches by type and catches and logs any exception from the handler it calls. The other
    // slots can also be connected directly, and each of them ignores a null action.
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void handleHighlightCreatureAction(std::shared_ptr<quelm::input::TGameActionCreature> pGameAction);
    void handleFollowAction(std::shared_ptr<quelm::input::TGameActionCreature> pGameAction);
    // The stop slots take no action object and send nothing when no target of their kind is set.
    void handleStopFollowAction();
    void handleAttackAction(std::shared_ptr<quelm::input::TGameActionCreature> pGameAction);
    void handleStopAttackAction();
    void handleCopyCreatureNameAction(std::shared_ptr<quelm::input::TGameActionCreature> pGameAction);
    void handleLookAtCreatureAction(std::shared_ptr<quelm::input::TGameActionCreature> pGameAction);
    void handleInspectPlayerAction(std::shared_ptr<quelm::input::TGameActionCreatureWithName> pGameAction);
    void handleUseOnTargetAction(std::shared_ptr<quelm::input::TGameActionUseOnTarget> pGameAction);
    void handleUseOnYourselfAction(std::shared_ptr<quelm::input::TGameActionUseOnYourself> pGameAction);
    void handleInviteToPartyAction(std::shared_ptr<quelm::input::TGameActionCreatureWithName> pGameAction);
    void handleJoinPartyAction(std::shared_ptr<quelm::input::TGameActionCreatureWithName> pGameAction);
    void handleRevokeInvitationAction(std::shared_ptr<quelm::input::TGameActionCreatureWithName> pGameAction);
    void handlePassLeadershipAction(std::shared_ptr<quelm::input::TGameActionCreatureWithName> pGameAction);
    void handleLeavePartyAction(std::shared_ptr<quelm::input::TGameActionSimple> pGameAction);
    void handleSetSharedExperienceAction(
        std::shared_ptr<quelm::input::TGameActionSetSharedExperience> pGameAction);
    void
    handleStartTalkingToNPCAction(std::shared_ptr<quelm::input::TGameActionStartTalkingToNPC> pGameAction);
    void handleJoinAggressionAction(std::shared_ptr<quelm::input::TGameActionCreatureWithName> pGameAction);
    void handleAddGUITutorialMarkerAction(
        std::shared_ptr<quelm::input::TGameActionAddGUITutorialMarker> pGameAction);

private:
    // Holds the player id, the targets and the hovered creature, which the handlers read and set.
    std::shared_ptr<TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<shared::TQuelmClipboardHelper> m_pClipboardHelper;
    // Receives the placeholder instance to highlight, or an empty pointer to clear it.
    std::shared_ptr<IHighlightedInstanceHolder> m_pWorldMapRenderProvider;
    // Read on each highlight, so a changed mouse-target option applies from the next one.
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
};

} // namespace quelm::creatures
