/*
 * Holds the player's state as the server reports it and tells listeners when it changes. Each
 * setter that goes through setAndNotify stores only a value that differs, then starts a
 * zero-interval single-shot timer. Any number of changes made before control returns to the event
 * loop therefore produce a single playerDataChanged. A rise in experience is also reported at once
 * through experienceGained. Skills live in a map whose keys are all created in the constructor,
 * and looking up any other key throws std::out_of_range.
 */
#include "game/playerdata.h"

#include "game/skill.h"

#include <QtCore/QMetaType>

#include <stdexcept>

namespace quelm::game
{

namespace
{

constexpr qint32 AdventurersBlessing = 0;
constexpr qint32 PlayerState7 = 7;

// Gives an integer percentage rounded down and capped at 100, so 150 of 400 gives 37 and 500 of
// 400 gives 100; a zero maximum gives 0 rather than dividing by zero.
quint8 percentOf(quint16 Value, quint16 Maximum)
{
    if (Maximum == 0)
    {
        return 0;
    }
    // Computed in 32 bits, where 65535 times 100 still fits.
    const quint32 Percent = quint32(Value) * 100 / Maximum;
    return quint8(Percent > 100 ? 100 : Percent);
}

// The skill keys are fixed at construction; no operation adds one.
template <typename TSkills> auto& skillEntry(TSkills& Skills, qint32 Skill)
{
    // Uses find rather than operator[], so an unknown skill throws instead of being inserted; the
    // template serves both the const getter and the setter.
    const auto Found = Skills.find(Skill);
    if (Found == Skills.end())
    {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return Found->second;
}

} // namespace

TPlayerData::TPlayerData(qint32 CombatMode, quint8 ChaseMode)
    : m_CombatMode(CombatMode), m_ChaseMode(ChaseMode)
{
    // Registers the type under this name so it can travel through queued signal connections and
    // QVariant.
    qRegisterMetaType<TPlayerData::ExperiencePoints>("TPlayerData::ExperiencePoints");
    for (const qint32 Skill :
         {SKILL_MAGIC_LEVEL, SKILL_AXE_FIGHTING, SKILL_CLUB_FIGHTING, SKILL_DISTANCE_FIGHTING,
          SKILL_FIST_FIGHTING, SKILL_SHIELDING, SKILL_SWORD_FIGHTING, SKILL_FISHING,
          SKILL_CRITICAL_HIT_CHANCE, SKILL_CRITICAL_HIT_EXTRA_DAMAGE, SKILL_HIT_POINTS_LEECH_CHANCE,
          SKILL_HIT_POINTS_LEECH_AMOUNT, SKILL_MANA_LEECH_CHANCE, SKILL_MANA_LEECH_AMOUNT})
    {
        // Every listed skill starts with a default-constructed value, so getSkill and setSkill
        // work for these keys from the start.
        m_Skills.emplace(Skill, TSkillValue());
    }
    // A zero interval fires once control returns to the event loop, and single shot makes it fire
    // once for each batch of changes.
    m_ChangeTimer.setInterval(0);
    m_ChangeTimer.setSingleShot(true);
    connect(&m_ChangeTimer, &QTimer::timeout, this, &TPlayerData::playerDataChanged);
}

TPlayerData::~TPlayerData() = default;

template <typename TValue> void TPlayerData::setAndNotify(TValue& Stored, const TValue& Value)
{
    // Equal values change nothing and start no timer, so repeated server updates with the same
    // value stay silent.
    if (Stored != Value)
    {
        Stored = Value;
        notifyChange();
    }
}

void TPlayerData::notifyChange()
{
    // Not restarting an active timer keeps a stream of changes from postponing the pending
    // notification.
    if (!m_ChangeTimer.isActive())
    {
        m_ChangeTimer.start();
    }
}

quint16 TPlayerData::getHitPoints() const
{
    return m_HitPoints;
}

void TPlayerData::setHitPoints(quint16 HitPoints)
{
    setAndNotify(m_HitPoints, HitPoints);
}

quint16 TPlayerData::getMaxHitPoints() const
{
    return m_MaxHitPoints;
}

void TPlayerData::setMaxHitPoints(quint16 MaxHitPoints)
{
    setAndNotify(m_MaxHitPoints, MaxHitPoints);
}

qint32 TPlayerData::getFreeCapacity() const
{
    return m_FreeCapacity;
}

void TPlayerData::setFreeCapacity(qint32 FreeCapacity)
{
    setAndNotify(m_FreeCapacity, FreeCapacity);
}

qint32 TPlayerData::getTotalCapacity() const
{
    return m_TotalCapacity;
}

void TPlayerData::setTotalCapacity(qint32 TotalCapacity)
{
    setAndNotify(m_TotalCapacity, TotalCapacity);
}

quint64 TPlayerData::getExperience() const
{
    return m_Experience;
}

void TPlayerData::setExperience(quint64 Experience)
{
    if (Experience == m_Experience)
    {
        return;
    }
    // The first value after construction and every decrease are no gain.
    const ExperiencePoints Gain =
        (m_Experience != 0 && Experience > m_Experience) ? Experience - m_Experience : 0;
    // The new total is stored and notified before experienceGained goes out, so the signal's
    // handlers already read it from getExperience.
    m_Experience = Experience;
    notifyChange();
    // Going from 1000 to 1250 emits 250; going from 0 to 5000, or from 1250 to 1200, emits
    // nothing.
    if (Gain != 0)
    {
        emit experienceGained(Gain);
    }
}

quint16 TPlayerData::getLevel() const
{
    return m_Level;
}

void TPlayerData::setLevel(quint16 Level)
{
    setAndNotify(m_Level, Level);
}

quint8 TPlayerData::getLevelPercent() const
{
    return m_LevelPercent;
}

void TPlayerData::setLevelPercent(quint8 LevelPercent)
{
    setAndNotify(m_LevelPercent, LevelPercent);
}

const TPlayerData::TExperienceGainFactors& TPlayerData::getExperienceGainFactors() const
{
    return m_ExperienceGainFactors;
}

void TPlayerData::setExperienceGainFactors(double DefaultFactor, double VoucherBonus, double LowLevelBonus,
                                           double StoreBoostBonus, double HuntingMultiplier)
{
    // All five factors are compared as one struct, so a change in any of them notifies once.
    setAndNotify(m_ExperienceGainFactors, TExperienceGainFactors{DefaultFactor, VoucherBonus, LowLevelBonus,
                                                                 StoreBoostBonus, HuntingMultiplier});
}

quint16 TPlayerData::getMana() const
{
    return m_Mana;
}

void TPlayerData::setMana(quint16 Mana)
{
    setAndNotify(m_Mana, Mana);
}

quint16 TPlayerData::getMaxMana() const
{
    return m_MaxMana;
}

void TPlayerData::setMaxMana(quint16 MaxMana)
{
    setAndNotify(m_MaxMana, MaxMana);
}

quint8 TPlayerData::getSoulPoints() const
{
    return m_SoulPoints;
}

void TPlayerData::setSoulPoints(quint8 SoulPoints)
{
    setAndNotify(m_SoulPoints, SoulPoints);
}

TSkillValue TPlayerData::getSpeed() const
{
    return m_Speed;
}

void TPlayerData::setSpeed(quint16 Speed)
{
    setSpeedAndBaseSpeed(Speed, m_Speed.baseValue);
}

void TPlayerData::setBaseSpeed(quint16 BaseSpeed)
{
    setSpeedAndBaseSpeed(m_Speed.value, BaseSpeed);
}

// Both speed setters come here with the other half unchanged, so one comparison of the pair
// decides whether to notify.
void TPlayerData::setSpeedAndBaseSpeed(quint16 Speed, quint16 BaseSpeed)
{
    TSkillValue NewSpeed;
    NewSpeed.value = Speed;
    NewSpeed.baseValue = BaseSpeed;
    setAndNotify(m_Speed, NewSpeed);
}

qint32 TPlayerData::getStamina() const
{
    return m_Stamina;
}

void TPlayerData::setStamina(qint32 Stamina)
{
    setAndNotify(m_Stamina, Stamina);
}

qint64 TPlayerData::getFoodTime() const
{
    return m_FoodTime;
}

void TPlayerData::setFoodTime(qint64 FoodTime)
{
    setAndNotify(m_FoodTime, FoodTime);
}

qint32 TPlayerData::getOfflineTraining() const
{
    return m_OfflineTraining;
}

void TPlayerData::setOfflineTraining(qint32 OfflineTraining)
{
    setAndNotify(m_OfflineTraining, OfflineTraining);
}

std::vector<qint32> TPlayerData::getPlayerStates() const
{
    return m_PlayerStates;
}

void TPlayerData::setPlayerStates(const std::vector<qint32>& PlayerStates)
{
    setAndNotify(m_PlayerStates, PlayerStates);
}

bool TPlayerData::hasPlayerState7() const
{
    // Scans the states the server last set and stops at the first 7.
    for (const qint32 State : m_PlayerStates)
    {
        if (State == PlayerState7)
        {
            return true;
        }
    }
    return false;
}

qint32 TPlayerData::getCombatMode() const
{
    return m_CombatMode;
}

void TPlayerData::setCombatMode(qint32 CombatMode)
{
    setAndNotify(m_CombatMode, CombatMode);
}

quint8 TPlayerData::getChaseMode() const
{
    return m_ChaseMode;
}

void TPlayerData::setChaseMode(quint8 ChaseMode)
{
    setAndNotify(m_ChaseMode, ChaseMode);
}

quint8 TPlayerData::getSecureMode() const
{
    return m_SecureMode;
}

void TPlayerData::setSecureMode(quint8 SecureMode)
{
    setAndNotify(m_SecureMode, SecureMode);
}

quint8 TPlayerData::getExportModeButtonEnable() const
{
    return m_ExportModeButtonEnable;
}

void TPlayerData::setExportModeButtonEnable(quint8 ExportModeButtonEnable)
{
    setAndNotify(m_ExportModeButtonEnable, ExportModeButtonEnable);
}

void TPlayerData::setPvpMode(qint32 PvpMode)
{
    setAndNotify(m_PvpMode, PvpMode);
}

qint32 TPlayerData::getPvpMode() const
{
    return m_PvpMode;
}

quint8 TPlayerData::getVocation() const
{
    return m_Vocation;
}

void TPlayerData::setVocation(quint8 Vocation)
{
    m_Vocation = Vocation;
}

std::set<qint32> TPlayerData::getBlessings() const
{
    return m_Blessings;
}

void TPlayerData::setBlessings(const std::set<qint32>& Blessings)
{
    setAndNotify(m_Blessings, Blessings);
}

bool TPlayerData::hasAdventurersBlessing() const
{
    // Looks up the value the code names AdventurersBlessing, which is 0, in the set of blessings
    // last set.
    return m_Blessings.count(AdventurersBlessing) != 0;
}

qint64 TPlayerData::getStoreXpBoostTime() const
{
    return m_StoreXpBoostTime;
}

void TPlayerData::setStoreXpBoostTime(qint64 StoreXpBoostTime)
{
    setAndNotify(m_StoreXpBoostTime, StoreXpBoostTime);
}

quint8 TPlayerData::getStoreXpBoostOffered() const
{
    return m_StoreXpBoostOffered;
}

void TPlayerData::setStoreXpBoostOffered(quint8 StoreXpBoostOffered)
{
    setAndNotify(m_StoreXpBoostOffered, StoreXpBoostOffered);
}

void TPlayerData::setBankBalance(qint64 BankBalance)
{
    setAndNotify(m_BankBalance, BankBalance);
}

qint64 TPlayerData::getBankBalance() const
{
    return m_BankBalance;
}

void TPlayerData::setInventoryBalance(qint64 InventoryBalance)
{
    setAndNotify(m_InventoryBalance, InventoryBalance);
}

qint64 TPlayerData::getInventoryBalance() const
{
    return m_InventoryBalance;
}

qint64 TPlayerData::getTotalBalance() const
{
    // Computed on each call rather than stored, so it always follows the last bank and inventory
    // balances.
    return m_BankBalance + m_InventoryBalance;
}

quint8 TPlayerData::getHasReachedMain() const
{
    return m_HasReachedMain;
}

void TPlayerData::setHasReachedMain(quint8 HasReachedMain)
{
    setAndNotify(m_HasReachedMain, HasReachedMain);
}

quint8 TPlayerData::getHitPointsPercent() const
{
    // Follows current and maximum hit points as last set; with no maximum set yet, it reads 0.
    return percentOf(m_HitPoints, m_MaxHitPoints);
}

quint8 TPlayerData::getManaPercent() const
{
    return percentOf(m_Mana, m_MaxMana);
}

TSkillValue TPlayerData::getSkill(qint32 Skill) const
{
    // Returns a copy of the stored value; a skill outside the constructor's list throws
    // std::out_of_range.
    return skillEntry(m_Skills, Skill);
}

void TPlayerData::setSkill(qint32 Skill, quint16 Value, quint16 BaseValue, quint8 Percent)
{
    TSkillValue NewValue;
    NewValue.value = Value;
    NewValue.baseValue = BaseValue;
    NewValue.percent = Percent;
    // Replaces value, base value and percent together; an unknown skill throws before anything
    // changes, so no notification starts.
    setAndNotify(skillEntry(m_Skills, Skill), NewValue);
}

} // namespace quelm::game
