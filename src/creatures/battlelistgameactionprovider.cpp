/*
 * Builds the action list for a battle-list row: the shared appender adds the creature's actions
 * first, and one context-menu action is appended after them, so that action is always last.
 */
#include "creatures/battlelistgameactionprovider.h"

#include "creatures/icreaturegameactionsappender.h"
#include "gamemodel/gameactioncontextmenu.h"

namespace quelm::creatures
{

TBattleListGameActionProvider::TBattleListGameActionProvider(
    std::shared_ptr<ICreatureGameActionsAppender> pGenericObjectProvider)
    : m_pGenericObjectProvider(std::move(pGenericObjectProvider))
{
}

TBattleListGameActionProvider::~TBattleListGameActionProvider() = default;

std::vector<std::shared_ptr<input::IGameAction>>
TBattleListGameActionProvider::gameActionsForBattleListCreature(quint32 CreatureID)
{
    std::vector<std::shared_ptr<input::IGameAction>> GameActions;
    // The appender is dereferenced without a check, so the provider must be built with a non-null
    // one.
    m_pGenericObjectProvider->appendCreatureGameActions(GameActions, CreatureID);
    GameActions.push_back(std::make_shared<input::TGameActionContextMenu>());
    return GameActions;
}

} // namespace quelm::creatures
