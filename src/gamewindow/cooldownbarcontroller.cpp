/*
 * Builds the entry lists that the cooldown bar item shows through its "spellGroupCooldowns" and
 * "spellCooldowns" properties. Construction shows the four spell groups at once, before any
 * session exists. setGameSession or connectToSpellStorage binds a spell storage and a clock. The
 * storage's change signal only sets a flag. updateCooldowns reads the clock, prunes expired
 * cooldowns and rebuilds both lists only when that flag is set. showIcons keeps the existing
 * entries when the picture URLs match in order; otherwise it hands the bar a new list.
 */
#include "gamewindow/cooldownbarcontroller.h"

#include "game/spellstorage.h"
#include "game/spelltable.h"
#include "gamewindow/cooldownprogressdataforqml.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/imagestripurls.h"
#include "session/igamesession.h"

#include <QtQml/QQmlEngine>

#include <array>

namespace quelm::gamewindow
{

namespace
{

// Tooltip ids for spell groups 1 to 4 in that order; a group reads the entry at its number minus
// one.
constexpr std::array<const char*, 4> GroupTooltipIds{
    "spellcooldown_spell_attack", "spellcooldown_spell_healing", "spellcooldown_spell_support",
    "spellcooldown_spell_special"};

QString groupTooltip(int Group)
{
    // Groups outside 1..4 get an empty tooltip; group 3, for example, reads GroupTooltipIds[2].
    return Group >= 1 && Group <= 4 ? qtTrId(GroupTooltipIds[static_cast<std::size_t>(Group - 1)])
                                    : QString();
}

TCooldownProgressDataForQML* makeEntry(const QString& Url, std::int64_t Remaining, std::int64_t Total,
                                       const QString& Tooltip)
{
    auto* pEntry = new TCooldownProgressDataForQML(Url, Remaining, Total, Tooltip);
    // The engine deletes the entries once the bar lets go of a list.
    QQmlEngine::setObjectOwnership(pEntry, QQmlEngine::JavaScriptOwnership);
    return pEntry;
}

} // namespace

TCooldownBarController::TCooldownBarController(QObject* pCooldownBarItem)
    : m_pCooldownBarItem(pCooldownBarItem)
{
    // The four groups are on the bar from the start, each with nothing remaining, even before a
    // session supplies cooldowns.
    showIdleSpellGroups();
}

TCooldownBarController::~TCooldownBarController()
{
    // Ends the connection to the storage's change signal made in connectToSpellStorage.
    m_Connections.disconnectAll();
}

void TCooldownBarController::showIdleSpellGroups()
{
    std::vector<TIcon> Groups;
    for (int group = 1; group <= 4; ++group)
    {
        Groups.push_back(
            {shared::spellGroupImageUrl(static_cast<std::uint8_t>(group)), 0, 1, groupTooltip(group)});
    }
    showIcons("spellGroupCooldowns", m_ShownGroups, Groups);
}

void TCooldownBarController::showIcons(const char* pProperty, TShownIcons& Shown,
                                       const std::vector<TIcon>& Icons)
{
    // With the item gone (the QPointer is null), nothing is shown and Shown is left as it was.
    if (m_pCooldownBarItem == nullptr)
    {
        return;
    }
    // Same count and the same URL at every index, in order. Shown [A,B] against new [A,B] restarts
    // both entries; [B,A] or [A] builds a new list. An entry the engine already deleted reads null
    // and also forces a new list.
    bool SamePictures = Shown.size() == static_cast<int>(Icons.size());
    for (int Index = 0; SamePictures && Index < Shown.size(); ++Index)
    {
        SamePictures = Shown[Index] != nullptr && Shown[Index]->sourceURL() == Icons[std::size_t(Index)].url;
    }
    if (SamePictures)
    {
        for (int Index = 0; Index < Shown.size(); ++Index)
        {
            const TIcon& Icon = Icons[std::size_t(Index)];
            // The entries are updated in place, so the bar's property keeps the list it already
            // holds.
            Shown[Index]->restart(Icon.remaining, Icon.total, Icon.tooltip);
        }
        return;
    }
    QList<QObject*> Entries;
    // Old entries are not deleted here: the engine owns them and Shown only observes them through
    // QPointer.
    Shown.clear();
    for (const TIcon& Icon : Icons)
    {
        TCooldownProgressDataForQML* pEntry = makeEntry(Icon.url, Icon.remaining, Icon.total, Icon.tooltip);
        Entries.append(pEntry);
        Shown.append(pEntry);
    }
    // Replaces the bar's list; an empty Icons gives the bar an empty list.
    m_pCooldownBarItem->setProperty(pProperty, QVariant::fromValue(Entries));
}

void TCooldownBarController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
    // Without a session, the storage and clock are cleared and the spell list is emptied.
    if (!m_pGameSession)
    {
        connectToSpellStorage(nullptr, nullptr);
        return;
    }
    // The clock captures only a weak reference, so it adds no ownership of its own and returns 0
    // once the session is gone.
    std::weak_ptr<game::IGameSession> pSession = m_pGameSession;
    connectToSpellStorage(m_pGameSession->getSpellStorage(),
                          [pSession]
                          {
                              const auto pLocked = pSession.lock();
                              return pLocked ? static_cast<qint64>(pLocked->getCurrentTime().count())
                                             : qint64(0);
                          });
}

