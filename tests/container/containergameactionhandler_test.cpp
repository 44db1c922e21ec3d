/*
 * Drives TContainerGameActionHandler through a TGameActionRouter the way a session connects it,
 * and records the move and equip messages it sends out as Qt signals. Each test publishes game
 * actions and checks which protocol messages result: moves between container and inventory slots,
 * moves left to other handlers, amounts and slots the protocol cannot carry, equip requests gated
 * by the counts in TItemCountStorage, and tutorial markers placed in TContainerStorage. The
 * fixture owns both storages through shared pointers, so tests can fill them directly and read
 * back what the handler changed. The checks follow each publish at once, so the tests rely on
 * delivery finishing before publishGameAction returns.
 */
#include "containerobjects.h"

#include "container/container.h"
#include "container/containergameactionhandler.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"
#include "container/itemcountstorage.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionlook.h"
#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamemodel/locationbattlelistgameactioncontext.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "protocol/gameactioncontexthelper.h"

#include <gtest/gtest.h>

namespace
{

using namespace quelm::input;
using namespace quelm::protobuf::protocol;
using quelm::container::TContainer;
using quelm::container::TContainerGameActionHandler;
using quelm::container::TContainerStorage;
using quelm::container::TItemCountStorage;
using quelm::container::TObjectTypeKey;
namespace generated = quelm::assetgenerator::object;

// Source or destination location for a slot in an open container, named by container ID and slot.
std::shared_ptr<IGameActionContext> containerSlot(quint8 ContainerID, qint32 Slot)
{
    return std::make_shared<TLocationContainerWithSlotGameActionContext>(ContainerID, Slot);
}

// Location for an inventory slot, given by its number.
std::shared_ptr<IGameActionContext> inventorySlot(qint32 Slot)
{
    return std::make_shared<TLocationInventoryGameActionContext>(Slot);
}

// The handler as a session connects it: actions published to the router, messages caught.
class ContainerGameActions : public ::testing::Test
{
protected:
    ContainerGameActions()
    {
        // The router must know the handler before any action is published, or nothing reaches it.
        m_Router.connectHandler(&m_Handler);
        // Each emitted message is copied into a vector, so a test can count what was sent and
        // inspect its fields.
        QObject::connect(&m_Handler, &TContainerGameActionHandler::sendMoveObject,
                         [this](const GameclientMessageMoveObject& Message) { m_Moves.push_back(Message); });
        QObject::connect(&m_Handler, &TContainerGameActionHandler::sendEquipObject,
                         [this](const GameclientMessageEquipObject& Message)
                         { m_Equips.push_back(Message); });
    }

    void move(std::shared_ptr<IGameActionContext> pFrom, std::shared_ptr<IGameActionContext> pTo,
              qint32 Amount = 1)
    {
        // The object type is always Coins here, so the message's object ID can be checked against
        // it; the destination is set after construction, and a null one is passed on unchanged.
        auto pAction = std::make_shared<TGameActionMoveObject>(
            std::move(pFrom), std::make_shared<TObjectApperanceTypeGameActionContext>(generated::Coins),
            Amount);
        pAction->setDestinationLocationContext(std::move(pTo));
        m_Router.publishGameAction(pAction);
    }

