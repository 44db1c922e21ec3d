/*
 * Applies the server's container and inventory messages to the shared container storage and item
 * count storage. Each handler reads the protobuf fields, builds object appearances through
 * makeObject where the message carries them, and hands the result to a storage call; the storage
 * emits the signals that redraw the windows. The request slots go the other way: each builds one
 * client message and emits it at once. The page requests first ask the storage which index to seek
 * to.
 */
#include "container/containerprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/objectappearanceinstance.h"
#include "container/container.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"
#include "container/itemcountstorage.h"
#include "protocol/protocolconversions.h"
#include "shared/iclockservice.h"

namespace quelm::container
{

namespace protocol = quelm::protobuf::protocol;

TContainerProtocolMessageHandler::TContainerProtocolMessageHandler(
    std::shared_ptr<TContainerStorage> pContainerStorage,
    std::shared_ptr<TItemCountStorage> pItemCountStorage,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<::shared::IClockService> pClock)
    : m_pContainerStorage(std::move(pContainerStorage)), m_pItemCountStorage(std::move(pItemCountStorage)),
      m_pAppearanceInstanceFactory(std::move(pAppearanceInstanceFactory)), m_pClock(std::move(pClock))
{
}

TContainerProtocolMessageHandler::~TContainerProtocolMessageHandler() = default;

void TContainerProtocolMessageHandler::handleSetInventoryMessage(
    const protocol::GameserverMessageSetInventory& Message)
{
    // A message without an appearance instance passes nullptr, so the slot ends up empty, the same
    // as a delete message would leave it.
    const int Slot = quelm::protocol::inventorySlotFromProtobuf(Message.slot());
    m_pContainerStorage->getInventoryContainer()->setSlot(
        Slot, Message.has_appearance_instance() ? makeObject(Message.appearance_instance()) : nullptr);
}

void TContainerProtocolMessageHandler::handleDeleteInventoryMessage(
    const protocol::GameserverMessageDeleteInventory& Message)
{
    const int Slot = quelm::protocol::inventorySlotFromProtobuf(Message.slot());
    m_pContainerStorage->getInventoryContainer()->setSlot(Slot, nullptr);
}

void TContainerProtocolMessageHandler::handlePlayerInventoryMessage(
    const protocol::GameserverMessagePlayerInventory& Message)
{
    // The message carries the whole inventory, so the old counts are dropped first. A type that is
    // missing from this list has no count afterwards rather than its previous one.
    m_pItemCountStorage->clear();
    for (const auto& Item : Message.items())
    {
        // The protobuf object id is narrowed to the 16-bit type id that the appearance lookup and
        // the key use.
        const quint16 TypeID = quint16(Item.object().id());
        const auto& Type =
            m_pAppearanceInstanceFactory->appearanceType(appearances::EAppearanceCategory::Objects, TypeID);
        // Liquid containers of one type are different kinds by their liquid; for other types the
        // data byte means nothing.
        const TObjectTypeKey Key = Type.isLiquid()
                                       ? TObjectTypeKey{TypeID, 1, quint8(Item.object().data()), 0}
                                       : TObjectTypeKey{TypeID, 0, 0, 0};
        // Each item gets one setCount call with its key. For example, a liquid type 100 holding
        // data 3 is counted under {100, 1, 3, 0}, while a non-liquid type 100 is counted under
        // {100, 0, 0, 0}.
        m_pItemCountStorage->setCount(Key, Item.amount());
    }
}

void TContainerProtocolMessageHandler::handleContainerMessage(
    const protocol::GameserverMessageContainer& Message)
{
    // The objects that follow fill the shown page in message order, after the paging fields (total
    // count, first index) are set.
    TContainer Container(TContainerID(Message.container_id()), makeObject(Message.appearance_instance()),
                         QString::fromStdString(Message.name()), Message.capacity(), Message.has_parent(),
                         Message.is_updatable(), Message.has_pages(), Message.total_objects(),
                         Message.first_index());
    for (const auto& Object : Message.objects())
    {
        Container.appendObject(makeObject(Object));
    }
    // The stack object is copied into a shared pointer. addContainer replaces any container
    // already open under the same id and reports it as new.
    m_pContainerStorage->addContainer(std::make_shared<TContainer>(Container));
}

void TContainerProtocolMessageHandler::handleCloseContainerMessage(
    const protocol::GameserverMessageCloseContainer& Message)
{
    // An id that is not open is ignored by the storage, so a repeated close emits nothing.
    m_pContainerStorage->removeContainer(TContainerID(Message.container_id()));
}

void TContainerProtocolMessageHandler::handleChangeInContainerMessage(
    const protocol::GameserverMessageChangeInContainer& Message)
{
    // The storage redraws only when changeObject on the container reports a change.
    m_pContainerStorage->changeInContainer(
        TContainerID(Message.container_id()), Message.slot(),
        Message.has_appearance_instance() ? makeObject(Message.appearance_instance()) : nullptr);
}

void TContainerProtocolMessageHandler::handleDeleteInContainerMessage(
    const protocol::GameserverMessageDeleteInContainer& Message)
{
    // The appearance here is the object that moves up from the next page to fill the gap. Without
    // one, the storage only removes the slot.
    m_pContainerStorage->deleteInContainer(
        TContainerID(Message.container_id()), Message.slot(),
        Message.has_appearance_instance() ? makeObject(Message.appearance_instance()) : nullptr);
}

void TContainerProtocolMessageHandler::handleCreateInContainerMessage(
    const protocol::GameserverMessageCreateInContainer& Message)
{
    // Without an appearance, the object was created on a page that is not shown, and the storage
    // only raises the total count.
    m_pContainerStorage->createInContainer(
        TContainerID(Message.container_id()), Message.slot(),
        Message.has_appearance_instance() ? makeObject(Message.appearance_instance()) : nullptr);
}

void TContainerProtocolMessageHandler::requestCloseContainer(TContainerID ContainerID)
{
    protocol::GameclientMessageCloseContainer Message;
    Message.set_container_id(ContainerID);
    // Nothing changes locally; the window closes when the server answers with a close container
    // message.
    emit sendCloseContainerMessage(Message);
}

void TContainerProtocolMessageHandler::requestUpContainer(TContainerID ContainerID)
{
    protocol::GameclientMessageUpContainer Message;
    Message.set_container_id(ContainerID);
    emit sendUpContainerMessage(Message);
}

void TContainerProtocolMessageHandler::requestNextPageForContainer(TContainerID ContainerID)
{
    protocol::GameclientMessageSeekInContainer Message;
    Message.set_container_id(ContainerID);
    // The index comes from the container's own paging state. A container that is not open yields
    // 0, so the seek then asks for the start.
    Message.set_index(m_pContainerStorage->getNextPageFirstIndex(ContainerID));
    emit sendSeekInContainerMessage(Message);
}

void TContainerProtocolMessageHandler::requestPreviousPageForContainer(TContainerID ContainerID)
{
    protocol::GameclientMessageSeekInContainer Message;
    Message.set_container_id(ContainerID);
    Message.set_index(m_pContainerStorage->getPreviousPageFirstIndex(ContainerID));
    emit sendSeekInContainerMessage(Message);
}

appearances::TAppearanceInstancePointer
TContainerProtocolMessageHandler::makeObject(const protocol::AppearanceInstance& Message)
{
    // Container and inventory objects are not on the map, so they get the origin coordinate. The
    // current clock time is the start time for their animations.
    return m_pAppearanceInstanceFactory->createInstanceFromProtobuf(Message, ::shared::TCoordinate(0, 0, 0),
                                                                    m_pClock->getElapsedMilliseconds());
}

} // namespace quelm::container
