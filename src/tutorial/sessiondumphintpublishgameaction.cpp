/*
 * Publishes its one action on the first call and marks itself done within that same call, so a
 * processor moves on to the next hint right away.
 */
#include "tutorial/sessiondumphintpublishgameaction.h"

#include "gamemodel/igameaction.h"

#include <utility>

namespace quelm::tutorial
{

TSessiondumpHintPublishGameAction::TSessiondumpHintPublishGameAction(
    std::int32_t Type, std::shared_ptr<input::IGameAction> pGameAction)
    : TSessiondumpHintBase(Type), m_pGameAction(std::move(pGameAction))
{
}

std::vector<std::shared_ptr<input::IGameAction>> TSessiondumpHintPublishGameAction::gameActionsToPublish()
{
    // Done is set before returning, so a caller that checks isDone after publishing already sees
    // the hint finished.
    setDone();
    return {m_pGameAction};
}

} // namespace quelm::tutorial
