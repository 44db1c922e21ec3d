#pragma once

#include "appearances/appearanceinstance.h"

#include <QtCore/QObject>

#include <map>
#include <set>

namespace quelm::container
{

// The objects in the player character's inventory slots 1 to 11, one per slot, with the tutorial
// markers shown on them. The protocol also numbers slots 12 and 13; they are not kept here.
class TInventoryContainer : public QObject
{
    Q_OBJECT

public:
    TInventoryContainer();
    ~TInventoryContainer() override;

    // 1 to 11 in ascending order.
    static const std::set<qint32>& inventorySlots();

    virtual void setSlot(qint32 Slot, appearances::TAppearanceInstancePointer pObject);
    virtual appearances::TAppearanceInstancePointer getSlot(qint32 Slot) const;
    virtual bool isValidSlot(qint32 Slot) const;
    virtual void advanceAnimations(qint64 Time);
    // The objects of the type in the slots: stack counts for cumulative types, else one each.
    virtual quint32 countObjects(quint16 AppearanceTypeID) const;
    virtual void setTutorialMarker(qint32 MarkerID, qint32 Slot);
    virtual qint32 getTutorialMarker(qint32 Slot) const;
    virtual void clearTutorialMarkers();

signals:
    void inventoryChanged();
    void inventorySpritesChanged();

private:
    std::map<qint32, appearances::TAppearanceInstancePointer> m_Objects;
    std::map<qint32, qint32> m_TutorialMarkers;
};

} // namespace quelm::container