    quelm::test::TContainerObjects m_Objects;
    std::shared_ptr<TContainerStorage> m_pStorage = std::make_shared<TContainerStorage>();
    std::shared_ptr<TItemCountStorage> m_pItemCounts = std::make_shared<TItemCountStorage>();
    // Declared after the two storages because its initializer reads them, and members are
    // initialised in declaration order.
    TContainerGameActionHandler m_Handler{m_pStorage, m_pItemCounts,
                                          std::make_shared<quelm::protocol::TGameActionContextHelper>()};
    quelm::game::TGameActionRouter m_Router;
    std::vector<GameclientMessageMoveObject> m_Moves;
    std::vector<GameclientMessageEquipObject> m_Equips;
};

TEST_F(ContainerGameActions, MovesIntoContainersAndTheInventoryAreSent)
{
    // Container 2 slot 4 to slot 5 with 7 items: the message carries the source as position, the
    // target as destination, the count and the Coins type.
    move(containerSlot(2, 4), containerSlot(2, 5), 7);

    ASSERT_EQ(m_Moves.size(), 1u);
    const auto& Message = m_Moves[0];
    EXPECT_EQ(Message.count(), 7u);
    EXPECT_EQ(Message.position().container_position().container_id(), 2u);
    EXPECT_EQ(Message.position().container_position().slot(), 4u);
    EXPECT_EQ(Message.destination().container_position().slot(), 5u);
    EXPECT_EQ(Message.object().id(), generated::Coins);

    // Container to inventory, inventory to inventory and inventory to container each produce one
    // more message, four in all.
    move(containerSlot(2, 4), inventorySlot(6));
    move(inventorySlot(6), inventorySlot(5));
    move(inventorySlot(6), containerSlot(1, 0));
    EXPECT_EQ(m_Moves.size(), 4u);
    // Inventory slot 6 is sent as the protocol value INVENTORY_SLOT_6.
    EXPECT_EQ(m_Moves[1].destination().inventory_position().slot(), INVENTORY_SLOT_6);
}

TEST_F(ContainerGameActions, AMoveOntoItsOwnSlotIsNotSent)
{
    // A move whose source and destination are the same slot of the same container, or the same
    // inventory slot, produces no message.
    move(containerSlot(2, 4), containerSlot(2, 4));
    move(inventorySlot(6), inventorySlot(6));
    EXPECT_TRUE(m_Moves.empty());

    // The same slot number in another container is a real move.
    move(containerSlot(2, 4), containerSlot(3, 4));
    EXPECT_EQ(m_Moves.size(), 1u);
}

TEST_F(ContainerGameActions, MovesElsewhereAreLeftToOtherHandlers)
{
    // A world map destination and a missing destination both produce no message from this handler.
    move(containerSlot(2, 4), std::make_shared<TLocationWorldMapCoordinateContext>(
                                  quelm::worldmap::TWorldMapCoordinate(100, 100, 7)));
    move(containerSlot(2, 4), nullptr);
    EXPECT_TRUE(m_Moves.empty());
}

TEST_F(ContainerGameActions, AnAmountBeyondOneByteMovesTheMostItCanSay)
{
    // 300 does not fit in one byte, so the count sent is 255, the largest value a byte can hold.
    move(containerSlot(2, 4), containerSlot(2, 5), 300);
    ASSERT_EQ(m_Moves.size(), 1u);
    EXPECT_EQ(m_Moves[0].count(), 255u);
}

TEST_F(ContainerGameActions, AMoveTheProtocolCannotSayIsDroppedWithoutEscaping)
{
    // Inventory slot 40 has no protocol value, so no message goes out, and since the test goes on
    // to its check, nothing thrown leaves publishGameAction.
    move(inventorySlot(40), containerSlot(2, 5));
    EXPECT_TRUE(m_Moves.empty());
}

TEST_F(ContainerGameActions, EquippingNeedsAnObjectOfTheKindInTheInventory)
{
    // The water key and the oil key below differ only in the third field, 5 against 6, so a match
    // needs the whole key and not just the object ID.
    const TObjectTypeKey Ring{generated::Ring, 0, 0, 0};
    const TObjectTypeKey Water{generated::Vial, 1, 5, 0};
    // With no counts stored yet, equipping is refused and nothing is sent.
    m_Router.publishGameAction(std::make_shared<TGameActionTryToEquip>(Ring));
    EXPECT_TRUE(m_Equips.empty());

    m_pItemCounts->setCount(Ring, 1);
    m_pItemCounts->setCount(Water, 2);
    m_Router.publishGameAction(std::make_shared<TGameActionTryToEquip>(Ring));
    m_Router.publishGameAction(std::make_shared<TGameActionTryToEquip>(Water));
    // Oil is another kind, which the player does not carry.
    m_Router.publishGameAction(
        std::make_shared<TGameActionTryToEquip>(TObjectTypeKey{generated::Vial, 1, 6, 0}));

    ASSERT_EQ(m_Equips.size(), 2u);
    EXPECT_EQ(m_Equips[0].object().id(), generated::Ring);
    // The ring's data field is present even though its value is 0.
    EXPECT_TRUE(m_Equips[0].object().has_data());
    EXPECT_EQ(m_Equips[0].object().data(), 0u);
    EXPECT_EQ(m_Equips[1].object().id(), generated::Vial);
    // The vial's data is 5, the third field of its key.
    EXPECT_EQ(m_Equips[1].object().data(), 5u);
}

TEST_F(ContainerGameActions, TutorialMarkersOnSlots)
{
    // Container 3 with a chest appearance and 8 slots, without paging, added to storage so that
    // markers can find it.
    auto pContainer = std::make_shared<TContainer>(3, m_Objects.make(generated::Chest), "chest", 8, false,
                                                   true, false, 0, 0);
    m_pStorage->addContainer(pContainer);

    const auto pOnInventory = std::make_shared<TGameActionAddGUITutorialMarker>(inventorySlot(6), nullptr);
    // Slot 255 of container 3 is expected to put the marker on slot 0 of that container, as the
    // check below shows.
    const auto pOnContainer =
        std::make_shared<TGameActionAddGUITutorialMarker>(containerSlot(3, 255), nullptr);
    // A battle list location is published as well, and the checks below show it leaves the other
    // two markers in place.
    const auto pOnBattleList = std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationBattleListGameActionContext>(), nullptr);
    m_Router.publishGameAction(pOnInventory);
    m_Router.publishGameAction(pOnContainer);
    m_Router.publishGameAction(pOnBattleList);

    EXPECT_EQ(m_pStorage->getInventoryContainer()->getTutorialMarker(6), pOnInventory->getMarkerID());
    EXPECT_EQ(pContainer->getTutorialMarker(0), pOnContainer->getMarkerID());
    // Each marker action carries its own marker ID, so equal values could not hide a marker on the
    // wrong slot.
    EXPECT_NE(pOnInventory->getMarkerID(), pOnContainer->getMarkerID());

    // One remove-all action clears the markers in the inventory and in the open container alike.
    m_Router.publishGameAction(std::make_shared<TGameActionRemoveAllTutorialMarkers>());
    EXPECT_EQ(m_pStorage->getInventoryContainer()->getTutorialMarker(6), 0);
    EXPECT_EQ(pContainer->getTutorialMarker(0), 0);
}

TEST_F(ContainerGameActions, OtherActionsChangeNothing)
{
    m_Router.publishGameAction(std::make_shared<TGameActionLook>(containerSlot(2, 4), nullptr));
    // A plain action of the move type is not a TGameActionMoveObject, so it produces no move
    // message, and a look action produces none either.
    m_Router.publishGameAction(std::make_shared<TGameActionSimple>(GameActionMoveObject));
    EXPECT_TRUE(m_Moves.empty());
    EXPECT_TRUE(m_Equips.empty());
}

} // namespace
