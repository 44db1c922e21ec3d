/*
 * A tutorial hint that waits for the player to do one expected game action. On the first request
 * it hands out its hint actions and starts waiting. handleGameAction marks it fulfilled when a
 * given action matches the expected one, and the next request then marks it done and removes all
 * tutorial markers. Matching first checks the type code, then casts both actions to the class that
 * code stands for and compares the fields that matter for that kind of action.
 */
#include "tutorial/sessiondumphintcondition.h"

#include "gamemodel/gameactioncontextcomparison.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionremovealltutorialmarkers.h"
#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactionstarttalkingtonpc.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/gameactionusewith.h"

#include <utility>

namespace quelm::tutorial
{

namespace
{

using input::contextsEqual;
using input::contextsMatch;

// Both actions cast to the class their type code stands for; an action of another class under
// the same code matches nothing.
template <typename TAction> struct TActionPair
{
    std::shared_ptr<TAction> pExpected;
    std::shared_ptr<TAction> pGiven;

    // True only when both casts succeeded.
    explicit operator bool() const { return pExpected && pGiven; }
};

template <typename TAction>
TActionPair<TAction> castBoth(const std::shared_ptr<input::IGameAction>& pExpected,
                              const std::shared_ptr<input::IGameAction>& pGiven)
{
    return {std::dynamic_pointer_cast<TAction>(pExpected), std::dynamic_pointer_cast<TAction>(pGiven)};
}

bool movementIntentsMatch(const std::shared_ptr<input::IGameAction>& pExpected,
                          const std::shared_ptr<input::IGameAction>& pGiven)
{
    const auto actions = castBoth<input::TGameActionPlayerMovementIntent>(pExpected, pGiven);
    // A missing intent on either side never matches; otherwise the intents decide through their
    // own equals.
    return actions && actions.pExpected->getIntent() && actions.pGiven->getIntent() &&
           actions.pExpected->getIntent()->equals(*actions.pGiven->getIntent());
}

bool movesMatch(const std::shared_ptr<input::IGameAction>& pExpected,
                const std::shared_ptr<input::IGameAction>& pGiven)
{
    const auto actions = castBoth<input::TGameActionMoveObject>(pExpected, pGiven);
    // Source and destination locations are compared with contextsMatch, the object with
    // contextsEqual, and the amounts must be the same.
    return actions &&
           contextsMatch(actions.pExpected->getSourceLocationContext(),
                         actions.pGiven->getSourceLocationContext()) &&
           contextsMatch(actions.pExpected->getDestinationLocationContext(),
                         actions.pGiven->getDestinationLocationContext()) &&
           contextsEqual(actions.pExpected->getObjectContext(), actions.pGiven->getObjectContext()) &&
           actions.pExpected->getAmount() == actions.pGiven->getAmount();
}

// Attacks and greetings: the same creature. Their classes differ but both carry its id.
template <typename TAction>
bool creatureIDsMatch(const std::shared_ptr<input::IGameAction>& pExpected,
                      const std::shared_ptr<input::IGameAction>& pGiven)
{
    const auto actions = castBoth<TAction>(pExpected, pGiven);
    // No other field of the two actions is compared.
    return actions && actions.pExpected->getCreatureID() == actions.pGiven->getCreatureID();
}

bool usesMatch(const std::shared_ptr<input::IGameAction>& pExpected,
               const std::shared_ptr<input::IGameAction>& pGiven)
{
    // Opening in a new window is a use of its own class derived from the use.
    const auto actions = castBoth<input::TGameActionUse>(pExpected, pGiven);
    // The location and the object must both be equal; no amount or target is checked.
    return actions &&
           contextsEqual(actions.pExpected->getLocationContext(), actions.pGiven->getLocationContext()) &&
           contextsEqual(actions.pExpected->getObjectContext(), actions.pGiven->getObjectContext());
}

bool npcMessagesMatch(const std::shared_ptr<input::IGameAction>& pExpected,
                      const std::shared_ptr<input::IGameAction>& pGiven)
{
    const auto actions = castBoth<input::TGameActionSendChatMessageToNpc>(pExpected, pGiven);
    // Only the chat text is compared.
    return actions && actions.pExpected->getText() == actions.pGiven->getText();
}

bool usesWithMatch(const std::shared_ptr<input::IGameAction>& pExpected,
                   const std::shared_ptr<input::IGameAction>& pGiven)
{
    const auto actions = castBoth<input::TGameActionUseWith>(pExpected, pGiven);
    if (!actions)
    {
        return false;
    }
    const input::TGameActionUseWith& expected = *actions.pExpected;
    const input::TGameActionUseWith& given = *actions.pGiven;
    // If one action has a target location or object and the other does not, it is never a match,
    // and no context is compared.
    if ((expected.getTargetLocationContext() == nullptr) != (given.getTargetLocationContext() == nullptr) ||
        (expected.getTargetObjectContext() == nullptr) != (given.getTargetObjectContext() == nullptr))
    {
        return false;
    }
    // As with moves, locations use contextsMatch and objects use contextsEqual, both for the used
    // object and for its target.
    return contextsMatch(expected.getLocationContext(), given.getLocationContext()) &&
           contextsMatch(expected.getTargetLocationContext(), given.getTargetLocationContext()) &&
           contextsEqual(expected.getObjectContext(), given.getObjectContext()) &&
           contextsEqual(expected.getTargetObjectContext(), given.getTargetObjectContext());
}

} // namespace

TSessiondumpHintCondition::TSessiondumpHintCondition(std::shared_ptr<input::IGameAction> pExpectedGameAction)
    : TSessiondumpHintBase(SessiondumpHintCondition), m_pExpectedGameAction(std::move(pExpectedGameAction))
{
}

std::vector<std::shared_ptr<input::IGameAction>> TSessiondumpHintCondition::gameActionsToPublish()
{
    // The state moves from NotShown to WaitingForPlayer to Fulfilled, one step per call. This
    // method makes the first and last steps, and handleGameAction makes the middle one.
    switch (m_State)
    {
    case NotShown:
        m_State = WaitingForPlayer;
        // The hints are handed out once; later calls made while waiting return nothing.
        return m_HintGameActions;
    case Fulfilled:
        setDone();
        // Done is set only here, after the player has done the expected action.
        return {std::make_shared<input::TGameActionRemoveAllTutorialMarkers>()};
    default:
        return {};
    }
}

void TSessiondumpHintCondition::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // Actions that come before the hints are shown, or after the hint is fulfilled, are ignored.
    if (m_State == WaitingForPlayer && matchesExpectedGameAction(m_pExpectedGameAction, pGameAction))
    {
        m_State = Fulfilled;
    }
}

