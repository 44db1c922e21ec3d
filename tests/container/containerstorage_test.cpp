/*
 * Tests TContainerStorage, which keeps open containers by id next to the inventory and reports
 * each change through containerUpdated and containerRemoved. containerUpdated carries the id and
 * an is-new flag. The fixture's open helper builds a chest with capacity 20 whose total equals the
 * number of tables it appends, and adds it to the storage. Two QSignalSpy members record every
 * emission from the fixture's construction onward. Tests clear the update spy after setup whenever
 * only the effect of a later call should be counted.
 */
#include "containerobjects.h"

#include "container/container.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using quelm::container::TContainer;
using quelm::container::TContainerID;
using quelm::container::TContainerStorage;
namespace generated = quelm::assetgenerator::object;

class ContainerStorage : public ::testing::Test
{
protected:
    // Opening emits one containerUpdated through addContainer, which tests that count only later
    // updates must clear.
    std::shared_ptr<TContainer> open(TContainerID ID, quint32 Objects = 0)
    {
        auto pContainer = std::make_shared<TContainer>(ID, m_Objects.make(generated::Chest), "chest", 20,
                                                       false, true, true, Objects, 0);
        for (quint32 Index = 0; Index < Objects; ++Index)
        {
            pContainer->appendObject(m_Objects.make(generated::Table));
        }
        m_Storage.addContainer(pContainer);
        return pContainer;
    }

    // The (id, is new) pairs of containerUpdated so far.
    std::vector<std::pair<int, bool>> updates() const
    {
        std::vector<std::pair<int, bool>> Result;
        for (const auto& Arguments : m_Updated)
        {
            // Argument 0 is the container id and argument 1 the is-new flag, in the signal's
            // parameter order.
            Result.emplace_back(Arguments.at(0).toInt(), Arguments.at(1).toBool());
        }
        return Result;
    }

    quelm::test::TContainerObjects m_Objects;
    TContainerStorage m_Storage;
    // The spies are declared after m_Storage, so they attach to an object that is already
    // constructed.
    QSignalSpy m_Updated{&m_Storage, &TContainerStorage::containerUpdated};
    QSignalSpy m_Removed{&m_Storage, &TContainerStorage::containerRemoved};
};

TEST_F(ContainerStorage, AddingAnOpenIdReplacesTheContainerAndCountsAsNew)
{
    const auto pFirst = open(4, 2);
    // Marker 3 goes on slot 0 of the first container, and the check below shows it does not carry
    // over to the replacement.
    pFirst->setTutorialMarker(3, 0);
    const auto pSecond = open(4, 1);

    EXPECT_EQ(m_Storage.getContainer(4), pSecond);
    EXPECT_EQ(m_Storage.getContainer(4)->getTutorialMarker(0), 0);
    // Both additions report is-new true, including the second one for an id that was already open.
    EXPECT_EQ(updates(), (std::vector<std::pair<int, bool>>{{4, true}, {4, true}}));
}

TEST_F(ContainerStorage, RemovingSignalsOnlyForAnOpenId)
{
    open(2);
    // Id 5 was never opened, and the second removal of 2 finds nothing, so only the first removal
    // of 2 signals.
    m_Storage.removeContainer(5);
    m_Storage.removeContainer(2);
    m_Storage.removeContainer(2);

    EXPECT_EQ(m_Storage.getContainer(2), nullptr);
    ASSERT_EQ(m_Removed.count(), 1);
    EXPECT_EQ(m_Removed.at(0).at(0).toInt(), 2);
}

TEST_F(ContainerStorage, OperationsOnAnIdThatIsNotOpenDoNothing)
{
    const auto pObject = m_Objects.make(generated::Table);
    // Every call targets id 9, which is not open, so none of them stores anything or emits
    // containerUpdated.
    m_Storage.changeInContainer(9, 0, pObject);
    m_Storage.deleteInContainer(9, 0, pObject);
    m_Storage.createInContainer(9, 0, pObject);
    m_Storage.setContainerTutorialMarker(1, 9, 0);

    EXPECT_EQ(m_Updated.count(), 0);
    // Page index queries for an id that is not open return 0.
    EXPECT_EQ(m_Storage.getNextPageFirstIndex(9), 0u);
    EXPECT_EQ(m_Storage.getPreviousPageFirstIndex(9), 0u);
}

