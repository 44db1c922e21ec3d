/*
 * A hint that carries a tutorial-progress action with the given step text;
 * TSessiondumpHintPublishGameAction receives it together with this hint's type tag.
 */
#include "tutorial/sessiondumphinttutorialprogress.h"

#include "gamemodel/gameactiontutorialprogress.h"

#include <memory>

namespace quelm::tutorial
{

TSessiondumpHintTutorialProgress::TSessiondumpHintTutorialProgress(const QString& Progress)
    : TSessiondumpHintPublishGameAction(SessiondumpHintTutorialProgress,
                                        std::make_shared<input::TGameActionTutorialProgress>(Progress))
{
}

} // namespace quelm::tutorial