void TCooldownBarController::connectToSpellStorage(std::shared_ptr<game::TSpellStorage> pSpellStorage,
                                                   std::function<qint64()> CurrentTime)
{
    // The spell list is emptied before switching storages, so no icon from the old storage stays
    // on the bar. The group list waits for the next update.
    showIcons("spellCooldowns", m_ShownSpells, {});
    // Disconnecting before the swap keeps the old storage's signal from setting the flag.
    m_Connections.disconnectAll();
    m_pSpellStorage = std::move(pSpellStorage);
    m_CurrentTime = std::move(CurrentTime);
    if (m_pSpellStorage)
    {
        // The signal only marks the lists as stale; the rebuild waits for the next
        // updateCooldowns.
        m_Connections.add(connect(m_pSpellStorage.get(), &game::TSpellStorage::runningCooldownsHaveChanged,
                                  this, &TCooldownBarController::markCooldownsChanged));
    }
}

void TCooldownBarController::markCooldownsChanged()
{
    m_CooldownsChanged = true;
}

void TCooldownBarController::updateCooldowns()
{
    // Without a storage or a clock nothing happens, and the flag keeps its value.
    if (!m_pSpellStorage || !m_CurrentTime)
    {
        return;
    }
    const qint64 Now = m_CurrentTime();
    // Pruning runs on every call, before the flag is checked, so expiry is handled even when no
    // list is rebuilt.
    m_pSpellStorage->removeExpiredCooldowns(Now);
    // If the item is gone, the flag stays set and the lists are rebuilt once it is back.
    if (!m_CooldownsChanged || m_pCooldownBarItem == nullptr)
    {
        return;
    }
    std::vector<TIcon> Groups;
    for (const game::TCooldownInfo& Cooldown : m_pSpellStorage->getSpellGroupCooldowns(Now))
    {
        // Here Cooldown.id is the group number, used for both the picture and the tooltip.
        Groups.push_back({shared::spellGroupImageUrl(Cooldown.id), Cooldown.remainingTime, Cooldown.totalTime,
                          groupTooltip(Cooldown.id)});
    }
    showIcons("spellGroupCooldowns", m_ShownGroups, Groups);

    const auto& SpellTable = game::getSpellTable();
    const int IconCount = quelm::shared::numberOfSpellIcons();
    std::vector<TIcon> Spells;
    for (const game::TCooldownInfo& Cooldown : m_pSpellStorage->getRunningSpellCooldowns(Now))
    {
        const auto Found = SpellTable.find(Cooldown.id);
        // A spell missing from the table, or with an icon index at or past the strip's icon count,
        // is left out so it never gets a picture URL out of range.
        if (Found == SpellTable.end() || Found->second.icon >= IconCount)
        {
            continue;
        }
        const game::TSpellRecord& Spell = Found->second;
        Spells.push_back(
            {shared::spellIconImageUrl(Spell.icon), Cooldown.remainingTime, Cooldown.totalTime,
             qtTrId("spellcooldown_individual_spell").arg(Spell.words).arg(Spell.cooldown / 1000)});
    }
    showIcons("spellCooldowns", m_ShownSpells, Spells);
    // The flag is cleared only after both lists were handed to the bar.
    m_CooldownsChanged = false;
}

} // namespace quelm::gamewindow
