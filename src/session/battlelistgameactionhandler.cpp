/*
 * Turns the attack-next and attack-previous actions into an attack on a battle-list creature. It
 * rebuilds the rows through the render provider, which also updates the provider's known-creature
 * set, filters and sorts them with the stored options, rotates them to start after the current
 * target, and publishes an attack on the first row that is neither an NPC nor the target.
 */
#include "session/battlelistgameactionhandler.h"

#include "config/battlelistwidgetoptions.h"
#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "session/battlelistrenderprovider.h"

#include <algorithm>
#include <utility>

namespace quelm::gamewindow
{

TBattleListGameActionHandler::TBattleListGameActionHandler(
    std::shared_ptr<config::TClientOptions> pClientOptions,
    std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
    std::shared_ptr<creatures::TBattleListRenderProvider> pBattleListRenderProvider)
    : m_pClientOptions(std::move(pClientOptions)), m_pCreatureStorage(std::move(pCreatureStorage)),
      m_pBattleListRenderProvider(std::move(pBattleListRenderProvider))
{
}

TBattleListGameActionHandler::~TBattleListGameActionHandler() = default;

void TBattleListGameActionHandler::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    switch (pGameAction->getType())
    {
    case input::GameActionAttackNextTarget:
        attackNextOrPreviousTarget(false);
        break;
    case input::GameActionAttackPreviousTarget:
        attackNextOrPreviousTarget(true);
        break;
    default:
        break;
    }
}

void TBattleListGameActionHandler::attackNextOrPreviousTarget(bool Previous)
{
    // The stored options, not an open widget's unsaved copy, give the order.
    const config::TBattleListWidgetOptions& Options = m_pClientOptions->battleListWidgetOptions();
    creatures::TBattleListEntries Entries = m_pBattleListRenderProvider->buildEntries();
    creatures::applyBattleListFilter(Entries, Options, *m_pCreatureStorage);
    creatures::sortBattleListEntries(Entries, Options);
    // With no rows the current target stays as it is.
    if (Entries.empty())
    {
        return;
    }
    if (Previous)
    {
        // Reversing once lets the same rotate-and-scan below walk backwards.
        std::reverse(Entries.begin(), Entries.end());
    }
    const quint32 Target = m_pCreatureStorage->getAttackTargetID();
    // With no target, id 0, the scan starts at the list's head.
    if (Target != 0)
    {
        const auto Found = std::find_if(Entries.begin(), Entries.end(),
                                        [Target](const auto& Entry) { return Entry.creatureId == Target; });
        // Rows A B C with target B rotate to C A B; a missing or last target starts at the head.
        const auto First = Found == Entries.end() ? Entries.begin() : std::next(Found);
        std::rotate(Entries.begin(), First == Entries.end() ? Entries.begin() : First, Entries.end());
    }
    // 2 is the NPC type, the same value the filter uses.
    constexpr quint8 NpcType = 2;
    for (const creatures::TBattleListEntry& Entry : Entries)
    {
        const std::shared_ptr<creatures::TCreature> pCreature =
            m_pCreatureStorage->getCreature(Entry.creatureId);
        // The target itself is skipped, so if only it and NPCs remain nothing is published.
        if (pCreature && pCreature->getType() != NpcType && Entry.creatureId != Target)
        {
            emit publishGameAction(std::make_shared<input::TGameActionCreature>(
                input::GameActionAttackCreature, Entry.creatureId));
            return;
        }
    }
}

} // namespace quelm::gamewindow
