/*
 * Turns game actions into client protocol messages emitted as signals, or into follow-up actions
 * published back through publishGameAction. handleGameAction dispatches on the type code to one
 * handler per group of actions. Each handler casts the action to its concrete class, fills a
 * protobuf message from the action's location and object contexts through the context helper, and
 * emits it. An exception from any handler is caught and logged, not passed on. Opening in a new
 * window takes a container id from the container storage, and toggling fullscreen writes the
 * graphics options back.
 */
#include "input/genericgameactionhandler.h"
#include "shared/exceptiontext.h"

#include "config/clientoptions.h"
#include "config/graphicsoptions.h"
#include "gamemodel/defaultmessagecolor.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionbrowsefield.h"
#include "gamemodel/gameactioninspectobject.h"
#include "gamemodel/gameactionlook.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionmoveup.h"
#include "gamemodel/gameactionrequestresourcebalance.h"
#include "gamemodel/gameactionrotate.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactionthankyou.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/ifreecontaineridprovider.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "protocol/gameactioncontexthelper.h"
#include "protocol/protocolconversions.h"
#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QDebug>

#include <exception>
#include <stdexcept>

namespace quelm::input
{

namespace pb = quelm::protobuf::protocol;

namespace
{

// Moves the whole stack, whatever its size.
constexpr std::int32_t wholeStackAmount = 255;

// Builds a message whose position and object come from the action's contexts. TMessage needs
// mutable_position and mutable_object, and TAction needs getLocationContext and getObjectContext.
template <typename TMessage, typename TAction>
TMessage objectMessage(const protocol::TGameActionContextHelper& ContextHelper, const TAction& Action)
{
    TMessage message;
    ContextHelper.fillObjectPosition(Action.getLocationContext(), *message.mutable_position());
    ContextHelper.fillObjectIdentifier(Action.getObjectContext(), *message.mutable_object());
    return message;
}

// Unchecked downcast: the pointer must be non-null and the caller must already have matched its
// type code to TAction.
template <typename TAction> const TAction& as(const std::shared_ptr<IGameAction>& pGameAction)
{
    return static_cast<const TAction&>(*pGameAction);
}

// Returns the container id when the location is a container slot, and 0 for a null location or any
// other kind. Open uses it to reuse the id of the container the object sits in.
std::uint32_t containerIdOfOwnContainer(const std::shared_ptr<IGameActionContext>& pLocation)
{
    if (pLocation && pLocation->getType() == GameActionContextContainerWithSlot)
    {
        return static_cast<const TLocationContainerWithSlotGameActionContext&>(*pLocation).getContainerID();
    }
    return 0;
}

// Only these three protocol values pass; anything else makes the resource-balance handler throw.
bool isKnownResourceType(std::int32_t ResourceType)
{
    return ResourceType == pb::RESOURCE_TYPE_BANK_BALANCE ||
           ResourceType == pb::RESOURCE_TYPE_INVENTORY_BALANCE ||
           ResourceType == pb::RESOURCE_TYPE_PREY_BONUS_REROLLS;
}

} // namespace

TGenericGameActionHandler::TGenericGameActionHandler(
    std::shared_ptr<container::IFreeContainerIdProvider> pContainerStorage,
    std::shared_ptr<protocol::TGameActionContextHelper> pContextHelper,
    std::shared_ptr<config::TClientOptions> pClientOptions)
    : m_pContainerStorage(std::move(pContainerStorage)), m_pContextHelper(std::move(pContextHelper)),
      m_pClientOptions(std::move(pClientOptions))
{
}

// A null action is dropped without logging.
void TGenericGameActionHandler::handleGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    try
    {
        // Codes without a case fall to default and are ignored.
        switch (pGameAction->getType())
        {
        // These three send the same use message and differ only in the container id set in
        // handleUseAction.
        case GameActionUse:
        case GameActionOpen:
        case GameActionOpenInNewWindow:
            handleUseAction(pGameAction);
            break;
        case GameActionLook:
            handleLookAction(pGameAction);
            break;
        case GameActionInspectObject:
            handleInspectObjectAction(pGameAction);
            break;
        // Wrap and unwrap are both read through TGameActionUse and send the same toggle message.
        case GameActionWrap:
        case GameActionUnwrap:
            handleWrapAndUnwrapAction(pGameAction);
            break;
        case GameActionRotate:
            handleRotateAction(pGameAction);
            break;
        case GameActionBrowseField:
            handleBrowseFieldAction(pGameAction);
            break;
        case GameActionMoveUp:
            handleMoveUpAction(pGameAction);
            break;
        case GameActionQuitGame:
            handleQuitGameAction(pGameAction);
            break;
        case GameActionChangeCharacter:
            handleChangeCharacterAction(pGameAction);
            break;
        case GameActionThankYou:
            handleThankYouAction(pGameAction);
            break;
        case GameActionToggleFullscreen:
            handleToggleFullscreenAction(pGameAction);
            break;
        case GameActionSmartClick:
            // A smart click carries another action, which is republished rather than handled here;
            // an empty wrapped action is dropped.
            if (const auto& pWrapped = as<TGameActionSmartClick>(pGameAction).getWrappedGameAction())
            {
                emit publishGameAction(pWrapped);
            }
            break;
        case GameActionRequestResourceBalance:
            handleRequestResourceBalanceAction(pGameAction);
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        // Logs the type and a description of the exception; the action is dropped and nothing is
        // rethrown.
        qWarning().noquote() << "Game action" << pGameAction->getType()
                             << "failed:" << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TGenericGameActionHandler::handleLookAction(std::shared_ptr<IGameAction> pGameAction)
{
    emit sendLook(
        objectMessage<pb::GameclientMessageLook>(*m_pContextHelper, as<TGameActionLook>(pGameAction)));
}

void TGenericGameActionHandler::handleInspectObjectAction(std::shared_ptr<IGameAction> pGameAction)
{
    // Only the position is filled, with the kind set to position; the object context is not read.
    pb::GameclientMessageInspectObject message;
    message.set_kind(pb::INSPECTION_KIND_POSITION);
    m_pContextHelper->fillObjectPosition(as<TGameActionInspectObject>(pGameAction).getLocationContext(),
                                         *message.mutable_position());
    emit sendInspectObject(message);
}

void TGenericGameActionHandler::handleUseAction(std::shared_ptr<IGameAction> pGameAction)
{
    const auto& use = as<TGameActionUse>(pGameAction);
    auto message = objectMessage<pb::GameclientMessageUseObject>(*m_pContextHelper, use);
    // Plain use leaves container_id unset.
    if (pGameAction->getType() == GameActionOpen)
    {
        message.set_container_id(containerIdOfOwnContainer(use.getLocationContext()));
    }
    else if (pGameAction->getType() == GameActionOpenInNewWindow)
    {
        const auto FreeContainerID = m_pContainerStorage->nextFreeContainerId();
        // Every window is in use; any id would replace an open container.
        if (!FreeContainerID)
        {
            qWarning() << "No container window is free; the container is not opened";
            return;
        }
        message.set_container_id(*FreeContainerID);
    }
    emit sendUseObject(message);
}

void TGenericGameActionHandler::handleBrowseFieldAction(std::shared_ptr<IGameAction> pGameAction)
{
    // Only the two world-map context types carry a coordinate; a null or any other location sends
    // nothing.
    const auto& pLocation = as<TGameActionBrowseField>(pGameAction).getLocationContext();
    if (!pLocation)
    {
        return;
    }
    pb::GameclientMessageBrowseField message;
    switch (pLocation->getType())
    {
    case GameActionContextWorldMapCoordinate:
        protocol::setProtobufCoordinate(
            *message.mutable_position(),
            static_cast<const TLocationWorldMapCoordinateContext&>(*pLocation).getCoordinate());
        break;
    case GameActionContextWorldMapCoordinateWithStackPosition:
        protocol::setProtobufCoordinate(
            *message.mutable_position(),
            static_cast<const TLocationWorldMapCoordinateWithStackPositionContext&>(*pLocation)
                .getCoordinate());
        break;
    default:
        // Only a map field can be browsed.
        return;
    }
    emit sendBrowseField(message);
}

void TGenericGameActionHandler::handleMoveUpAction(std::shared_ptr<IGameAction> pGameAction)
{
    const auto& moveUp = as<TGameActionMoveUp>(pGameAction);
    const auto& pLocation = moveUp.getLocationContext();
    // Only an object in a container slot can move up; any other location is ignored.
    if (!pLocation || pLocation->getType() != GameActionContextContainerWithSlot)
    {
        return;
    }
    // Builds a move from the object's slot to the same container id at wholeContainerSlot, for
    // wholeStackAmount. It is published as a new action, so its own handler sends it, not this
    // one.
    const auto pWholeContainer = std::make_shared<TLocationContainerWithSlotGameActionContext>(
        static_cast<const TLocationContainerWithSlotGameActionContext&>(*pLocation).getContainerID(),
        TLocationContainerWithSlotGameActionContext::wholeContainerSlot);
    auto pMove =
        std::make_shared<TGameActionMoveObject>(pLocation, moveUp.getObjectContext(), wholeStackAmount);
    pMove->setDestinationLocationContext(pWholeContainer);
    emit publishGameAction(pMove);
}

void TGenericGameActionHandler::handleWrapAndUnwrapAction(std::shared_ptr<IGameAction> pGameAction)
{
    emit sendToggleWrapState(objectMessage<pb::GameclientMessageToggleWrapState>(
        *m_pContextHelper, as<TGameActionUse>(pGameAction)));
}

void TGenericGameActionHandler::handleRotateAction(std::shared_ptr<IGameAction> pGameAction)
{
    emit sendTurnObject(objectMessage<pb::GameclientMessageTurnObject>(*m_pContextHelper,
                                                                       as<TGameActionRotate>(pGameAction)));
}

void TGenericGameActionHandler::handleQuitGameAction(std::shared_ptr<IGameAction>)
{
    emit sendQuitGame(pb::GameclientMessageQuitGame());
}

void TGenericGameActionHandler::handleChangeCharacterAction(std::shared_ptr<IGameAction>)
{
    emit showCharacterSelectionDialog();
}

void TGenericGameActionHandler::handleThankYouAction(std::shared_ptr<IGameAction> pGameAction)
{
    // The statement id is cast to an unsigned 32-bit value for the message.
    pb::GameclientMessageThankYou message;
    message.set_statement_id(
        static_cast<std::uint32_t>(as<TGameActionThankYou>(pGameAction).getStatementID()));
    emit sendThankYou(message);
    // One translated text is shown twice: in the system chat and beneath the map centre.
    const QString text = qtTrId("thank_you_for_your_feedback");
    emit publishGameAction(std::make_shared<TGameActionAddTextMessage>(GameActionAddSystemChatMessage, text,
                                                                       defaultMessageColor()));
    emit publishGameAction(std::make_shared<TGameActionAddTextMessage>(GameActionShowMessageBeneathMapCentre,
                                                                       text, defaultMessageColor()));
}

void TGenericGameActionHandler::handleToggleFullscreenAction(std::shared_ptr<IGameAction>)
{
    // Works on a local copy: flips borderlessWindow and writes the whole options back. No message
    // is sent.
    config::TGraphicsOptions options = m_pClientOptions->graphicsOptions();
    options.borderlessWindow = !options.borderlessWindow;
    m_pClientOptions->setGraphicsOptions(options);
}

void TGenericGameActionHandler::handleRequestResourceBalanceAction(std::shared_ptr<IGameAction> pGameAction)
{
    const std::int32_t resourceType = as<TGameActionRequestResourceBalance>(pGameAction).getResourceType();
    // The throw is caught in handleGameAction and logged, so nothing is sent for an unknown type.
    if (!isKnownResourceType(resourceType))
    {
        throw std::invalid_argument("Invalid enum value");
    }
    pb::GameclientMessageRequestResourceBalance message;
    message.set_resource_type(static_cast<pb::ResourceType>(resourceType));
    emit sendRequestResourceBalance(message);
}

} // namespace quelm::input
