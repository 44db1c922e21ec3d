/*
 * Implements one open container view. The constructor stores the server's description and derives
 * the caption, the object list holds only the page currently shown, and slotToIndex maps server
 * slot numbers onto that list. Mutators keep the list within the capacity and refuse empty
 * objects, while removeObject and insertObject also adjust the total count that the page
 * arithmetic relies on. Page count and current page come from the total, capacity and first index,
 * and tutorial markers are kept per slot apart from the objects.
 */
#include "container/container.h"

#include "appearances/appearancetype.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

#include <algorithm>

namespace quelm::container
{

// The caption is derived once here; the object list starts empty and is filled through
// appendObject.
TContainer::TContainer(TContainerID ID, appearances::TAppearanceInstancePointer pAppearanceInstance,
                       const QString& Name, quint32 Capacity, bool HasParent, bool IsUpdatable,
                       bool IsPaginated, quint32 TotalObjectCount, quint32 FirstIndex)
    : m_ID(ID), m_pAppearanceInstance(std::move(pAppearanceInstance)), m_Name(Name),
      m_Caption(captionFromName(Name)), m_Capacity(Capacity), m_HasParent(HasParent),
      m_IsUpdatable(IsUpdatable), m_IsPaginated(IsPaginated), m_TotalObjectCount(TotalObjectCount),
      m_FirstIndex(FirstIndex)
{
}

TContainer::~TContainer() = default;

TContainerID TContainer::getID() const
{
    return m_ID;
}

appearances::TAppearanceInstancePointer TContainer::getAppearanceInstance() const
{
    return m_pAppearanceInstance;
}

QString TContainer::getName() const
{
    return m_Name;
}

QString TContainer::getCaption() const
{
    return m_Caption;
}

quint32 TContainer::getCapacity() const
{
    return m_Capacity;
}

bool TContainer::hasParent() const
{
    return m_HasParent;
}

bool TContainer::isUpdatable() const
{
    return m_IsUpdatable;
}

bool TContainer::isPaginated() const
{
    return m_IsPaginated;
}

quint32 TContainer::getTotalObjectCount() const
{
    return m_TotalObjectCount;
}

quint32 TContainer::getFirstIndex() const
{
    return m_FirstIndex;
}

std::vector<appearances::TAppearanceInstancePointer> TContainer::getObjects() const
{
    return m_Objects;
}

void TContainer::appendObject(appearances::TAppearanceInstancePointer pObject)
{
    // Every reader of the page uses its entries, so an empty one is never stored.
    if (!pObject)
    {
        qWarning() << "Container" << m_ID << ": an empty object is not appended";
        return;
    }
    // A page never shows more than its slots: what a server sends beyond them is never seen, and
    // every deletion that carries an object would otherwise grow the page without end.
    if (m_Objects.size() >= m_Capacity)
    {
        qWarning() << "Container" << m_ID << ": an object beyond the" << m_Capacity << "slots is not kept";
        return;
    }
    m_Objects.push_back(std::move(pObject));
}

bool TContainer::changeObject(quint32 Slot, appearances::TAppearanceInstancePointer pObject)
{
    // With capacity 20, slot 45 gives position 5; a position at or past the number of objects held
    // is refused, so a change never adds an entry.
    const quint32 Index = slotToIndex(Slot);
    if (!pObject || Index >= m_Objects.size())
    {
        qWarning() << "Container" << m_ID << ": change of slot" << Slot << "refused;" << m_Objects.size()
                   << (pObject ? "objects shown" : "objects shown and no object given");
        return false;
    }
    m_Objects[Index] = std::move(pObject);
    return true;
}

void TContainer::removeObject(quint32 Slot)
{
    // With first index 20 and capacity 20, slot 45 gives 25, which is not below 20, so nothing is
    // erased; slot 5 lies below the first index and is also left alone. The subtraction runs only
    // after the first test passes, so it cannot wrap, and with capacity 0 no slot counts as shown.
    const bool IsOnShownPage = Slot >= m_FirstIndex && Slot - m_FirstIndex < m_Capacity;
    const quint32 Index = slotToIndex(Slot);
    if (IsOnShownPage && Index < m_Objects.size())
    {
        m_Objects.erase(m_Objects.begin() + Index);
    }
    // The object left the container even when it lay on another page.
    decrementTotalObjectCount();
}

bool TContainer::insertObject(quint32 Slot, appearances::TAppearanceInstancePointer pObject)
{
    const quint32 Index = slotToIndex(Slot);
    // A position equal to the size is allowed and appends at the end; an insertion that pushes the
    // page past its capacity drops the last entry, yet the total still grows by one.
    if (!pObject || Index > m_Objects.size())
    {
        qWarning() << "Container" << m_ID << ": insertion at slot" << Slot << "refused;" << m_Objects.size()
                   << (pObject ? "objects shown" : "objects shown and no object given");
        return false;
    }
    m_Objects.insert(m_Objects.begin() + Index, std::move(pObject));
    if (m_Objects.size() > m_Capacity)
    {
        m_Objects.resize(m_Capacity);
    }
    incrementTotalObjectCount();
    return true;
}

appearances::TAppearanceInstancePointer TContainer::getObject(quint32 Slot) const
{
    const quint32 Index = slotToIndex(Slot);
    return Index < m_Objects.size() ? m_Objects[Index] : nullptr;
}

quint32 TContainer::slotToIndex(quint32 Slot) const
{
    // Zero capacity would divide by zero, so the slot is used as it stands.
    return m_Capacity == 0 ? Slot : Slot % m_Capacity;
}

quint32 TContainer::getNextPageFirstIndex() const
{
    // A non-paginated container reports page 0 of 0, which counts as the last page, so its first
    // index comes back unchanged.
    return isLastPage() ? m_FirstIndex : m_FirstIndex + m_Capacity;
}

quint32 TContainer::getPreviousPageFirstIndex() const
{
    // A container without pages is not on its first page; it still has no page before index 0.
    if (isFirstPage() || m_FirstIndex < m_Capacity)
    {
        return 0;
    }
    return m_FirstIndex - m_Capacity;
}

quint32 TContainer::getPageCount() const
{
    if (!m_IsPaginated)
    {
        return 0;
    }
    // A container without slots still shows its one (empty) page.
    if (m_Capacity == 0)
    {
        return 1;
    }
    // Ceiling division: 45 objects at capacity 20 give 2 + 1 = 3 pages; 0 objects give 0, which
    // the max raises to 1.
    const quint32 Pages = m_TotalObjectCount / m_Capacity + (m_TotalObjectCount % m_Capacity != 0 ? 1 : 0);
    return std::max<quint32>(Pages, 1);
}

quint32 TContainer::getCurrentPage() const
{
    if (!m_IsPaginated)
    {
        return 0;
    }
    // First index 40 at capacity 20 gives page 3; pages are numbered from 1.
    return m_Capacity == 0 ? 1 : m_FirstIndex / m_Capacity + 1;
}

bool TContainer::isLastPage() const
{
    return getCurrentPage() == getPageCount();
}

bool TContainer::isFirstPage() const
{
    return getCurrentPage() == 1;
}

quint32 TContainer::getObjectCount() const
{
    return quint32(m_Objects.size());
}

void TContainer::incrementTotalObjectCount()
{
    ++m_TotalObjectCount;
}

void TContainer::decrementTotalObjectCount()
{
    if (m_TotalObjectCount == 0)
    {
        qWarning() << "Container" << m_ID << ": an object left although none was counted";
        return;
    }
    --m_TotalObjectCount;
}

void TContainer::setTutorialMarker(qint32 MarkerID, quint32 Slot)
{
    // Overwrites any marker already on the slot; the slot number is used as given, not mapped
    // through slotToIndex.
    m_TutorialMarkers[Slot] = MarkerID;
}

qint32 TContainer::getTutorialMarker(quint32 Slot) const
{
    const auto Found = m_TutorialMarkers.find(Slot);
    return Found == m_TutorialMarkers.end() ? 0 : Found->second;
}

void TContainer::clearTutorialMarkers()
{
    m_TutorialMarkers.clear();
}

bool TContainer::advanceAnimations(qint64 Time)
{
    bool Advanced = false;
    for (const auto& pObject : m_Objects)
    {
        // The adders refuse empty objects, so every stored pointer is dereferenced directly; an
        // object without a type is skipped.
        const auto* pType = pObject->appearanceType();
        if (pType && pType->isAnimated())
        {
            pObject->advanceAnimation(Time);
            Advanced = true;
        }
    }
    return Advanced;
}

QString TContainer::captionFromName(const QString& Name)
{
    // KeepEmptyParts keeps runs of blanks, so the join restores the spacing exactly. Only first
    // letters change, so "bLUE  bag" becomes "BLUE  Bag".
    QStringList Words = Name.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    for (QString& Word : Words)
    {
        if (!Word.isEmpty())
        {
            Word[0] = Word[0].toUpper();
        }
    }
    return Words.join(QLatin1Char(' '));
}

} // namespace quelm::container
