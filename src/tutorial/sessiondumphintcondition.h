#pragma once

#include "tutorial/sessiondumphintbase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quelm::tutorial
{

// A step at which the replay waits for the player: when first due it shows its markers and texts,
// then it waits for the one expected game action; once that came, the next pass removes the
// markers and the hint is done.
class TSessiondumpHintCondition : public TSessiondumpHintBase
{
public:
    enum EState : std::int32_t
    {
        NotShown = 0,
        WaitingForPlayer = 1,
        Fulfilled = 2,
    };

    explicit TSessiondumpHintCondition(std::shared_ptr<input::IGameAction> pExpectedGameAction);

    std::vector<std::shared_ptr<input::IGameAction>> gameActionsToPublish() override;
    // Only a waiting hint listens; a matching action fulfils it.
    virtual void handleGameAction(std::shared_ptr<input::IGameAction> pGameAction);
    virtual std::shared_ptr<input::IGameAction> expectedGameAction() const;
    virtual std::vector<std::shared_ptr<input::IGameAction>> hintGameActions() const;
    virtual void addHintGameAction(std::shared_ptr<input::IGameAction> pGameAction);

    std::int32_t state() const { return m_State; }

private:
    std::shared_ptr<input::IGameAction> m_pExpectedGameAction;
    std::int32_t m_State = NotShown;
    std::vector<std::shared_ptr<input::IGameAction>> m_HintGameActions;
};

// Whether the player's action is the one a condition waits for. Map fields given with and
// without a stack position match for the source and target of moves and use-with actions, not
// for plain uses.
bool matchesExpectedGameAction(const std::shared_ptr<input::IGameAction>& pExpectedGameAction,
                               const std::shared_ptr<input::IGameAction>& pGameAction);

} // namespace quelm::tutorial
