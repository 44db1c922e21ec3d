/*
 * Keeps one appearance instance per inventory slot in a map keyed by slot number, plus a second
 * map of tutorial marker IDs per slot. Views learn of changes through two signals:
 * inventoryChanged for contents or markers, and inventorySpritesChanged when only animation frames
 * moved on. The per-frame and counting loops walk the fixed set from inventorySlots, and setSlot
 * stores nothing for a slot outside it.
 */
#include "container/inventorycontainer.h"

#include "appearances/appearancetype.h"
#include "appearances/cumulativeobjectappearanceinstance.h"

namespace quelm::container
{

TInventoryContainer::TInventoryContainer() = default;

TInventoryContainer::~TInventoryContainer() = default;

const std::set<qint32>& TInventoryContainer::inventorySlots()
{
    // A function-local static is built once, on the first call; std::set keeps the numbers
    // ascending, so every loop visits slot 1 first.
    static const std::set<qint32> Slots = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    return Slots;
}

void TInventoryContainer::setSlot(qint32 Slot, appearances::TAppearanceInstancePointer pObject)
{
    if (!isValidSlot(Slot))
    {
        return;
    }
    // operator[] inserts an empty entry for a valid slot not yet stored, so the comparison below
    // also covers the first assignment.
    auto& pStored = m_Objects[Slot];
    // Passing the pointer already held emits nothing. Passing nullptr clears the slot and emits
    // once.
    if (pStored == pObject)
    {
        return;
    }
    pStored = std::move(pObject);
    emit inventoryChanged();
}

appearances::TAppearanceInstancePointer TInventoryContainer::getSlot(qint32 Slot) const
{
    const auto Found = m_Objects.find(Slot);
    // A cleared slot and a slot never set both give nullptr; find, unlike operator[], leaves the
    // map unchanged in this const method.
    return Found == m_Objects.end() ? nullptr : Found->second;
}

bool TInventoryContainer::isValidSlot(qint32 Slot) const
{
    return inventorySlots().count(Slot) != 0;
}

void TInventoryContainer::advanceAnimations(qint64 Time)
{
    bool Advanced = false;
    for (const qint32 Slot : inventorySlots())
    {
        const auto pObject = getSlot(Slot);
        const auto* pType = pObject ? pObject->appearanceType() : nullptr;
        if (pType && pType->isAnimated())
        {
            pObject->advanceAnimation(Time);
            Advanced = true;
        }
    }
    // At most one signal per call, however many slots were animated.
    if (Advanced)
    {
        emit inventorySpritesChanged();
    }
}

quint32 TInventoryContainer::countObjects(quint16 AppearanceTypeID) const
{
    // Summed in 32 bits: three full stacks already pass 255.
    quint32 Count = 0;
    for (const qint32 Slot : inventorySlots())
    {
        const auto pObject = getSlot(Slot);
        const auto* pType = pObject ? pObject->appearanceType() : nullptr;
        if (!pType || pType->m_ID != AppearanceTypeID)
        {
            continue;
        }
        const auto* pStack =
            dynamic_cast<const appearances::TCumulativeObjectAppearanceInstance*>(pObject.get());
        // Example: two slots of a cumulative type holding stacks of 100 and 25 give 125; a
        // non-cumulative type, or an instance that is not a stack, adds 1.
        Count += pType->m_Cumulative && pStack ? pStack->count() : 1;
    }
    return Count;
}

void TInventoryContainer::setTutorialMarker(qint32 MarkerID, qint32 Slot)
{
    // Replaces any earlier marker on the slot and emits even when the marker ID is the same.
    m_TutorialMarkers[Slot] = MarkerID;
    emit inventoryChanged();
}

qint32 TInventoryContainer::getTutorialMarker(qint32 Slot) const
{
    const auto Found = m_TutorialMarkers.find(Slot);
    // 0 stands for no marker on the slot.
    return Found == m_TutorialMarkers.end() ? 0 : Found->second;
}

void TInventoryContainer::clearTutorialMarkers()
{
    m_TutorialMarkers.clear();
    emit inventoryChanged();
}

} // namespace quelm::container
