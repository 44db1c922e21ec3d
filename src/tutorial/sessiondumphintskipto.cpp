/*
 * Builds a publish-once hint whose single action asks the replay to jump to TargetTimestamp.
 */
#include "tutorial/sessiondumphintskipto.h"

#include "gamemodel/gameactionsessiondumpskipto.h"

#include <memory>

namespace quelm::tutorial
{

TSessiondumpHintSkipTo::TSessiondumpHintSkipTo(std::int64_t TargetTimestamp)
    : TSessiondumpHintPublishGameAction(
          SessiondumpHintSkipTo, std::make_shared<input::TGameActionSessiondumpSkipTo>(TargetTimestamp))
{
}

} // namespace quelm::tutorial
