/*
 * Walks the pending hints of a shared TSessiondumpHints, keeping the earliest one as the current
 * hint. processDueHints emits the actions of each due hint through publishGameAction and moves on
 * while hints finish. handleGameAction takes actions coming back: a skip-to marks all earlier
 * hints done, and any other action goes to a current condition hint.
 */
#include "tutorial/sessiondumphintsprocessor.h"

#include "tutorial/sessiondumphintbase.h"
#include "tutorial/sessiondumphintcondition.h"
#include "tutorial/sessiondumphints.h"

#include "gamemodel/gameactionsessiondumpskipto.h"
#include "gamemodel/gameactiontype.h"
#include "shared/exceptiontext.h"

#include <QtCore/QDebug>

#include <stdexcept>
#include <utility>

namespace quelm::tutorial
{

// A null script throws. The first pending hint becomes current at once.
TSessiondumpHintsProcessor::TSessiondumpHintsProcessor(std::shared_ptr<TSessiondumpHints> pHints)
    : m_pHints(std::move(pHints))
{
    if (!m_pHints)
    {
        throw std::invalid_argument("pHints == nullptr");
    }
    refreshCurrentHint();
}

TSessiondumpHintsProcessor::~TSessiondumpHintsProcessor() = default;

std::shared_ptr<TSessiondumpHintBase> TSessiondumpHintsProcessor::currentHint() const
{
    return m_pCurrentHint;
}

// False when no hint is pending. A hint is due once the replay time reaches its timestamp.
bool TSessiondumpHintsProcessor::isCurrentHintDue(std::int64_t ReplayTime) const
{
    return m_pCurrentHint && m_pCurrentHint->timestamp() <= ReplayTime;
}

// The current hint is read again first, since hints may have been marked done elsewhere.
void TSessiondumpHintsProcessor::processDueHints(std::int64_t ReplayTime)
{
    refreshCurrentHint();
    while (isCurrentHintDue(ReplayTime))
    {
        // Publishing is synchronous: an action may come straight back through the router and
        // change the current hint, so it is read again after the emissions.
        const auto actions = m_pCurrentHint->gameActionsToPublish();
        for (const auto& pAction : actions)
        {
            emit publishGameAction(pAction);
        }
        // A hint that stays pending, such as one still waiting for the player, ends the pass. It
        // is offered again on the next call.
        if (!m_pCurrentHint || !m_pCurrentHint->isDone())
        {
            return;
        }
        refreshCurrentHint();
    }
}

// Every exception is caught and logged here, so no failure leaves this handler.
void TSessiondumpHintsProcessor::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    try
    {
        if (!pGameAction)
        {
            return;
        }
        // A skip-to action is handled whatever the current hint is, and is never passed to a
        // condition.
        if (pGameAction->getType() == input::GameActionSessiondumpSkipTo)
        {
            const auto pSkipTo = std::dynamic_pointer_cast<input::TGameActionSessiondumpSkipTo>(pGameAction);
            if (pSkipTo)
            {
                m_pHints->skipHintsBefore(pSkipTo->getTargetTime());
                refreshCurrentHint();
            }
            return;
        }
        // The type is checked before the cast, so only a hint of condition kind receives player
        // actions.
        if (m_pCurrentHint && m_pCurrentHint->type() == SessiondumpHintCondition)
        {
            if (const auto pCondition = std::dynamic_pointer_cast<TSessiondumpHintCondition>(m_pCurrentHint))
            {
                pCondition->handleGameAction(std::move(pGameAction));
            }
        }
    }
    catch (...)
    {
        qWarning().noquote() << "Tutorial hints could not handle a game action:"
                             << ::shared::describeCurrentException();
    }
}

void TSessiondumpHintsProcessor::refreshCurrentHint()
{
    m_pCurrentHint = m_pHints->nextPendingHint();
}

} // namespace quelm::tutorial
