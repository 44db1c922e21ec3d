#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::game
{
class TPlayerData;
}

namespace quelm::creatures
{

class TCreatureStorage;

// The party actions offered for a creature, from the party flags of the player and the target.
class TPartyGameActionProvider
{
public:
    TPartyGameActionProvider(std::shared_ptr<TCreatureStorage> pCreatureStorage,
                             std::shared_ptr<game::TPlayerData> pPlayerData);
    virtual ~TPartyGameActionProvider();

    // Appends nothing while the target or the player's own creature is unknown.
    virtual void addPartyGameActions(std::vector<std::shared_ptr<input::IGameAction>>& GameActions,
                                     quint32 CreatureID);

private:
    std::shared_ptr<TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<game::TPlayerData> m_pPlayerData;
};

} // namespace quelm::creatures
