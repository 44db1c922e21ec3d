/*
 * Tests TInventoryContainer: which slot numbers it keeps, when inventoryChanged fires for objects
 * and tutorial markers, how countObjects sums one type across slots, and when
 * inventorySpritesChanged fires on an animation advance. The fixture's spies watch one shared
 * inventory from construction onward. The counting test builds a fresh inventory for each case so
 * that objects from one case cannot affect the next.
 */
#include "containerobjects.h"

#include "container/inventorycontainer.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using quelm::container::TInventoryContainer;
namespace generated = quelm::assetgenerator::object;
using quelm::test::TContainerObjects;

class InventoryContainer : public ::testing::Test
{
protected:
    TContainerObjects m_Objects;
    TInventoryContainer m_Inventory;
    QSignalSpy m_Changed{&m_Inventory, &TInventoryContainer::inventoryChanged};
    QSignalSpy m_SpritesChanged{&m_Inventory, &TInventoryContainer::inventorySpritesChanged};
};

TEST_F(InventoryContainer, KeepsOnlySlotsOneToEleven)
{
    // Slot 0, the negative slot and slots above 11 are refused: nothing is stored and no signal
    // fires.
    for (const qint32 Slot : {0, 12, 13, -1})
    {
        m_Inventory.setSlot(Slot, m_Objects.make(generated::Ring));
        EXPECT_EQ(m_Inventory.getSlot(Slot), nullptr) << Slot;
        EXPECT_FALSE(m_Inventory.isValidSlot(Slot)) << Slot;
    }
    EXPECT_EQ(m_Changed.count(), 0);
    EXPECT_TRUE(m_Inventory.isValidSlot(1));
    EXPECT_TRUE(m_Inventory.isValidSlot(11));
}

TEST_F(InventoryContainer, SignalsOnlyWhenTheSlotsObjectChanges)
{
    const auto pRing = m_Objects.make(generated::Ring);
    m_Inventory.setSlot(9, pRing);
    // Storing the same pointer again is no change, so the count stays at 1.
    m_Inventory.setSlot(9, pRing);
    EXPECT_EQ(m_Changed.count(), 1);

    m_Inventory.setSlot(9, nullptr);
    EXPECT_EQ(m_Inventory.getSlot(9), nullptr);
    EXPECT_EQ(m_Changed.count(), 2);
    // Clearing an already empty slot, 9 or the never-used 3, emits nothing.
    m_Inventory.setSlot(9, nullptr);
    m_Inventory.setSlot(3, nullptr);
    EXPECT_EQ(m_Changed.count(), 2);

    // Another object of the same type is a change.
    m_Inventory.setSlot(9, m_Objects.make(generated::Ring));
    EXPECT_EQ(m_Changed.count(), 3);
}

TEST_F(InventoryContainer, CountsObjectsOfAType)
{
    struct TCase
    {
        const char* name;
        std::vector<std::pair<qint32, quelm::protobuf::protocol::AppearanceInstance>> objects;
        quint16 type;
        quint32 count;
    };
    // Each case lists slot and object pairs, the type to count and the expected sum. The three
    // 100-coin stacks add up to 300, above 255, and the full sum is expected.
    const TCase Cases[] = {
        {"empty inventory", {}, generated::Coins, 0},
        {"two stacks",
         {{5, TContainerObjects::stack(generated::Coins, 100)},
          {6, TContainerObjects::stack(generated::Coins, 100)}},
         generated::Coins,
         200},
        {"three stacks pass 255",
         {{5, TContainerObjects::stack(generated::Coins, 100)},
          {6, TContainerObjects::stack(generated::Coins, 100)},
          {10, TContainerObjects::stack(generated::Coins, 100)}},
         generated::Coins,
         300},
        {"plain objects count one each",
         {{6, TContainerObjects::plain(generated::Ring)}, {10, TContainerObjects::plain(generated::Ring)}},
         generated::Ring,
         2},
        {"other types count nothing",
         {{6, TContainerObjects::stack(generated::Coins, 50)},
          {10, TContainerObjects::plain(generated::Table)}},
         generated::Ring,
         0},
        {"slot 12 is not kept", {{12, TContainerObjects::plain(generated::Ring)}}, generated::Ring, 0},
    };
    for (const TCase& Case : Cases)
    {
        // A fresh inventory per case keeps earlier cases out of the count.
        TInventoryContainer Inventory;
        for (const auto& [Slot, Object] : Case.objects)
        {
            Inventory.setSlot(Slot, m_Objects.make(Object));
        }
        EXPECT_EQ(Inventory.countObjects(Case.type), Case.count) << Case.name;
    }
}

TEST_F(InventoryContainer, TutorialMarkers)
{
    // The marker id comes first and the slot second. Setting slot 2 twice keeps the later marker 5
    // and signals both times.
    m_Inventory.setTutorialMarker(4, 2);
    m_Inventory.setTutorialMarker(5, 2);
    // Not checked against the slots in use.
    m_Inventory.setTutorialMarker(6, 20);
    EXPECT_EQ(m_Inventory.getTutorialMarker(2), 5);
    EXPECT_EQ(m_Inventory.getTutorialMarker(20), 6);
    EXPECT_EQ(m_Inventory.getTutorialMarker(3), 0);
    // Three calls give three signals, including the repeated slot.
    EXPECT_EQ(m_Changed.count(), 3);

    // Clearing removes every marker and emits one more signal.
    m_Inventory.clearTutorialMarkers();
    EXPECT_EQ(m_Inventory.getTutorialMarker(2), 0);
    EXPECT_EQ(m_Changed.count(), 4);
}

TEST_F(InventoryContainer, AdvancingSignalsOnceWhenSomethingIsAnimated)
{
    m_Inventory.setSlot(1, m_Objects.make(generated::Ring));
    // A ring alone has nothing animated, so no sprite signal fires.
    m_Inventory.advanceAnimations(100);
    EXPECT_EQ(m_SpritesChanged.count(), 0);

    m_Inventory.setSlot(5, m_Objects.make(generated::Torch));
    m_Inventory.setSlot(6, m_Objects.make(generated::Torch));
    // Two torches give a single signal for the whole advance, not one per animated slot.
    m_Inventory.advanceAnimations(200);
    EXPECT_EQ(m_SpritesChanged.count(), 1);
}

} // namespace
