#pragma once

#include "creatures/icreaturegameactionsappender.h"
#include "gamemodel/gameactionlist.h"

#include <cstdint>
#include <memory>

namespace quelm::appearances
{
class TAppearanceInstance;
}

namespace quelm::creatures
{
class ICreatureGameActionProvider;
class TCreature;
class TCreatureStorage;
} // namespace quelm::creatures

namespace quelm::input
{

class IGameActionContext;
class TGenericChatGameActionProvider;

// Offers every action that makes sense on an object or a creature wherever it lies, including
// the smart click that a plain click performs.
class TGenericObjectGameActionProvider : public creatures::ICreatureGameActionsAppender
{
public:
    TGenericObjectGameActionProvider(
        std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
        std::shared_ptr<TGenericChatGameActionProvider> pChatProvider,
        std::shared_ptr<creatures::ICreatureGameActionProvider> pPartyProvider,
        std::shared_ptr<creatures::ICreatureGameActionProvider> pInspectPlayerProvider);
    ~TGenericObjectGameActionProvider() override = default;

    virtual std::shared_ptr<creatures::TCreature> creatureForId(std::uint32_t CreatureID) const;
    // Ends, for every id, with the code-30 action that selects the creature; an unknown id gives
    // only that one.
    void appendCreatureGameActions(TGameActionList& GameActions, std::uint32_t CreatureID) override;
    virtual void appendCreatureSmartClickAction(TGameActionList& GameActions,
                                                const creatures::TCreature& Creature);
    // A default action value the appearance data does not define throws std::logic_error; what
    // was appended before stays.
    virtual void appendObjectGameActions(TGameActionList& GameActions,
                                         const std::shared_ptr<appearances::TAppearanceInstance>& pObject,
                                         const std::shared_ptr<IGameActionContext>& pLocation);
    virtual std::shared_ptr<IGameActionContext>
    objectContextFor(const std::shared_ptr<appearances::TAppearanceInstance>& pObject) const;

private:
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<TGenericChatGameActionProvider> m_pChatProvider;
    std::shared_ptr<creatures::ICreatureGameActionProvider> m_pPartyProvider;
    std::shared_ptr<creatures::ICreatureGameActionProvider> m_pInspectPlayerProvider;
};

} // namespace quelm::input