TEST_F(ContainerStorage, ADeletionAppendsTheObjectThatMovesUp)
{
    const auto pContainer = open(1, 3);
    const auto Before = pContainer->getObjects();
    const auto pMovedUp = m_Objects.make(generated::Coins);
    m_Updated.clear();

    // Deleting index 0 drops the first stored object and appends pMovedUp at the end. The total
    // falls from 3 to 2, and one update with is-new false is emitted.
    m_Storage.deleteInContainer(1, 0, pMovedUp);

    EXPECT_EQ(pContainer->getObjects(), (decltype(Before){Before[1], Before[2], pMovedUp}));
    EXPECT_EQ(pContainer->getTotalObjectCount(), 2u);
    EXPECT_EQ(updates(), (std::vector<std::pair<int, bool>>{{1, false}}));
}

// A server that keeps deleting objects of other pages, each carrying an object that moves up, never
// makes the page hold more objects than it has slots.
TEST_F(ContainerStorage, DeletionsThatCarryObjectsNeverOverfillThePage)
{
    // Twenty tables fill all 20 slots, and the extra increment makes the total 21, one object
    // beyond this page.
    const auto pContainer = open(1, 20);
    pContainer->incrementTotalObjectCount();
    // Each pass raises the total by one and then deletes index 45, outside the page. The total
    // stays at 21, and after 1000 carried objects the page still holds no more than its capacity.
    for (int Deletion = 0; Deletion < 1000; ++Deletion)
    {
        pContainer->incrementTotalObjectCount();
        m_Storage.deleteInContainer(1, 45, m_Objects.make(generated::Coins));
    }
    EXPECT_EQ(pContainer->getObjectCount(), pContainer->getCapacity());
    EXPECT_EQ(pContainer->getTotalObjectCount(), 21u);
}

TEST_F(ContainerStorage, ACreationWithoutObjectOnlyRaisesTheTotal)
{
    const auto pContainer = open(1, 3);
    const auto Before = pContainer->getObjects();
    m_Updated.clear();

    // A creation with a null object at index 30 only moves the total from 3 to 4, but it still
    // emits one update.
    m_Storage.createInContainer(1, 30, nullptr);

    EXPECT_EQ(pContainer->getObjects(), Before);
    EXPECT_EQ(pContainer->getTotalObjectCount(), 4u);
    EXPECT_EQ(m_Updated.count(), 1);
}

TEST_F(ContainerStorage, AChangeWithoutObjectStoresNothing)
{
    const auto pContainer = open(1, 3);
    const auto Before = pContainer->getObjects();
    m_Updated.clear();

    // Neither a null object nor index 7, past the three stored objects, changes the list or emits
    // an update.
    m_Storage.changeInContainer(1, 1, nullptr);
    m_Storage.changeInContainer(1, 7, m_Objects.make(generated::Coins));

    EXPECT_EQ(pContainer->getObjects(), Before);
    EXPECT_EQ(m_Updated.count(), 0);
}

TEST_F(ContainerStorage, FreeContainerID)
{
    // With nothing open, id 0 is free.
    EXPECT_EQ(m_Storage.getFreeContainerID(), TContainerID(0));
    open(0);
    open(1);
    open(3);
    // The lowest id that is not open is returned. Ids 0, 1 and 3 are taken, so 2 is free.
    EXPECT_EQ(m_Storage.getFreeContainerID(), TContainerID(2));
    EXPECT_EQ(m_Storage.nextFreeContainerId(), TContainerID(2));
    for (TContainerID ID = 0; ID <= 31; ++ID)
    {
        open(ID);
    }
    // All 32 windows open: the highest is taken over.
    EXPECT_EQ(m_Storage.getFreeContainerID(), TContainerID(31));
    // Queried through the IFreeContainerIdProvider interface, the storage gives the same answer.
    const quelm::container::IFreeContainerIdProvider& Provider = m_Storage;
    EXPECT_EQ(Provider.nextFreeContainerId(), TContainerID(31));
    m_Storage.removeContainer(31);
    // With ids 0 to 30 still open, the removed 31 is again the lowest free one.
    EXPECT_EQ(m_Storage.getFreeContainerID(), TContainerID(31));
    // Ids above the highest one are not handed out, and do not count as taken.
    open(40);
    EXPECT_EQ(m_Storage.getFreeContainerID(), TContainerID(31));
}

