/*
 * Declares the store for the player character's values as the server reports them and for the
 * user's tactics. Each value lives in a private field behind a virtual getter and setter, so a
 * subclass can replace any accessor. Skills sit in one map keyed by skill number, and speed sits
 * in a TSkillValue. The setters share the private helpers setAndNotify and notifyChange and the
 * timer m_ChangeTimer. experienceGained is a second signal, and it carries a count of experience
 * points.
 */
#pragma once

#include "game/skillvalue.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <array>
#include <map>
#include <set>
#include <vector>

namespace quelm::game
{

// The player character's own numbers as the server reports them, plus the tactics the user chose.
// It computes nothing but two percentages and one sum; readers learn about changes through one
// coalesced playerDataChanged per turn of the event loop, so they always see a consistent set.
class TPlayerData : public QObject
{
    Q_OBJECT

public:
    using ExperiencePoints = quint64;
    // Default factor, voucher bonus, low-level bonus, store boost bonus, hunting multiplier.
    using TExperienceGainFactors = std::array<double, 5>;

    // The combat and chase modes are the only fields without a default initialiser, so the
    // constructor must supply them.
    TPlayerData(qint32 CombatMode, quint8 ChaseMode);
    ~TPlayerData() override;

    virtual quint16 getHitPoints() const;
    virtual void setHitPoints(quint16 HitPoints);
    virtual quint16 getMaxHitPoints() const;
    virtual void setMaxHitPoints(quint16 MaxHitPoints);
    // Capacities are in hundredths of the capacity unit.
    virtual qint32 getFreeCapacity() const;
    virtual void setFreeCapacity(qint32 FreeCapacity);
    virtual qint32 getTotalCapacity() const;
    virtual void setTotalCapacity(qint32 TotalCapacity);
    virtual quint64 getExperience() const;
    virtual void setExperience(quint64 Experience);
    virtual quint16 getLevel() const;
    virtual void setLevel(quint16 Level);
    virtual quint8 getLevelPercent() const;
    virtual void setLevelPercent(quint8 LevelPercent);
    // Returns a reference rather than a copy; the five doubles keep the order given at the alias.
    virtual const TExperienceGainFactors& getExperienceGainFactors() const;
    // Takes the five factors as separate doubles, in the same order as the array.
    virtual void setExperienceGainFactors(double DefaultFactor, double VoucherBonus, double LowLevelBonus,
                                          double StoreBoostBonus, double HuntingMultiplier);
    virtual quint16 getMana() const;
    virtual void setMana(quint16 Mana);
    virtual quint16 getMaxMana() const;
    virtual void setMaxMana(quint16 MaxMana);
    virtual quint8 getSoulPoints() const;
    virtual void setSoulPoints(quint8 SoulPoints);
    // Speed arrives as plain quint16 values through the three setters that follow and leaves as
    // one TSkillValue.
    virtual TSkillValue getSpeed() const;
    virtual void setSpeed(quint16 Speed);
    virtual void setBaseSpeed(quint16 BaseSpeed);
    virtual void setSpeedAndBaseSpeed(quint16 Speed, quint16 BaseSpeed);
    // Minutes.
    virtual qint32 getStamina() const;
    virtual void setStamina(qint32 Stamina);
    // Seconds of food left; 0 means hungry.
    virtual qint64 getFoodTime() const;
    virtual void setFoodTime(qint64 FoodTime);
    // Minutes.
    virtual qint32 getOfflineTraining() const;
    virtual void setOfflineTraining(qint32 OfflineTraining);
    // Returns the vector by value, so a caller's vector does not follow later calls to
    // setPlayerStates.
    virtual std::vector<qint32> getPlayerStates() const;
    virtual void setPlayerStates(const std::vector<qint32>& PlayerStates);
    virtual bool hasPlayerState7() const;
    virtual qint32 getCombatMode() const;
    virtual void setCombatMode(qint32 CombatMode);
    virtual quint8 getChaseMode() const;
    virtual void setChaseMode(quint8 ChaseMode);
    virtual quint8 getSecureMode() const;
    virtual void setSecureMode(quint8 SecureMode);
    virtual quint8 getExportModeButtonEnable() const;
    virtual void setExportModeButtonEnable(quint8 ExportModeButtonEnable);
    virtual void setPvpMode(qint32 PvpMode);
    virtual qint32 getPvpMode() const;
    virtual quint8 getVocation() const;
    // Stored without a change notification: the vocation changes nothing that the views show.
    virtual void setVocation(quint8 Vocation);
    virtual std::set<qint32> getBlessings() const;
    virtual void setBlessings(const std::set<qint32>& Blessings);
    virtual bool hasAdventurersBlessing() const;
    // Seconds.
    virtual qint64 getStoreXpBoostTime() const;
    virtual void setStoreXpBoostTime(qint64 StoreXpBoostTime);
    virtual quint8 getStoreXpBoostOffered() const;
    virtual void setStoreXpBoostOffered(quint8 StoreXpBoostOffered);
    virtual void setBankBalance(qint64 BankBalance);
    virtual qint64 getBankBalance() const;
    virtual void setInventoryBalance(qint64 InventoryBalance);
    virtual qint64 getInventoryBalance() const;
    virtual qint64 getTotalBalance() const;
    virtual quint8 getHasReachedMain() const;
    virtual void setHasReachedMain(quint8 HasReachedMain);
    virtual quint8 getHitPointsPercent() const;
    virtual quint8 getManaPercent() const;
    // A key outside the fourteen skill keys throws std::out_of_range "invalid map<K, T> key".
    virtual TSkillValue getSkill(qint32 Skill) const;
    // Percent arrives as a quint8, but TSkillValue keeps it in a quint16, so any value from 0 to
    // 255 fits.
    virtual void setSkill(qint32 Skill, quint16 Value, quint16 BaseValue, quint8 Percent);

signals:
    void playerDataChanged();
    // Carries an amount typed as ExperiencePoints, the same quint64 as the stored experience.
    void experienceGained(TPlayerData::ExperiencePoints ExperiencePoints);

private:
    // A template declared here but defined elsewhere, so it can only be instantiated where its
    // definition is visible; it takes the member by reference and the new value by const
    // reference.
    template <typename TValue> void setAndNotify(TValue& Stored, const TValue& Value);
    void notifyChange();

