/*
 * Builds the player-inspection entries of a creature's context menu. The target is looked up by id
 * in the creature storage. The player's own creature gets a plain inspect. Another player gets
 * inspect or ask-to-inspect, and then, unless the client options let everyone inspect, one of
 * allow, revoke or invite, chosen from the target's inspection bits. appendGameActions only
 * forwards, so both entry points give the same list.
 */
#include "creatures/inspectplayergameactionprovider.h"

#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/gameactioncreaturewithname.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::creatures
{

TInspectPlayerGameActionProvider::TInspectPlayerGameActionProvider(
    std::shared_ptr<TCreatureStorage> pCreatureStorage,
    std::shared_ptr<config::TClientOptions> pClientOptions)
    : m_pCreatureStorage(std::move(pCreatureStorage)), m_pClientOptions(std::move(pClientOptions))
{
}

TInspectPlayerGameActionProvider::~TInspectPlayerGameActionProvider() = default;

void TInspectPlayerGameActionProvider::addInspectPlayerGameActions(
    std::vector<std::shared_ptr<input::IGameAction>>& GameActions, quint32 CreatureID)
{
    const auto pTarget = m_pCreatureStorage->getCreature(CreatureID);
    // An unknown id or a creature that is not of player type appends nothing.
    if (!pTarget || !pTarget->isPlayerType())
    {
        return;
    }
    const auto append = [&](std::int32_t Code)
    {
        GameActions.push_back(std::make_shared<input::TGameActionCreatureWithName>(
            Code, pTarget->getID(), pTarget->getDisplayName()));
    };
    if (pTarget->isPlayerCreature())
    {
        append(input::GameActionInspectPlayer);
        return;
    }
    // inspectionBit2 decides between direct inspection and asking first.
    append(pTarget->inspectionBit2() ? input::GameActionInspectPlayer : input::GameActionAskToInspectPlayer);
    if (m_pClientOptions->generalOptions()->allowAllToInspectPlayer())
    {
        return;
    }
    // Only one follow-up action is appended. Bit 3 is checked before bit 0, so a target with both
    // set gets allow.
    if (pTarget->inspectionBit3())
    {
        append(input::GameActionAllowInspectPlayer);
    }
    else if (pTarget->inspectionBit0())
    {
        append(input::GameActionRevokeInspectPlayer);
    }
    else
    {
        append(input::GameActionInviteToInspectPlayer);
    }
}

void TInspectPlayerGameActionProvider::appendGameActions(input::TGameActionList& GameActions,
                                                         std::uint32_t CreatureID)
{
    addInspectPlayerGameActions(GameActions, CreatureID);
}

} // namespace quelm::creatures
