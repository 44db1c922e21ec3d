/*
 * Exercises TContainerProtocolMessageHandler end to end through a TProtocolMessageQueue: server
 * envelopes are enqueued, the queue emits a typed signal for each one, the handler updates
 * TContainerStorage and TItemCountStorage, and client requests go back out through the queue's
 * send slots. The fixture records every outgoing client envelope and every connectionError text,
 * so tests can check what was sent and whether bad input ended the connection. The handler and the
 * queue share one fake clock, so animation start times can be predicted. Tests cover opening and
 * replacing containers, creating, changing and deleting in slots, paging and close requests,
 * inventory slots and the player's item counts.
 */
#include "containerobjects.h"

#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/liquidobjectappearanceinstance.h"
#include "container/container.h"
#include "container/containerprotocolmessagehandler.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"
#include "container/itemcountstorage.h"
#include "protocol/protocolmessagequeue.h"
#include "support/fakeclockservice.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::protobuf::protocol;
using quelm::container::TContainer;
using quelm::container::TContainerProtocolMessageHandler;
using quelm::container::TContainerStorage;
using quelm::container::TItemCountStorage;
using quelm::container::TObjectTypeKey;
using quelm::protocol::TProtocolMessageQueue;
namespace generated = quelm::assetgenerator::object;
using quelm::test::TContainerObjects;

// The handler wired to a protocol message queue as a session wires it: server envelopes go in at the
// queue, client envelopes come out of it.
class ContainerProtocol : public ::testing::Test
{
protected:
    ContainerProtocol()
    {
        using H = TContainerProtocolMessageHandler;
        using Q = TProtocolMessageQueue;
        // Each received-message signal of the queue is tied to the matching handler slot; a
        // message type left out here would reach the queue and change nothing.
        QObject::connect(&m_Queue, &Q::receivedSetInventoryMessage, &m_Handler,
                         &H::handleSetInventoryMessage);
        QObject::connect(&m_Queue, &Q::receivedDeleteInventoryMessage, &m_Handler,
                         &H::handleDeleteInventoryMessage);
        QObject::connect(&m_Queue, &Q::receivedPlayerInventoryMessage, &m_Handler,
                         &H::handlePlayerInventoryMessage);
        QObject::connect(&m_Queue, &Q::receivedContainerMessage, &m_Handler, &H::handleContainerMessage);
        QObject::connect(&m_Queue, &Q::receivedCloseContainerMessage, &m_Handler,
                         &H::handleCloseContainerMessage);
        QObject::connect(&m_Queue, &Q::receivedChangeInContainerMessage, &m_Handler,
                         &H::handleChangeInContainerMessage);
        QObject::connect(&m_Queue, &Q::receivedDeleteInContainerMessage, &m_Handler,
                         &H::handleDeleteInContainerMessage);
        QObject::connect(&m_Queue, &Q::receivedCreateInContainerMessage, &m_Handler,
                         &H::handleCreateInContainerMessage);
        // Requests from the handler go through the queue's send slots, so they leave as client
        // envelopes like a session's would.
        QObject::connect(&m_Handler, &H::sendCloseContainerMessage, &m_Queue, &Q::sendCloseContainer);
        QObject::connect(&m_Handler, &H::sendUpContainerMessage, &m_Queue, &Q::sendUpContainer);
        QObject::connect(&m_Handler, &H::sendSeekInContainerMessage, &m_Queue, &Q::sendSeekInContainer);
        // Every envelope the queue makes ready is kept in m_Sent in order.
        QObject::connect(&m_Queue, &Q::clientMessageReadyToProcess,
                         [this](const std::shared_ptr<GameclientMessage>& pMessage)
                         { m_Sent.push_back(pMessage); });
        // Errors are stored as text, so a test can search them for the reason.
        QObject::connect(&m_Queue, &Q::connectionError,
                         [this](const QString& Error) { m_Errors.push_back(Error.toStdString()); });
    }

    // Wraps one server message in a GameserverMessage envelope under its extension, lets Fill set
    // its fields and enqueues it; the tests check the results right after, so handling finishes
    // before enqueueIncomingMessage returns. None of the tests use the returned pointer.
    template <class TMessage> TMessage* receive(std::function<void(TMessage&)> Fill)
    {
        auto pEnvelope = std::make_shared<GameserverMessage>();
        TMessage* pMessage = pEnvelope->MutableExtension(TMessage::extension);
        Fill(*pMessage);
        m_Queue.enqueueIncomingMessage(pEnvelope);
        return pMessage;
    }

