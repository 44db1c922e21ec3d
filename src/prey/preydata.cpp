/*
 * Holds one prey slot's state. Each setter compares the new value with the stored one and emits
 * its signal only on a change. reset is built from the setters, so values that stay the same
 * signal nothing. updateMonsterAppearances advances the active monster's outfit and that of every
 * list entry, and it emits an icon signal for each one whose current sprite changed.
 */
#include "prey/preydata.h"

#include "appearances/outfitappearanceinstance.h"

namespace quelm::prey
{

namespace
{

// Advances the outfit and tells whether the sprite it shows is another one now.
bool advanceOutfit(const std::shared_ptr<appearances::TOutfitAppearanceInstance>& pOutfit, qint64 Time)
{
    if (!pOutfit)
    {
        // A missing outfit never counts as a change.
        return false;
    }
    const auto pBefore = pOutfit->currentSpriteInfo();
    pOutfit->advanceAnimation(Time);
    const auto pAfter = pOutfit->currentSpriteInfo();
    if (!pBefore || !pAfter)
    {
        // If only one of the two is null, the sprite changed; if both are null, it did not.
        return pBefore != pAfter;
    }
    // Compares the sprite info itself, not the pointers.
    return pAfter->notEquals(*pBefore);
}

} // namespace

TPreyData::TPreyData(quint8 SlotID) : m_SlotID(SlotID) {}

void TPreyData::setState(qint32 State)
{
    if (m_State != State)
    {
        m_State = State;
        emit stateChanged();
    }
}

void TPreyData::setUnlockOption(qint32 UnlockOption)
{
    if (m_UnlockOption != UnlockOption)
    {
        m_UnlockOption = UnlockOption;
        emit unlockOptionChanged();
    }
}

void TPreyData::setTimeLeft(qint32 TimeLeft, qint32 SecondValue)
{
    // Both values are compared, and a change in either emits a single timeLeftChanged.
    if (m_TimeLeft != TimeLeft || m_TimeLeftSecondValue != SecondValue)
    {
        m_TimeLeft = TimeLeft;
        m_TimeLeftSecondValue = SecondValue;
        emit timeLeftChanged();
    }
}

void TPreyData::setTimeUntilFreeListReroll(qint32 Value)
{
    if (m_TimeUntilFreeListReroll != Value)
    {
        m_TimeUntilFreeListReroll = Value;
        emit timeUntilFreeListRerollChanged();
    }
}

void TPreyData::setBonus(const TPreyBonus& Bonus)
{
    if (m_Bonus != Bonus)
    {
        m_Bonus = Bonus;
        emit bonusChanged();
    }
}

void TPreyData::setMonsterInformation(const TPreyMonsterInformation& MonsterInformation)
{
    if (m_MonsterInformation != MonsterInformation)
    {
        m_MonsterInformation = MonsterInformation;
        emit monsterInformationChanged();
    }
}

void TPreyData::setMonsterList(const std::vector<TPreyMonsterInformation>& MonsterList)
{
    if (m_MonsterList != MonsterList)
    {
        m_MonsterList = MonsterList;
        emit monsterListChanged();
    }
}

void TPreyData::clear()
{
    // State and the free reroll time are not touched.
    reset(NoUnlockOption, TPreyBonus{}, TPreyMonsterInformation{}, {});
}

void TPreyData::reset(qint32 UnlockOption, const TPreyBonus& Bonus,
                      const TPreyMonsterInformation& MonsterInformation,
                      const std::vector<TPreyMonsterInformation>& MonsterList)
{
    // Signals come in this order: unlock option, bonus, monster, list, time left.
    setUnlockOption(UnlockOption);
    setBonus(Bonus);
    setMonsterInformation(MonsterInformation);
    setMonsterList(MonsterList);
    // Time left always ends at zero, whatever the other values are.
    setTimeLeft(0, 0);
}

void TPreyData::updateMonsterAppearances(qint64 Time)
{
    if (advanceOutfit(m_MonsterInformation.pOutfit, Time))
    {
        emit monsterIconChanged();
    }
    // Each entry is checked, and every changed one gets its own signal.
    for (std::size_t Index = 0; Index < m_MonsterList.size(); ++Index)
    {
        if (advanceOutfit(m_MonsterList[Index].pOutfit, Time))
        {
            // The signal carries the entry's position in the list.
            emit monsterIconInListChanged(static_cast<quint8>(Index));
        }
    }
}

} // namespace quelm::prey
