#pragma once

#include "gamemodel/icreaturegameactionprovider.h"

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
class TPartyGameActionProvider : public ICreatureGameActionProvider
{
public:
    TPartyGameActionProvider(std::shared_ptr<TCreatureStorage> pCreatureStorage,
                             std::shared_ptr<game::TPlayerData> pPlayerData);
    ~TPartyGameActionProvider() override;

    // Appends nothing while the target or the player's own creature is unknown.
    virtual void addPartyGameActions(std::vector<std::shared_ptr<input::IGameAction>>& GameActions,
                                     quint32 CreatureID);
    // What the generic object provider calls: the same as addPartyGameActions.
    void appendGameActions(input::TGameActionList& GameActions, std::uint32_t CreatureID) override;

private:
    std::shared_ptr<TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<game::TPlayerData> m_pPlayerData;
};

} // namespace quelm::creatures