    quint16 m_HitPoints = 0;
    quint16 m_MaxHitPoints = 0;
    qint32 m_FreeCapacity = 0;
    qint32 m_TotalCapacity = 0;
    quint64 m_Experience = 0;
    quint16 m_Level = 0;
    quint8 m_LevelPercent = 0;
    // The two multipliers, default factor and hunting multiplier, start at 1 and the three bonuses
    // at 0.
    TExperienceGainFactors m_ExperienceGainFactors{1.0, 0.0, 0.0, 0.0, 1.0};
    quint16 m_Mana = 0;
    quint16 m_MaxMana = 0;
    quint8 m_SoulPoints = 0;
    TSkillValue m_Speed;
    qint32 m_Stamina = 0;
    qint64 m_FoodTime = 0;
    qint32 m_OfflineTraining = 0;
    std::vector<qint32> m_PlayerStates;
    qint32 m_CombatMode;
    quint8 m_ChaseMode;
    // Secure mode starts at 1, unlike the other modes and flags, which start at 0 or come from the
    // constructor.
    quint8 m_SecureMode = 1;
    quint8 m_ExportModeButtonEnable = 0;
    qint32 m_PvpMode = 0;
    quint8 m_Vocation = 0;
    std::set<qint32> m_Blessings;
    qint64 m_StoreXpBoostTime = 0;
    quint8 m_StoreXpBoostOffered = 0;
    qint64 m_BankBalance = 0;
    qint64 m_InventoryBalance = 0;
    quint8 m_HasReachedMain = 0;
    // A std::map, so skills iterate in ascending key order, from magic level at 4 up to mana leech
    // amount at 26.
    std::map<qint32, TSkillValue> m_Skills;
    // Owned by value and declared last, so it is destroyed before every other member.
    QTimer m_ChangeTimer;
};

} // namespace quelm::game
