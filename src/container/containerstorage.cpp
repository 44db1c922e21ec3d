/*
 * Holds the player's inventory container and the open containers keyed by id, and turns every
 * change into containerUpdated or containerRemoved signals for the windows. Server-driven calls
 * look the container up first and return silently when the id is not open. The frame hook advances
 * animations, and the free-id hook picks the window number for the next container the player
 * opens.
 */
#include "container/containerstorage.h"

#include "container/container.h"
#include "container/inventorycontainer.h"

namespace quelm::container
{

// The inventory exists for the storage's whole lifetime, so getInventoryContainer never returns
// null.
TContainerStorage::TContainerStorage() : m_pInventoryContainer(std::make_shared<TInventoryContainer>())
{
    // The signals' argument type, by the name their signatures spell it.
    qRegisterMetaType<TContainerID>("quelm::container::TContainerID");
}

TContainerStorage::~TContainerStorage() = default;

std::shared_ptr<TInventoryContainer> TContainerStorage::getInventoryContainer() const
{
    return m_pInventoryContainer;
}

void TContainerStorage::advanceAnimations(const qint64& Time)
{
    // Inventory animations advance without a signal from here.
    m_pInventoryContainer->advanceAnimations(Time);
    for (const auto& [ID, pContainer] : openContainers())
    {
        // Only containers whose animations actually changed are redrawn.
        if (pContainer->advanceAnimations(Time))
        {
            emit containerUpdated(ID, false);
        }
    }
}

void TContainerStorage::addContainer(std::shared_ptr<TContainer> pContainer)
{
    if (!pContainer)
    {
        return;
    }
    const TContainerID ID = pContainer->getID();
    // An id that is already open is replaced, and the signal marks it as new.
    m_Containers[ID] = std::move(pContainer);
    emit containerUpdated(ID, true);
}

std::shared_ptr<TContainer> TContainerStorage::getContainer(TContainerID ContainerID) const
{
    const auto Found = m_Containers.find(ContainerID);
    return Found == m_Containers.end() ? nullptr : Found->second;
}

void TContainerStorage::removeContainer(TContainerID ContainerID)
{
    // erase returns how many entries were removed, so closing an id that is not open emits
    // nothing.
    if (m_Containers.erase(ContainerID) != 0)
    {
        emit containerRemoved(ContainerID);
    }
}

void TContainerStorage::changeInContainer(TContainerID ContainerID, quint32 Slot,
                                          appearances::TAppearanceInstancePointer pObject)
{
    const auto pContainer = getContainer(ContainerID);
    if (!pContainer)
    {
        return;
    }
    if (pContainer->changeObject(Slot, std::move(pObject)))
    {
        emit containerUpdated(ContainerID, false);
    }
}

void TContainerStorage::deleteInContainer(TContainerID ContainerID, quint32 Slot,
                                          appearances::TAppearanceInstancePointer pObject)
{
    const auto pContainer = getContainer(ContainerID);
    if (!pContainer)
    {
        return;
    }
    // A delete always emits, whether or not an object moved up from the next page.
    pContainer->removeObject(Slot);
    // The object that moves up from the next page onto the end of the shown one.
    if (pObject)
    {
        pContainer->appendObject(std::move(pObject));
    }
    emit containerUpdated(ContainerID, false);
}

void TContainerStorage::createInContainer(TContainerID ContainerID, quint32 Slot,
                                          appearances::TAppearanceInstancePointer pObject)
{
    const auto pContainer = getContainer(ContainerID);
    if (!pContainer)
    {
        return;
    }
    if (pObject)
    {
        pContainer->insertObject(Slot, std::move(pObject));
    }
    else
    {
        // Created on a page that is not shown: only the count changes.
        pContainer->incrementTotalObjectCount();
    }
    emit containerUpdated(ContainerID, false);
}

quint32 TContainerStorage::getNextPageFirstIndex(TContainerID ContainerID) const
{
    const auto pContainer = getContainer(ContainerID);
    return pContainer ? pContainer->getNextPageFirstIndex() : 0;
}

quint32 TContainerStorage::getPreviousPageFirstIndex(TContainerID ContainerID) const
{
    const auto pContainer = getContainer(ContainerID);
    return pContainer ? pContainer->getPreviousPageFirstIndex() : 0;
}

std::optional<TContainerID> TContainerStorage::getFreeContainerID() const
{
    // The ids are scanned in order. For example, with 0, 1 and 3 open, the result is 2; with all
    // of 0 to 31 open, the loop ends and 31 is returned. The optional is never empty.
    for (quint32 ID = 0; ID <= m_HighestContainerID; ++ID)
    {
        if (m_Containers.count(TContainerID(ID)) == 0)
        {
            return TContainerID(ID);
        }
    }
    // Every window is in use: the highest one is taken over, as the server expects.
    return TContainerID(m_HighestContainerID);
}

void TContainerStorage::setInventoryTutorialMarker(qint32 MarkerID, qint32 Slot)
{
    m_pInventoryContainer->setTutorialMarker(MarkerID, Slot);
}

void TContainerStorage::setContainerTutorialMarker(qint32 MarkerID, TContainerID ContainerID, quint32 Slot)
{
    const auto pContainer = getContainer(ContainerID);
    if (!pContainer)
    {
        return;
    }
    // For example, slot 255 becomes 0, while slot 7 stays 7.
    pContainer->setTutorialMarker(MarkerID, Slot == 255 ? 0 : Slot);
    emit containerUpdated(ContainerID, false);
}

void TContainerStorage::removeAllTutorialMarkers()
{
    m_pInventoryContainer->clearTutorialMarkers();
    // Every open container emits an update, even one that had no marker.
    for (const auto& [ID, pContainer] : openContainers())
    {
        pContainer->clearTutorialMarkers();
        emit containerUpdated(ID, false);
    }
}

std::vector<std::pair<TContainerID, std::shared_ptr<TContainer>>> TContainerStorage::openContainers() const
{
    // Copies the pairs, so erasing from the map during signal handling does not invalidate the
    // walk.
    return {m_Containers.begin(), m_Containers.end()};
}

void TContainerStorage::advanceToNextFrame(qint64 Time)
{
    // The frame hook passes straight through to the animation step.
    advanceAnimations(Time);
}

std::optional<std::uint8_t> TContainerStorage::nextFreeContainerId() const
{
    // Forwards to getFreeContainerID, so it also never comes back empty.
    return getFreeContainerID();
}

} // namespace quelm::container
