#pragma once

#include "prey/preybonus.h"
#include "prey/preymonsterinformation.h"

#include <QtCore/QObject>

#include <vector>

namespace quelm::prey
{

// One prey slot as the server reported it. The setters emit only when a value changes.
class TPreyData : public QObject
{
    Q_OBJECT

public:
    enum EState : qint32
    {
        StateLocked = 0,
        StateInactive = 1,
        StateActive = 2,
        StateSelection = 3,
        StateSelectionChangeMonster = 4
    };
    static constexpr qint32 NoUnlockOption = 2;

    explicit TPreyData(quint8 SlotID);

    quint8 slotID() const { return m_SlotID; }
    qint32 state() const { return m_State; }
    qint32 unlockOption() const { return m_UnlockOption; }
    qint32 timeLeft() const { return m_TimeLeft; }
    qint32 timeLeftSecondValue() const { return m_TimeLeftSecondValue; }
    qint32 timeUntilFreeListReroll() const { return m_TimeUntilFreeListReroll; }
    const TPreyBonus& bonus() const { return m_Bonus; }
    const TPreyMonsterInformation& monsterInformation() const { return m_MonsterInformation; }
    const std::vector<TPreyMonsterInformation>& monsterList() const { return m_MonsterList; }

    void setState(qint32 State);
    void setUnlockOption(qint32 UnlockOption);
    void setTimeLeft(qint32 TimeLeft, qint32 SecondValue);
    void setTimeUntilFreeListReroll(qint32 Value);
    void setBonus(const TPreyBonus& Bonus);
    void setMonsterInformation(const TPreyMonsterInformation& MonsterInformation);
    void setMonsterList(const std::vector<TPreyMonsterInformation>& MonsterList);
    // Back to no unlock option, no bonus, no monster, an empty list and no time left.
    void clear();
    // As clear followed by setting the given values, but a value that ends where it started signals
    // nothing: a slot that gets the same monster list again must not tell its views of a new list.
    void reset(qint32 UnlockOption, const TPreyBonus& Bonus,
               const TPreyMonsterInformation& MonsterInformation,
               const std::vector<TPreyMonsterInformation>& MonsterList);
    // Advances every outfit to the time and reports each one whose shown sprite changed.
    void updateMonsterAppearances(qint64 Time);

signals:
    void stateChanged();
    void unlockOptionChanged();
    void timeLeftChanged();
    void timeUntilFreeListRerollChanged();
    void bonusChanged();
    void monsterInformationChanged();
    void monsterListChanged();
    void monsterIconChanged();
    void monsterIconInListChanged(quint8 Index);

private:
    quint8 m_SlotID;
    qint32 m_State = StateInactive;
    qint32 m_UnlockOption = NoUnlockOption;
    qint32 m_TimeLeft = 0;
    qint32 m_TimeLeftSecondValue = 0;
    qint32 m_TimeUntilFreeListReroll = 0;
    TPreyBonus m_Bonus;
    TPreyMonsterInformation m_MonsterInformation;
    std::vector<TPreyMonsterInformation> m_MonsterList;
};

} // namespace quelm::prey
