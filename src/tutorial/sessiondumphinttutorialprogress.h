#pragma once

#include "tutorial/sessiondumphintpublishgameaction.h"

#include <QtCore/QString>

namespace quelm::tutorial
{

// Reports that the player reached a step of the tutorial.
class TSessiondumpHintTutorialProgress : public TSessiondumpHintPublishGameAction
{
public:
    explicit TSessiondumpHintTutorialProgress(const QString& Progress);
};

} // namespace quelm::tutorial