    // Sends a paged container message with a chest appearance, every flag set and Objects coin
    // stacks counting 1, 2, 3 and on, so shownCounts shows both which objects are held and in what
    // order.
    void openContainer(quint32 ID, quint32 Capacity, quint32 Total, quint32 FirstIndex, int Objects,
                       const char* Name = "brown backpack")
    {
        receive<GameserverMessageContainer>(
            [&](GameserverMessageContainer& Message)
            {
                Message.set_container_id(ID);
                *Message.mutable_appearance_instance() = TContainerObjects::plain(generated::Chest);
                Message.set_name(Name);
                Message.set_capacity(Capacity);
                Message.set_has_parent(true);
                Message.set_is_updatable(true);
                Message.set_has_pages(true);
                Message.set_total_objects(Total);
                Message.set_first_index(FirstIndex);
                for (int Index = 0; Index < Objects; ++Index)
                {
                    *Message.add_objects() = TContainerObjects::stack(generated::Coins, quint32(Index + 1));
                }
            });
    }

    // The stack counts shown in the container, in slot order.
    std::vector<int> shownCounts(quint8 ID) const
    {
        std::vector<int> Counts;
        // Expects container ID to be open; getContainer returning null here would be dereferenced.
        for (const auto& pObject : m_pStorage->getContainer(ID)->getObjects())
        {
            const auto* pStack =
                dynamic_cast<const quelm::appearances::TCumulativeObjectAppearanceInstance*>(pObject.get());
            Counts.push_back(pStack ? pStack->count() : -1);
        }
        return Counts;
    }

    TContainerObjects m_Objects;
    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<TContainerStorage> m_pStorage = std::make_shared<TContainerStorage>();
    std::shared_ptr<TItemCountStorage> m_pItemCounts = std::make_shared<TItemCountStorage>();
    // The handler builds instances with the same factory as m_Objects and takes its time from the
    // shared fake clock.
    TContainerProtocolMessageHandler m_Handler{m_pStorage, m_pItemCounts, m_Objects.factory(), m_pClock};
    TProtocolMessageQueue m_Queue{nullptr, m_pClock};
    std::vector<std::shared_ptr<GameclientMessage>> m_Sent;
    std::vector<std::string> m_Errors;
};

