/*
 * Turns container-related input actions into outgoing protocol messages or container-storage
 * updates. handleGameAction dispatches on the action's type to one handler per kind. Move and
 * equip build a message and hand it out through the sendMoveObject or sendEquipObject signals,
 * while tutorial-marker actions write straight into the container storage. The injected storages
 * and helper are used without null checks, so all three must be set.
 */
#include "container/containergameactionhandler.h"
#include "shared/exceptiontext.h"

#include "container/containerstorage.h"
#include "container/itemcountstorage.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "protocol/gameactioncontexthelper.h"
#include "protocol/protocolconversions.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <exception>

namespace quelm::container
{

namespace protobuf = quelm::protobuf::protocol;

TContainerGameActionHandler::TContainerGameActionHandler(
    std::shared_ptr<TContainerStorage> pContainerStorage,
    std::shared_ptr<TItemCountStorage> pItemCountStorage,
    std::shared_ptr<protocol::TGameActionContextHelper> pGameActionContextHelper)
    : m_pContainerStorage(std::move(pContainerStorage)), m_pItemCountStorage(std::move(pItemCountStorage)),
      m_pGameActionContextHelper(std::move(pGameActionContextHelper))
{
}

TContainerGameActionHandler::~TContainerGameActionHandler() = default;

void TContainerGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Actions arrive inside the router's emission; nothing may escape into it.
    try
    {
        // A cast to the wrong class yields an empty pointer, on which every handler that reads the
        // action returns.
        switch (pGameAction->getType())
        {
        case input::GameActionTryToEquip:
            handleTryToEquipGameAction(std::dynamic_pointer_cast<input::TGameActionTryToEquip>(pGameAction));
            break;
        case input::GameActionMoveObject:
            handleMoveObjectGameAction(std::dynamic_pointer_cast<input::TGameActionMoveObject>(pGameAction));
            break;
        case input::GameActionAddGUITutorialMarker:
            handleAddGUITutorialMarkerGameAction(
                std::dynamic_pointer_cast<input::TGameActionAddGUITutorialMarker>(pGameAction));
            break;
        case input::GameActionRemoveAllTutorialMarkers:
            handleRemoveAllTutorialMarkersGameAction(
                std::dynamic_pointer_cast<input::TGameActionRemoveAllTutorialMarkers>(pGameAction));
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        // Logs the action type and the current exception's text and carries on; the action is
        // dropped.
        qWarning() << "Container game action" << pGameAction->getType()
                   << "dropped:" << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TContainerGameActionHandler::handleMoveObjectGameAction(
    std::shared_ptr<input::TGameActionMoveObject> pGameAction)
{
    if (!pGameAction || !pGameAction->getDestinationLocationContext())
    {
        return;
    }
    const auto& pDestination = pGameAction->getDestinationLocationContext();
    const std::int32_t DestinationKind = pDestination->getType();
    // Moves onto the world map and elsewhere belong to other handlers.
    if (DestinationKind != input::GameActionContextContainerWithSlot &&
        DestinationKind != input::GameActionContextInventory)
    {
        return;
    }

    // The count below is clamped: 300 becomes 255, and -5 becomes 0.
    protobuf::GameclientMessageMoveObject Message;
    // The count is one byte on the wire; a larger amount moves the most it can say.
    Message.set_count(quint32(std::clamp(pGameAction->getAmount(), 0, 255)));
    // The helper writes destination, source and object into the message, and the test below reads
    // the positions back from it, so it compares exactly what would be sent.
    m_pGameActionContextHelper->fillObjectPosition(pDestination, *Message.mutable_destination());
    m_pGameActionContextHelper->fillObjectPosition(pGameAction->getSourceLocationContext(),
                                                   *Message.mutable_position());
    m_pGameActionContextHelper->fillObjectIdentifier(pGameAction->getObjectContext(),
                                                     *Message.mutable_object());

    const auto& Source = Message.position();
    const auto& Destination = Message.destination();
    // A move onto the slot it comes from changes nothing.
    const bool BothInContainers = Source.has_container_position() && Destination.has_container_position();
    const bool BothInInventory = Source.has_inventory_position() && Destination.has_inventory_position();
    // Only positions of the destination's kind are compared: a container slot onto the same
    // container slot, or an inventory slot onto the same inventory slot. A move from a container
    // into the inventory is always sent.
    const bool BothOfDestinationKind =
        DestinationKind == input::GameActionContextContainerWithSlot ? BothInContainers : BothInInventory;
    const bool IsOntoItself = BothOfDestinationKind && protocol::isSameProtobufMessage(Source, Destination);
    if (!IsOntoItself)
    {
        emit sendMoveObject(Message);
    }
}

void TContainerGameActionHandler::handleTryToEquipGameAction(
    std::shared_ptr<input::TGameActionTryToEquip> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // A reference into the action, which pGameAction keeps alive for the whole call.
    const TObjectTypeKey& Key = pGameAction->getObjectTypeKey();
    // Only what the server last said the player carries can be equipped.
    if (m_pItemCountStorage->getCount(Key) == 0)
    {
        return;
    }
    protobuf::GameclientMessageEquipObject Message;
    Message.mutable_object()->set_id(Key.appearanceTypeID);
    // The data field carries the liquid type only when withLiquid is exactly 1; any other value
    // sends 0.
    Message.mutable_object()->set_data(Key.withLiquid == 1 ? Key.liquidType : 0);
    emit sendEquipObject(Message);
}

void TContainerGameActionHandler::handleRemoveAllTutorialMarkersGameAction(
    std::shared_ptr<input::TGameActionRemoveAllTutorialMarkers>)
{
    // Clears the markers without reading the action, so an empty pointer from the cast does no
    // harm here.
    m_pContainerStorage->removeAllTutorialMarkers();
}

void TContainerGameActionHandler::handleAddGUITutorialMarkerGameAction(
    std::shared_ptr<input::TGameActionAddGUITutorialMarker> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    const auto& pLocation = pGameAction->getLocationContext();
    // Inventory contexts are tried first; a location of neither kind, or an empty one, is ignored
    // without a warning.
    if (const auto pInventory =
            std::dynamic_pointer_cast<input::TLocationInventoryGameActionContext>(pLocation))
    {
        m_pContainerStorage->setInventoryTutorialMarker(pGameAction->getMarkerID(),
                                                        pInventory->getInventorySlot());
    }
    else if (const auto pContainerSlot =
                 std::dynamic_pointer_cast<input::TLocationContainerWithSlotGameActionContext>(pLocation))
    {
        m_pContainerStorage->setContainerTutorialMarker(
            pGameAction->getMarkerID(), pContainerSlot->getContainerID(), quint32(pContainerSlot->getSlot()));
    }
}

} // namespace quelm::container
