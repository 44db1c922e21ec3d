#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::creatures
{

class ICreatureGameActionsAppender;

// The actions of a creature row in the battle list: the generic creature actions, then the
// action that opens the context menu.
class TBattleListGameActionProvider
{
public:
    explicit TBattleListGameActionProvider(
        std::shared_ptr<ICreatureGameActionsAppender> pGenericObjectProvider);
    virtual ~TBattleListGameActionProvider();

    virtual std::vector<std::shared_ptr<input::IGameAction>>
    gameActionsForBattleListCreature(quint32 CreatureID);

private:
    std::shared_ptr<ICreatureGameActionsAppender> m_pGenericObjectProvider;
};

} // namespace quelm::creatures
