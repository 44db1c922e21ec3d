#pragma once

#include "tutorial/sessiondumphintpublishgameaction.h"

#include <memory>

namespace quelm::chat
{
class TChatChannelIdentifierBase;
}

namespace quelm::tutorial
{

// Brings a chat channel to the front.
class TSessiondumpHintSwitchChannel : public TSessiondumpHintPublishGameAction
{
public:
    explicit TSessiondumpHintSwitchChannel(
        std::shared_ptr<chat::TChatChannelIdentifierBase> pChannelIdentifier);
};

} // namespace quelm::tutorial
