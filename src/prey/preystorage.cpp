/*
 * Keeps one TPreyData per prey slot, plus the reroll price and bonus reroll amount shared by all
 * slots. Each state setter first looks the slot up, and an unknown slot id does nothing. When its
 * input leaves nothing to show (no unlock option, no bonus type or an empty monster list), the
 * setter falls back to setSlotInactive. Otherwise it resets the slot's data, sets its state and
 * marks the slot received. allSlotsReceived turns true once each of the three slots has had a
 * state setter run.
 */
#include "prey/preystorage.h"

namespace quelm::prey
{

// The set starts with every slot id from 0 to SlotCount - 1, and each state setter removes one;
// the loop gives each TPreyData its own index.
TPreyStorage::TPreyStorage() : m_SlotsWithoutData{0, 1, 2}
{
    for (quint8 Slot = 0; Slot < SlotCount; ++Slot)
    {
        m_Slots.push_back(std::make_shared<TPreyData>(Slot));
    }
}

TPreyData* TPreyStorage::slot(quint8 Slot) const
{
    // Slot ids from SlotCount upward, including the clamped 255, yield null.
    return Slot < m_Slots.size() ? m_Slots[Slot].get() : nullptr;
}

void TPreyStorage::setTimeUntilFreeListReroll(quint8 Slot, qint32 Value)
{
    // The time setters do not mark the slot received, so only a state message counts towards
    // allSlotsReceived.
    if (auto* pData = slot(Slot))
    {
        pData->setTimeUntilFreeListReroll(Value);
    }
}

void TPreyStorage::setTimeLeft(quint8 Slot, qint32 TimeLeft, qint32 SecondValue)
{
    if (auto* pData = slot(Slot))
    {
        pData->setTimeLeft(TimeLeft, SecondValue);
    }
}

void TPreyStorage::setSlotLocked(quint8 Slot, qint32 UnlockOption)
{
    auto* pData = slot(Slot);
    if (!pData)
    {
        return;
    }
    if (UnlockOption == TPreyData::NoUnlockOption)
    {
        setSlotInactive(Slot);
        return;
    }
    // reset comes before setState, so the new state is set on data that already holds the new
    // unlock option, bonus and monsters.
    pData->reset(UnlockOption, TPreyBonus{}, TPreyMonsterInformation{}, {});
    pData->setState(TPreyData::StateLocked);
    markSlotReceived(Slot);
}

void TPreyStorage::setSlotInactive(quint8 Slot)
{
    auto* pData = slot(Slot);
    if (!pData)
    {
        return;
    }
    pData->clear();
    pData->setState(TPreyData::StateInactive);
    markSlotReceived(Slot);
}

void TPreyStorage::setSlotActive(quint8 Slot, qint32 BonusType, quint16 BonusValue, quint8 BonusGrade,
                                 const TPreyMonsterInformation& MonsterInformation)
{
    auto* pData = slot(Slot);
    if (!pData)
    {
        return;
    }
    if (BonusType == TPreyBonus::NoBonusType)
    {
        setSlotInactive(Slot);
        return;
    }
    pData->reset(TPreyData::NoUnlockOption, TPreyBonus{BonusType, BonusValue, BonusGrade}, MonsterInformation,
                 {});
    pData->setState(TPreyData::StateActive);
    markSlotReceived(Slot);
}

void TPreyStorage::setSlotSelection(quint8 Slot, const std::vector<TPreyMonsterInformation>& MonsterList)
{
    auto* pData = slot(Slot);
    if (!pData)
    {
        return;
    }
    if (MonsterList.empty())
    {
        setSlotInactive(Slot);
        return;
    }
    pData->reset(TPreyData::NoUnlockOption, TPreyBonus{}, TPreyMonsterInformation{}, MonsterList);
    pData->setState(TPreyData::StateSelection);
    markSlotReceived(Slot);
}

void TPreyStorage::setSlotSelectionChangeMonster(quint8 Slot, qint32 BonusType, quint16 BonusValue,
                                                 quint8 BonusGrade,
                                                 const std::vector<TPreyMonsterInformation>& MonsterList)
{
    auto* pData = slot(Slot);
    if (!pData)
    {
        return;
    }
    if (MonsterList.empty() || BonusType == TPreyBonus::NoBonusType)
    {
        setSlotInactive(Slot);
        return;
    }
    pData->reset(TPreyData::NoUnlockOption, TPreyBonus{BonusType, BonusValue, BonusGrade},
                 TPreyMonsterInformation{}, MonsterList);
    pData->setState(TPreyData::StateSelectionChangeMonster);
    markSlotReceived(Slot);
}

void TPreyStorage::markSlotReceived(quint8 Slot)
{
    // Erasing an id twice, or one not in the set, has no effect.
    m_SlotsWithoutData.erase(Slot);
}

bool TPreyStorage::allSlotsReceived() const
{
    return m_SlotsWithoutData.empty();
}

std::vector<std::shared_ptr<TPreyData>> TPreyStorage::preySlots() const
{
    // Returns a copy of the vector, but the TPreyData objects in it are shared with the storage.
    return m_Slots;
}

void TPreyStorage::setListRerollPrice(qint32 Price)
{
    // The signals fire only on a real change; setting the same price again emits nothing.
    if (m_ListRerollPrice != Price)
    {
        m_ListRerollPrice = Price;
        emit listRerollPriceChanged();
    }
}

qint32 TPreyStorage::listRerollPrice() const
{
    return m_ListRerollPrice;
}

void TPreyStorage::setBonusRerollAmount(qint32 Amount)
{
    if (m_BonusRerollAmount != Amount)
    {
        m_BonusRerollAmount = Amount;
        emit bonusRerollAmountChanged();
    }
}

qint32 TPreyStorage::bonusRerollAmount() const
{
    return m_BonusRerollAmount;
}

void TPreyStorage::updateMonsterAppearances(qint64 Time)
{
    for (const auto& pData : m_Slots)
    {
        pData->updateMonsterAppearances(Time);
    }
}

} // namespace quelm::prey
