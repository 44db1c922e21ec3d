/*
 * Declares the provider of player-inspection context-menu actions. It holds the creature storage,
 * used to find the target, and the client options, which decide whether the per-player permission
 * entries are offered.
 */
#pragma once

#include "gamemodel/icreaturegameactionprovider.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::creatures
{

class TCreatureStorage;

// The player-inspection actions offered for a player creature.
class TInspectPlayerGameActionProvider : public ICreatureGameActionProvider
{
public:
    TInspectPlayerGameActionProvider(std::shared_ptr<TCreatureStorage> pCreatureStorage,
                                     std::shared_ptr<config::TClientOptions> pClientOptions);
    ~TInspectPlayerGameActionProvider() override;

    // Appends at most two actions, and nothing for an unknown or non-player creature.
    virtual void addInspectPlayerGameActions(std::vector<std::shared_ptr<input::IGameAction>>& GameActions,
                                             quint32 CreatureID);
    // What the generic object provider calls: the same as addInspectPlayerGameActions.
    void appendGameActions(input::TGameActionList& GameActions, std::uint32_t CreatureID) override;

private:
    std::shared_ptr<TCreatureStorage> m_pCreatureStorage;
    // Read only for players other than the own one, on each call, so a changed inspect-everyone
    // option applies to the next menu.
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
};

} // namespace quelm::creatures
