/*
 * Builds the per-slot records that the inventory panel and the container windows display, reading
 * the storage afresh on every call and caching nothing. The inventory gets one record per
 * inventory slot. A container gets one record per slot of its capacity on the shown page, with its
 * filled positions taken from its object list.
 */
#include "container/containerrenderprovider.h"

#include "appearances/cumulativeobjectappearanceinstance.h"
#include "container/container.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"

#include <QtCore/QDebug>

namespace quelm::container
{

namespace
{

// The stack count of a stack of more than one object; a single object shows no number.
QString countText(const appearances::TAppearanceInstancePointer& pObject)
{
    // The cast is null for objects that cannot stack. So a stack of 5 shows "5", while a stack of
    // 1 or a single object shows no text.
    const auto* pStack = dynamic_cast<const appearances::TCumulativeObjectAppearanceInstance*>(pObject.get());
    return pStack && pStack->count() > 1 ? QString::number(pStack->count()) : QString();
}

appearances::TSpriteInfoPointer spriteInfoOf(const appearances::TAppearanceInstancePointer& pObject)
{
    // An empty slot yields no sprite.
    return pObject ? pObject->currentSpriteInfo() : nullptr;
}

} // namespace

TContainerRenderProvider::TContainerRenderProvider(std::shared_ptr<TContainerStorage> pContainerStorage)
    : m_pContainerStorage(std::move(pContainerStorage))
{
}

TContainerRenderProvider::~TContainerRenderProvider() = default;

std::map<quint32, TContainerSlotData> TContainerRenderProvider::inventorySlotData() const
{
    const auto pInventory = m_pContainerStorage->getInventoryContainer();
    std::map<quint32, TContainerSlotData> Records;
    // Keyed by slot number, the map returns records in ascending slot order. Each slot appears
    // once even when it is empty.
    for (const qint32 Slot : TInventoryContainer::inventorySlots())
    {
        const auto pObject = pInventory->getSlot(Slot);
        TContainerSlotData& Record = Records[quint32(Slot)];
        Record.slotID = quint32(Slot);
        Record.text = countText(pObject);
        Record.spriteInfo = spriteInfoOf(pObject);
        // An inventory slot accepts drops and stays updatable even when it is empty, unlike an
        // empty container slot.
        Record.acceptsDrop = true;
        Record.isFilled = pObject != nullptr;
        Record.isUpdatable = true;
        Record.tutorialMarkerID = pInventory->getTutorialMarker(Slot);
    }
    return Records;
}

std::optional<TContainerViewData> TContainerRenderProvider::containerViewData(TContainerID ContainerID,
                                                                              bool IsNewContainer) const
{
    const auto pContainer = m_pContainerStorage->getContainer(ContainerID);
    if (!pContainer)
    {
        qWarning() << "View data asked for container" << ContainerID << "which is not open";
        // The caller gets nothing and must skip drawing.
        return std::nullopt;
    }
    const auto Objects = pContainer->getObjects();

    TContainerViewData View;
    View.caption = pContainer->getCaption();
    View.numberOfPages = pContainer->getPageCount();
    View.currentPage = pContainer->getCurrentPage();
    View.numberOfContainerSlots = pContainer->getCapacity();
    View.numberOfFilledContainerSlots = pContainer->getObjectCount();
    View.hasParent = pContainer->hasParent();
    View.isUpdatable = pContainer->isUpdatable();
    View.isNewContainer = IsNewContainer;
    View.iconSpriteInfo = spriteInfoOf(pContainer->getAppearanceInstance());

    // Slot ids continue from the page's first index. With first index 20 and capacity 20, the
    // records are numbered 20 to 39.
    const quint32 FirstIndex = pContainer->getFirstIndex();
    View.containerSlots.reserve(pContainer->getCapacity());
    // A record is built for every slot of the capacity, not just for the filled ones, so the
    // window shows its empty slots too.
    for (quint32 Index = 0; Index < pContainer->getCapacity(); ++Index)
    {
        TContainerSlotData Record;
        Record.slotID = FirstIndex + Index;
        // Positions past the object list keep the default text and sprite, and acceptsDrop stays
        // false. isFilled is never set for container slots.
        if (Index < Objects.size())
        {
            Record.text = countText(Objects[Index]);
            Record.spriteInfo = spriteInfoOf(Objects[Index]);
            Record.acceptsDrop = true;
        }
        Record.isUpdatable = pContainer->isUpdatable();
        // Markers are looked up by slot id, not by position on the page.
        Record.tutorialMarkerID = pContainer->getTutorialMarker(FirstIndex + Index);
        View.containerSlots.push_back(std::move(Record));
    }
    return View;
}

} // namespace quelm::container
