/*
 * Declares the prey state that the protocol handler writes to and that views read from. The
 * setters take a slot id and drop ids the storage lacks. The two shared values report their
 * changes by signal.
 */
#pragma once

#include "prey/preydata.h"

#include <QtCore/QObject>

#include <memory>
#include <set>
#include <vector>

namespace quelm::prey
{

// The three prey slots of a game session. Slot ids of 3 and more are ignored by every setter.
class TPreyStorage : public QObject
{
    Q_OBJECT

public:
    // Must equal the number of ids the constructor puts into m_SlotsWithoutData; otherwise
    // allSlotsReceived becomes true too early or never.
    static constexpr quint8 SlotCount = 3;

    TPreyStorage();

    virtual void setTimeUntilFreeListReroll(quint8 Slot, qint32 Value);
    virtual void setTimeLeft(quint8 Slot, qint32 TimeLeft, qint32 SecondValue);
    virtual void setSlotLocked(quint8 Slot, qint32 UnlockOption);
    virtual void setSlotInactive(quint8 Slot);
    virtual void setSlotActive(quint8 Slot, qint32 BonusType, quint16 BonusValue, quint8 BonusGrade,
                               const TPreyMonsterInformation& MonsterInformation);
    virtual void setSlotSelection(quint8 Slot, const std::vector<TPreyMonsterInformation>& MonsterList);
    virtual void setSlotSelectionChangeMonster(quint8 Slot, qint32 BonusType, quint16 BonusValue,
                                               quint8 BonusGrade,
                                               const std::vector<TPreyMonsterInformation>& MonsterList);
    virtual void markSlotReceived(quint8 Slot);
    virtual bool allSlotsReceived() const;
    // Shares the slot objects, so callers see later changes to them.
    virtual std::vector<std::shared_ptr<TPreyData>> preySlots() const;
    virtual void setListRerollPrice(qint32 Price);
    virtual qint32 listRerollPrice() const;
    virtual void setBonusRerollAmount(qint32 Amount);
    virtual qint32 bonusRerollAmount() const;
    virtual void updateMonsterAppearances(qint64 Time);

signals:
    void listRerollPriceChanged();
    void bonusRerollAmountChanged();

private:
    // The slot object, or null for a slot id the storage does not have.
    TPreyData* slot(quint8 Slot) const;

    std::vector<std::shared_ptr<TPreyData>> m_Slots;
    // Ids of slots that have not yet had a state set; an empty set means every slot has data.
    std::set<quint8> m_SlotsWithoutData;
    qint32 m_ListRerollPrice = 0;
    qint32 m_BonusRerollAmount = 0;
};

} // namespace quelm::prey
