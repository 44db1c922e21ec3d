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

constexpr std::array<const char*, 4> GroupTooltipIds{
    "spellcooldown_spell_attack", "spellcooldown_spell_healing", "spellcooldown_spell_support",
    "spellcooldown_spell_special"};

QString groupTooltip(int Group)
{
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
    showIdleSpellGroups();
}

TCooldownBarController::~TCooldownBarController()
{
    m_Connections.disconnectAll();
}

void TCooldownBarController::showIdleSpellGroups()
{
    if (m_pCooldownBarItem == nullptr)
    {
        return;
    }
    QList<QObject*> groups;
    for (int group = 1; group <= 4; ++group)
    {
        groups.append(makeEntry(shared::spellGroupImageUrl(static_cast<std::uint8_t>(group)), 0, 1,
                                groupTooltip(group)));
    }
    m_pCooldownBarItem->setProperty("spellGroupCooldowns", QVariant::fromValue(groups));
}

void TCooldownBarController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
    if (!m_pGameSession)
    {
        connectToSpellStorage(nullptr, nullptr);
        return;
    }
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
    if (m_pCooldownBarItem != nullptr)
    {
        m_pCooldownBarItem->setProperty("spellCooldowns", QVariant::fromValue(QList<QObject*>()));
    }
    m_Connections.disconnectAll();
    m_pSpellStorage = std::move(pSpellStorage);
    m_CurrentTime = std::move(CurrentTime);
    if (m_pSpellStorage)
    {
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
    if (!m_pSpellStorage || !m_CurrentTime)
    {
        return;
    }
    const qint64 Now = m_CurrentTime();
    m_pSpellStorage->removeExpiredCooldowns(Now);
    if (!m_CooldownsChanged || m_pCooldownBarItem == nullptr)
    {
        return;
    }
    QList<QObject*> groups;
    for (const game::TCooldownInfo& Cooldown : m_pSpellStorage->getSpellGroupCooldowns(Now))
    {
        groups.append(makeEntry(shared::spellGroupImageUrl(Cooldown.id), Cooldown.remainingTime,
                                Cooldown.totalTime, groupTooltip(Cooldown.id)));
    }
    m_pCooldownBarItem->setProperty("spellGroupCooldowns", QVariant::fromValue(groups));

    const auto& SpellTable = game::getSpellTable();
    const int IconCount = quelm::shared::numberOfSpellIcons();
    QList<QObject*> spells;
    for (const game::TCooldownInfo& Cooldown : m_pSpellStorage->getRunningSpellCooldowns(Now))
    {
        const auto Found = SpellTable.find(Cooldown.id);
        if (Found == SpellTable.end() || Found->second.icon >= IconCount)
        {
            continue;
        }
        const game::TSpellRecord& Spell = Found->second;
        spells.append(
            makeEntry(shared::spellIconImageUrl(Spell.icon), Cooldown.remainingTime, Cooldown.totalTime,
                      qtTrId("spellcooldown_individual_spell").arg(Spell.words).arg(Spell.cooldown / 1000)));
    }
    m_pCooldownBarItem->setProperty("spellCooldowns", QVariant::fromValue(spells));
    m_CooldownsChanged = false;
}

} // namespace quelm::gamewindow
