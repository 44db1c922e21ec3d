/*
 * Keeps cooldown end times: per-spell ends in one map, and group starts and ends in two maps
 * seeded with the four groups at 0. Both setters emit runningCooldownsHaveChanged on every call,
 * while removeExpiredCooldowns emits only when it cleared something. The two getters turn the
 * stored times into remaining and total durations for the moment passed in.
 */
#include "game/spellstorage.h"

#include "game/spellgroup.h"
#include "game/spelltable.h"

#include <algorithm>
#include <stdexcept>

namespace quelm::game
{

namespace
{

constexpr quint8 ReportedGroups[] = {SPELL_GROUP_ATTACK, SPELL_GROUP_HEALING, SPELL_GROUP_SUPPORT,
                                     SPELL_GROUP_SPECIAL};

// Cannot throw for the groups in ReportedGroups, because the constructor seeds all four and
// entries are only ever added or zeroed.
qint64 groupValue(const std::map<quint8, qint64>& Values, quint8 Group)
{
    const auto Found = Values.find(Group);
    if (Found == Values.end())
    {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return Found->second;
}

} // namespace

TSpellStorage::TSpellStorage()
{
    for (const quint8 Group :
         {SPELL_GROUP_ATTACK, SPELL_GROUP_HEALING, SPELL_GROUP_SPECIAL, SPELL_GROUP_SUPPORT})
    {
        m_GroupCooldownStarts.emplace(Group, 0);
        m_GroupCooldownEnds.emplace(Group, 0);
    }
}

TSpellStorage::~TSpellStorage() = default;

void TSpellStorage::setSpellCooldown(quint8 SpellID, qint64 EndTime)
{
    const auto Found = m_SpellCooldownEnds.find(SpellID);
    if (Found == m_SpellCooldownEnds.end())
    {
        m_SpellCooldownEnds.emplace(SpellID, EndTime);
    }
    else if (Found->second < EndTime)
    {
        Found->second = EndTime;
    }
    // Emitted even when an earlier end leaves the stored one unchanged; for example, stored 5000
    // and new 4000 keeps 5000 and still signals.
    emit runningCooldownsHaveChanged();
}

void TSpellStorage::setSpellGroupCooldown(quint8 SpellGroup, qint64 StartTime, qint64 EndTime)
{
    // Overwrites both values unconditionally, so a group cooldown can be shortened; an unknown
    // group number adds entries that getSpellGroupCooldowns never reports.
    m_GroupCooldownStarts[SpellGroup] = StartTime;
    m_GroupCooldownEnds[SpellGroup] = EndTime;
    emit runningCooldownsHaveChanged();
}

void TSpellStorage::removeExpiredCooldowns(qint64 Now)
{
    bool Changed = false;
    for (auto Entry = m_SpellCooldownEnds.begin(); Entry != m_SpellCooldownEnds.end();)
    {
        if (Entry->second < Now)
        {
            Entry = m_SpellCooldownEnds.erase(Entry);
            Changed = true;
        }
        else
        {
            ++Entry;
        }
    }
    for (auto& [Group, End] : m_GroupCooldownEnds)
    {
        // Groups already at 0 are skipped, so a second call at the same moment reports no change.
        if (End > 0 && End < Now)
        {
            End = 0;
            m_GroupCooldownStarts[Group] = 0;
            Changed = true;
        }
    }
    if (Changed)
    {
        emit runningCooldownsHaveChanged();
    }
}

std::vector<TCooldownInfo> TSpellStorage::getRunningSpellCooldowns(qint64 Now) const
{
    const auto& SpellTable = getSpellTable();
    std::vector<TCooldownInfo> Running;
    for (const auto& [SpellID, End] : m_SpellCooldownEnds)
    {
        if (End <= Now)
        {
            continue;
        }
        const auto Spell = SpellTable.find(SpellID);
        if (Spell != SpellTable.end())
        {
            // For example, spell 1 ending at 10500 with Now at 10000 gives remaining 500 and total
            // 1000, its table cooldown.
            Running.push_back(TCooldownInfo{SpellID, End - Now, Spell->second.cooldown});
        }
    }
    return Running;
}

std::vector<TCooldownInfo> TSpellStorage::getSpellGroupCooldowns(qint64 Now) const
{
    std::vector<TCooldownInfo> Groups;
    for (const quint8 Group : ReportedGroups)
    {
        const qint64 Start = groupValue(m_GroupCooldownStarts, Group);
        const qint64 End = groupValue(m_GroupCooldownEnds, Group);
        // For example, start 1000, end 3000 and now 2500 give remaining 500 and total 2000; once
        // now passes 3000, remaining stays at 0.
        Groups.push_back(
            TCooldownInfo{Group, std::max<qint64>(0, End - Now), std::max<qint64>(1, End - Start)});
    }
    return Groups;
}

} // namespace quelm::game