TEST_F(ContainerStorage, TutorialMarkers)
{
    const auto pFirst = open(1);
    const auto pSecond = open(6);
    const auto pInventory = m_Storage.getInventoryContainer();
    // The spy is created after setup, so it counts only the marker calls below.
    QSignalSpy InventoryChanged(pInventory.get(), &quelm::container::TInventoryContainer::inventoryChanged);
    m_Updated.clear();

    // The checks below show how the third argument is applied: 255 leaves its marker readable at
    // slot 0, while 4 is kept as slot 4.
    m_Storage.setContainerTutorialMarker(11, 1, 255);
    m_Storage.setContainerTutorialMarker(12, 6, 4);
    m_Storage.setInventoryTutorialMarker(13, 5);

    EXPECT_EQ(pFirst->getTutorialMarker(0), 11);
    EXPECT_EQ(pFirst->getTutorialMarker(255), 0);
    EXPECT_EQ(pSecond->getTutorialMarker(4), 12);
    EXPECT_EQ(pInventory->getTutorialMarker(5), 13);
    // Only the inventory marker call emits inventoryChanged; the container markers do not touch
    // the inventory.
    EXPECT_EQ(InventoryChanged.count(), 1);

    m_Updated.clear();
    // Clears markers in both containers and in the inventory. This emits one not-new update each
    // for containers 1 and 6 and one more inventoryChanged.
    m_Storage.removeAllTutorialMarkers();

    EXPECT_EQ(pFirst->getTutorialMarker(0), 0);
    EXPECT_EQ(pSecond->getTutorialMarker(4), 0);
    EXPECT_EQ(pInventory->getTutorialMarker(5), 0);
    EXPECT_EQ(InventoryChanged.count(), 2);
    EXPECT_EQ(updates(), (std::vector<std::pair<int, bool>>{{1, false}, {6, false}}));
}

TEST_F(ContainerStorage, AFrameSignalsOnlyContainersWithAnimatedObjects)
{
    open(1, 2);
    const auto pLit = open(2, 1);
    // Container 2 now holds an animated torch, while container 1 holds only tables.
    pLit->appendObject(m_Objects.make(generated::Torch));
    const auto pInventory = m_Storage.getInventoryContainer();
    QSignalSpy SpritesChanged(pInventory.get(),
                              &quelm::container::TInventoryContainer::inventorySpritesChanged);
    m_Updated.clear();

    // Only container 2 is reported, and the empty inventory emits no sprite change.
    m_Storage.advanceToNextFrame(300);

    EXPECT_EQ(updates(), (std::vector<std::pair<int, bool>>{{2, false}}));
    EXPECT_EQ(SpritesChanged.count(), 0);
}

TEST_F(ContainerStorage, ListenersMayCloseContainersWhileAFrameIsAdvanced)
{
    open(1, 0)->appendObject(m_Objects.make(generated::Torch));
    open(2, 0)->appendObject(m_Objects.make(generated::Torch));
    // Each update handler closes the other container, so the storage is modified while it is still
    // advancing this frame.
    QObject::connect(&m_Storage, &TContainerStorage::containerUpdated,
                     [this](TContainerID ID, bool) { m_Storage.removeContainer(ID == 1 ? 2 : 1); });

    m_Storage.advanceAnimations(300);

    // Container 1 is updated first and its handler removes container 2; the advance still
    // completes.
    EXPECT_EQ(m_Storage.getContainer(2), nullptr);
}

} // namespace