TEST_F(ContainerProtocol, AContainerMessageOpensTheContainer)
{
    QSignalSpy Updated(m_pStorage.get(), &TContainerStorage::containerUpdated);
    // The clock stands at 1500 ms when the container opens, which is why the chest's animation
    // start time below is 1500.
    m_pClock->advanceMilliseconds(1500);

    openContainer(2, 20, 5, 0, 5);

    const auto pContainer = m_pStorage->getContainer(2);
    ASSERT_TRUE(pContainer);
    EXPECT_EQ(pContainer->getName(), "brown backpack");
    EXPECT_EQ(pContainer->getCaption(), "Brown Backpack");
    EXPECT_EQ(pContainer->getCapacity(), 20u);
    EXPECT_TRUE(pContainer->hasParent());
    EXPECT_TRUE(pContainer->isUpdatable());
    EXPECT_TRUE(pContainer->isPaginated());
    EXPECT_EQ(pContainer->getTotalObjectCount(), 5u);
    EXPECT_EQ(pContainer->getFirstIndex(), 0u);
    // Five coin stacks listed give the counts 1 to 5 in slot order.
    EXPECT_EQ(shownCounts(2), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(pContainer->getAppearanceInstance());
    EXPECT_EQ(pContainer->getAppearanceInstance()->appearanceType()->m_ID, generated::Chest);
    EXPECT_EQ(pContainer->getAppearanceInstance()->animationStartTime(), 1500);
    ASSERT_EQ(Updated.count(), 1);
    // The one containerUpdated signal carries true as its second argument.
    EXPECT_EQ(Updated.at(0).at(1).toBool(), true);
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(ContainerProtocol, ASecondContainerMessageReplacesTheWholeContainer)
{
    openContainer(2, 20, 5, 0, 5);
    // A tutorial marker is set on container 2, which the next container message must drop.
    m_pStorage->setContainerTutorialMarker(8, 2, 1);

    // The second message for ID 2 brings new name, capacity and objects, and the container built
    // from it has no marker on slot 1.
    openContainer(2, 8, 1, 0, 1, "bag");

    const auto pContainer = m_pStorage->getContainer(2);
    EXPECT_EQ(pContainer->getCaption(), "Bag");
    EXPECT_EQ(shownCounts(2), std::vector<int>{1});
    EXPECT_EQ(pContainer->getTutorialMarker(1), 0);

    // A page lists no more objects than it has slots.
    openContainer(2, 3, 7, 0, 7, "pouch");
    // Capacity 3 with 7 listed objects keeps only the first 3 coin stacks.
    EXPECT_EQ(shownCounts(2), (std::vector<int>{1, 2, 3}));
}

TEST_F(ContainerProtocol, ContainerWithoutItsOwnObjectStillGetsAnIcon)
{
    // The message sets only ID and capacity, yet the container still gets an appearance instance.
    receive<GameserverMessageContainer>(
        [](GameserverMessageContainer& Message)
        {
            Message.set_container_id(7);
            Message.set_capacity(4);
        });
    ASSERT_TRUE(m_pStorage->getContainer(7));
    EXPECT_TRUE(m_pStorage->getContainer(7)->getAppearanceInstance());
}

TEST_F(ContainerProtocol, ContentChangesReachTheShownPage)
{
    // Container 1 holds 4 of 4 objects, counts 1 to 4, in 4 slots.
    openContainer(1, 4, 4, 0, 4);

    receive<GameserverMessageCreateInContainer>(
        [](GameserverMessageCreateInContainer& Message)
        {
            Message.set_container_id(1);
            Message.set_slot(1);
            *Message.mutable_appearance_instance() = TContainerObjects::stack(generated::Coins, 50);
        });
    // Creating 50 at slot 1 shifts the later stacks down; with 4 slots the stack of 4 falls off
    // the page, while the total rises to 5.
    EXPECT_EQ(shownCounts(1), (std::vector<int>{1, 50, 2, 3}));
    EXPECT_EQ(m_pStorage->getContainer(1)->getTotalObjectCount(), 5u);

    receive<GameserverMessageChangeInContainer>(
        [](GameserverMessageChangeInContainer& Message)
        {
            Message.set_container_id(1);
            Message.set_slot(3);
            *Message.mutable_appearance_instance() = TContainerObjects::stack(generated::Coins, 60);
        });
    // A change at slot 3 replaces the stack there with 60.
    EXPECT_EQ(shownCounts(1), (std::vector<int>{1, 50, 2, 60}));

    receive<GameserverMessageDeleteInContainer>(
        [](GameserverMessageDeleteInContainer& Message)
        {
            Message.set_container_id(1);
            Message.set_slot(0);
            *Message.mutable_appearance_instance() = TContainerObjects::stack(generated::Coins, 3);
        });
    // Deleting slot 0 shifts the rest up, and the object carried by the message, a stack of 3,
    // fills the freed last slot; the total drops to 4.
    EXPECT_EQ(shownCounts(1), (std::vector<int>{50, 2, 60, 3}));
    EXPECT_EQ(m_pStorage->getContainer(1)->getTotalObjectCount(), 4u);

    receive<GameserverMessageDeleteInContainer>(
        [](GameserverMessageDeleteInContainer& Message)
        {
            Message.set_container_id(1);
            Message.set_slot(3);
        });
    // A delete without an object leaves the last slot empty, so 3 stacks remain and the total is
    // 3.
    EXPECT_EQ(shownCounts(1), (std::vector<int>{50, 2, 60}));
    EXPECT_EQ(m_pStorage->getContainer(1)->getTotalObjectCount(), 3u);
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(ContainerProtocol, AChangeWithoutObjectKeepsTheShownObject)
{
    openContainer(1, 4, 2, 0, 2);
    // No appearance instance is set, so the change keeps the stack already shown in slot 0.
    receive<GameserverMessageChangeInContainer>(
        [](GameserverMessageChangeInContainer& Message)
        {
            Message.set_container_id(1);
            Message.set_slot(0);
        });
    EXPECT_EQ(shownCounts(1), (std::vector<int>{1, 2}));
}

TEST_F(ContainerProtocol, MessagesForContainersThatAreNotOpenChangeNothing)
{
    openContainer(1, 4, 2, 0, 2);
    QSignalSpy Updated(m_pStorage.get(), &TContainerStorage::containerUpdated);
    // Container 5 was never opened, so create, delete and close messages for it change no
    // container and raise no error.
    receive<GameserverMessageCreateInContainer>(
        [](GameserverMessageCreateInContainer& Message)
        {
            Message.set_container_id(5);
            *Message.mutable_appearance_instance() = TContainerObjects::plain(generated::Chest);
        });
    receive<GameserverMessageDeleteInContainer>([](GameserverMessageDeleteInContainer& Message)
                                                { Message.set_container_id(5); });
    receive<GameserverMessageCloseContainer>([](GameserverMessageCloseContainer& Message)
                                             { Message.set_container_id(5); });
    EXPECT_EQ(Updated.count(), 0);
    EXPECT_TRUE(m_pStorage->getContainer(1));
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(ContainerProtocol, PagingRequestsAskForTheFirstIndexOfThePage)
{
    // Container 3 shows the middle page from 20 of 45 objects, and container 4 shows the last page
    // from 40.
    openContainer(3, 20, 45, 20, 20);
    openContainer(4, 20, 45, 40, 5);

    m_Handler.requestNextPageForContainer(3);
    // Container 3 asks for the next page at 40 and the previous page at 0.
    m_Handler.requestPreviousPageForContainer(3);
    // On the last page the next page is the page shown.
    m_Handler.requestNextPageForContainer(4);
    // Container 9 was never opened, yet a seek for index 0 is still sent.
    m_Handler.requestNextPageForContainer(9);

    const std::vector<std::pair<quint32, quint32>> Expected = {{3, 40}, {3, 0}, {4, 40}, {9, 0}};
    ASSERT_EQ(m_Sent.size(), Expected.size());
    for (size_t Index = 0; Index < Expected.size(); ++Index)
    {
        // Each envelope's type is the SeekInContainer extension number, so GetExtension reads the
        // right message.
        EXPECT_EQ(m_Sent[Index]->type(), GameclientMessageSeekInContainer::kExtensionFieldNumber);
        const auto& Seek = m_Sent[Index]->GetExtension(GameclientMessageSeekInContainer::extension);
        EXPECT_EQ(Seek.container_id(), Expected[Index].first) << Index;
        EXPECT_EQ(Seek.index(), Expected[Index].second) << Index;
    }
}

TEST_F(ContainerProtocol, ClosingOnlyAsksTheServerUntilItAnswers)
{
    openContainer(3, 20, 0, 0, 0);
    QSignalSpy Removed(m_pStorage.get(), &TContainerStorage::containerRemoved);

    // Close and up requests only send a message; the container stays in storage until the server
    // answers.
    m_Handler.requestCloseContainer(3);
    m_Handler.requestUpContainer(3);

    ASSERT_EQ(m_Sent.size(), 2u);
    EXPECT_EQ(m_Sent[0]->GetExtension(GameclientMessageCloseContainer::extension).container_id(), 3u);
    EXPECT_EQ(m_Sent[1]->GetExtension(GameclientMessageUpContainer::extension).container_id(), 3u);
    EXPECT_TRUE(m_pStorage->getContainer(3));

    // The server's close message removes the container and emits containerRemoved once.
    receive<GameserverMessageCloseContainer>([](GameserverMessageCloseContainer& Message)
                                             { Message.set_container_id(3); });
    EXPECT_FALSE(m_pStorage->getContainer(3));
    EXPECT_EQ(Removed.count(), 1);
}

TEST_F(ContainerProtocol, InventoryMessagesSetAndClearSlots)
{
    const auto pInventory = m_pStorage->getInventoryContainer();
    receive<GameserverMessageSetInventory>(
        [](GameserverMessageSetInventory& Message)
        {
            Message.set_slot(INVENTORY_SLOT_3);
            *Message.mutable_appearance_instance() = TContainerObjects::plain(generated::Ring);
        });
    receive<GameserverMessageSetInventory>(
        [](GameserverMessageSetInventory& Message)
        {
            Message.set_slot(INVENTORY_SLOT_5);
            *Message.mutable_appearance_instance() = TContainerObjects::plain(generated::Ring);
        });
    receive<GameserverMessageSetInventory>(
        [](GameserverMessageSetInventory& Message)
        {
            Message.set_slot(INVENTORY_SLOT_12);
            *Message.mutable_appearance_instance() = TContainerObjects::plain(generated::Ring);
        });
    // Slots 3 and 5 hold the ring, while the message for INVENTORY_SLOT_12 leaves getSlot(12)
    // empty.
    ASSERT_TRUE(pInventory->getSlot(3));
    EXPECT_EQ(pInventory->getSlot(3)->appearanceType()->m_ID, generated::Ring);
    EXPECT_FALSE(pInventory->getSlot(12));

    // A set message without an appearance instance clears slot 3, just as the delete message
    // clears slot 5.
    receive<GameserverMessageSetInventory>([](GameserverMessageSetInventory& Message)
                                           { Message.set_slot(INVENTORY_SLOT_3); });
    receive<GameserverMessageDeleteInventory>([](GameserverMessageDeleteInventory& Message)
                                              { Message.set_slot(INVENTORY_SLOT_5); });
    EXPECT_FALSE(pInventory->getSlot(3));
    EXPECT_FALSE(pInventory->getSlot(5));
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(ContainerProtocol, AnInventorySlotOutsideTheProtocolsRangeEndsTheConnection)
{
    // INVENTORY_SLOT_0 is not handled, so the queue reports an error that names an unhandled enum
    // value.
    receive<GameserverMessageSetInventory>(
        [](GameserverMessageSetInventory& Message)
        {
            Message.set_slot(INVENTORY_SLOT_0);
            *Message.mutable_appearance_instance() = TContainerObjects::plain(generated::Ring);
        });
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find("unhandled enum value"), std::string::npos) << m_Errors[0];
}

TEST_F(ContainerProtocol, PlayerInventoryReplacesEveryItemCount)
{
    // Adds one item entry with object ID, data and amount.
    const auto Item = [](GameserverMessagePlayerInventory& Message, quint32 ID, quint32 Data, quint32 Amount)
    {
        auto* pItem = Message.add_items();
        pItem->mutable_object()->set_id(ID);
        pItem->mutable_object()->set_data(Data);
        pItem->set_amount(Amount);
    };
    receive<GameserverMessagePlayerInventory>(
        [&](GameserverMessagePlayerInventory& Message)
        {
            Item(Message, generated::Ring, 0, 1);
            Item(Message, generated::Coins, 0, 70000);
        });
    EXPECT_EQ(m_pItemCounts->getCount({generated::Ring, 0, 0}), 1);
    // Amounts keep only their low 16 bits: 70000 & 0xFFFF is 4464.
    EXPECT_EQ(m_pItemCounts->getCount({generated::Coins, 0, 0}), 70000 & 0xFFFF);

    receive<GameserverMessagePlayerInventory>(
        [&](GameserverMessagePlayerInventory& Message)
        {
            Item(Message, generated::Vial, 5, 2);
            Item(Message, generated::Vial, 7, 3);
            // Not a liquid: the data byte is ignored, and the later entry wins.
            Item(Message, generated::Coins, 1, 10);
            Item(Message, generated::Coins, 2, 20);
        });
    // Each player inventory message replaces every count, so the ring from the first message is
    // back to 0.
    EXPECT_EQ(m_pItemCounts->getCount({generated::Ring, 0, 0}), 0);
    // Vials are counted per data value, 5 and 7, under keys with 1 in the second field; the key
    // with zeros counts nothing.
    EXPECT_EQ(m_pItemCounts->getCount({generated::Vial, 1, 5}), 2);
    EXPECT_EQ(m_pItemCounts->getCount({generated::Vial, 1, 7}), 3);
    EXPECT_EQ(m_pItemCounts->getCount({generated::Vial, 0, 0}), 0);
    EXPECT_EQ(m_pItemCounts->getCount({generated::Coins, 0, 0}), 20);

    // An empty message clears all counts.
    receive<GameserverMessagePlayerInventory>([](GameserverMessagePlayerInventory&) {});
    EXPECT_EQ(m_pItemCounts->getCount({generated::Vial, 1, 5}), 0);
    EXPECT_EQ(m_pItemCounts->getCount({generated::Coins, 0, 0}), 0);
}

} // namespace