std::shared_ptr<input::IGameAction> TSessiondumpHintCondition::expectedGameAction() const
{
    return m_pExpectedGameAction;
}

std::vector<std::shared_ptr<input::IGameAction>> TSessiondumpHintCondition::hintGameActions() const
{
    return m_HintGameActions;
}

void TSessiondumpHintCondition::addHintGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    m_HintGameActions.push_back(std::move(pGameAction));
}

bool matchesExpectedGameAction(const std::shared_ptr<input::IGameAction>& pExpectedGameAction,
                               const std::shared_ptr<input::IGameAction>& pGameAction)
{
    // A null on either side, or two different type codes, is no match.
    if (!pExpectedGameAction || !pGameAction || pExpectedGameAction->getType() != pGameAction->getType())
    {
        return false;
    }
    switch (pExpectedGameAction->getType())
    {
    case input::GameActionPlayerMovementIntent:
        return movementIntentsMatch(pExpectedGameAction, pGameAction);
    case input::GameActionMoveObject:
        return movesMatch(pExpectedGameAction, pGameAction);
    case input::GameActionAttackCreature:
        return creatureIDsMatch<input::TGameActionCreature>(pExpectedGameAction, pGameAction);
    case input::GameActionStartTalkingToNPC:
        return creatureIDsMatch<input::TGameActionStartTalkingToNPC>(pExpectedGameAction, pGameAction);
    // Both codes share one comparison; the earlier type check keeps a use from matching an open in
    // new window.
    case input::GameActionOpenInNewWindow:
    case input::GameActionUse:
        return usesMatch(pExpectedGameAction, pGameAction);
    case input::GameActionSendChatMessageToNpc:
        return npcMessagesMatch(pExpectedGameAction, pGameAction);
    case input::GameActionUseWith:
        return usesWithMatch(pExpectedGameAction, pGameAction);
    // A type without a comparison here can never fulfil a condition.
    default:
        return false;
    }
}

} // namespace quelm::tutorial
