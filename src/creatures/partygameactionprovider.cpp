/*
 * Chooses the party entries of a creature's context menu. The player's own creature gets leave
 * party, after a shared-experience toggle when the player leads, and only while the player is in a
 * party or inviting and hasPlayerState7 is false. Any other creature gets at most one of join,
 * invite, revoke invitation or pass leadership, picked by a switch over both party flags. A target
 * that is a party member also adds join aggression. Both public methods append to the same list.
 */
#include "creatures/partygameactionprovider.h"

#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/playerdata.h"
#include "gamemodel/gameactioncreaturewithname.h"
#include "gamemodel/gameactionsetsharedexperience.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::creatures
{

namespace
{

// Zero marks "no action" in partyActionFor, so an action code of 0 is never offered through the
// flag switch.
constexpr std::int32_t NoPartyAction = 0;

// The one party action for another creature: P is the player's party flag, T the target's.
std::int32_t partyActionFor(quint8 P, quint8 T)
{
    // Example: P 0 with T 1 gives join, with T 11 nothing, and with any other T invite. P 4 with T
    // 5 gives pass leadership, and P 1 with T 2 gives revoke. A P not listed gives nothing.
    switch (P)
    {
    case 0:
    case 2:
        if (T == 1)
        {
            return input::GameActionJoinParty;
        }
        return T == 11 ? NoPartyAction : input::GameActionInviteToParty;
    case 1:
        return T == 2 ? input::GameActionRevokePartyInvitation : NoPartyAction;
    case 4:
    case 6:
    case 8:
    case 10:
        if (T == 2)
        {
            return input::GameActionRevokePartyInvitation;
        }
        if (T == 3 || T == 5 || T == 7 || T == 9)
        {
            return input::GameActionPassPartyLeadership;
        }
        return T == 11 ? NoPartyAction : input::GameActionInviteToParty;
    default:
        return NoPartyAction;
    }
}

} // namespace

TPartyGameActionProvider::TPartyGameActionProvider(std::shared_ptr<TCreatureStorage> pCreatureStorage,
                                                   std::shared_ptr<game::TPlayerData> pPlayerData)
    : m_pCreatureStorage(std::move(pCreatureStorage)), m_pPlayerData(std::move(pPlayerData))
{
}

TPartyGameActionProvider::~TPartyGameActionProvider() = default;

void TPartyGameActionProvider::addPartyGameActions(
    std::vector<std::shared_ptr<input::IGameAction>>& GameActions, quint32 CreatureID)
{
    const auto pPlayer = m_pCreatureStorage->getPlayerCreature();
    const auto pTarget = m_pCreatureStorage->getCreature(CreatureID);
    // Both creatures are needed: the player's flags drive every branch below.
    if (!pPlayer || !pTarget)
    {
        return;
    }
    const auto withName = [&pTarget](std::int32_t Code)
    {
        return std::make_shared<input::TGameActionCreatureWithName>(Code, pTarget->getID(),
                                                                    pTarget->getDisplayName());
    };

    if (pTarget->isPlayerCreature())
    {
        if (pPlayer->isPartyMemberOrInviter() && !m_pPlayerData->hasPlayerState7())
        {
            if (pPlayer->isPartyLeaderFlag())
            {
                // The action carries the opposite of the current sharing flag, so choosing it
                // toggles sharing.
                GameActions.push_back(std::make_shared<input::TGameActionSetSharedExperience>(
                    !pPlayer->isSharingExperienceFlag()));
            }
            GameActions.push_back(std::make_shared<input::TGameActionSimple>(input::GameActionLeaveParty));
        }
        return;
    }
    // Reached only for a creature other than the player's own.
    const std::int32_t Code = partyActionFor(pPlayer->getPartyFlag(), pTarget->getPartyFlag());
    if (Code != NoPartyAction)
    {
        GameActions.push_back(withName(Code));
    }
    // Checked apart from the flag switch, so this can be a second entry after a party action.
    if (pTarget->isPartyMember())
    {
        GameActions.push_back(withName(input::GameActionJoinAggression));
    }
}

void TPartyGameActionProvider::appendGameActions(input::TGameActionList& GameActions,
                                                 std::uint32_t CreatureID)
{
    addPartyGameActions(GameActions, CreatureID);
}

} // namespace quelm::creatures
