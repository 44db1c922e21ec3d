#pragma once

#include "appearances/appearanceinstance.h"
#include "container/containerid.h"

#include <QtCore/QString>

#include <map>
#include <vector>

namespace quelm::container
{

// One open container as the server shows it: its own object, its name, and the objects of the page
// shown. Slots are numbered over the whole container; a slot's position on the page is the slot
// modulo the capacity.
class TContainer
{
public:
    TContainer(TContainerID ID, appearances::TAppearanceInstancePointer pAppearanceInstance,
               const QString& Name, quint32 Capacity, bool HasParent, bool IsUpdatable, bool IsPaginated,
               quint32 TotalObjectCount, quint32 FirstIndex);
    TContainer(const TContainer&) = default;
    TContainer& operator=(const TContainer&) = default;
    virtual ~TContainer();

    virtual TContainerID getID() const;
    virtual appearances::TAppearanceInstancePointer getAppearanceInstance() const;
    virtual QString getName() const;
    virtual QString getCaption() const;
    virtual quint32 getCapacity() const;
    virtual bool hasParent() const;
    virtual bool isUpdatable() const;
    virtual bool isPaginated() const;
    virtual quint32 getTotalObjectCount() const;
    virtual quint32 getFirstIndex() const;

    virtual std::vector<appearances::TAppearanceInstancePointer> getObjects() const;
    // Refused with a warning once the page holds as many objects as it has slots.
    virtual void appendObject(appearances::TAppearanceInstancePointer pObject);
    // Refused with a warning when the slot's position holds no object; returns whether it was replaced.
    virtual bool changeObject(quint32 Slot, appearances::TAppearanceInstancePointer pObject);
    virtual void removeObject(quint32 Slot);
    // Refused with a warning, the total unchanged, when the position lies beyond the end of the
    // objects held; returns whether the object was taken.
    virtual bool insertObject(quint32 Slot, appearances::TAppearanceInstancePointer pObject);
    virtual appearances::TAppearanceInstancePointer getObject(quint32 Slot) const;
    virtual quint32 slotToIndex(quint32 Slot) const;

    virtual quint32 getNextPageFirstIndex() const;
    virtual quint32 getPreviousPageFirstIndex() const;
    virtual quint32 getPageCount() const;
    virtual quint32 getCurrentPage() const;
    virtual bool isLastPage() const;
    virtual bool isFirstPage() const;

    virtual quint32 getObjectCount() const;
    virtual void incrementTotalObjectCount();
    // Stays at 0 with a warning rather than wrapping around.
    virtual void decrementTotalObjectCount();

    virtual void setTutorialMarker(qint32 MarkerID, quint32 Slot);
    virtual qint32 getTutorialMarker(quint32 Slot) const;
    virtual void clearTutorialMarkers();

    // Advances every animated object; true when at least one was advanced.
    virtual bool advanceAnimations(qint64 Time);

    // The name with the first letter of every blank-separated word in upper case.
    static QString captionFromName(const QString& Name);

private:
    TContainerID m_ID;
    appearances::TAppearanceInstancePointer m_pAppearanceInstance;
    QString m_Name;
    QString m_Caption;
    quint32 m_Capacity;
    bool m_HasParent;
    bool m_IsUpdatable;
    bool m_IsPaginated;
    quint32 m_TotalObjectCount;
    quint32 m_FirstIndex;
    std::vector<appearances::TAppearanceInstancePointer> m_Objects;
    std::map<quint32, qint32> m_TutorialMarkers;
};

} // namespace quelm::container
