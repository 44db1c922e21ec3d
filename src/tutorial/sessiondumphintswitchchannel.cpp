/*
 * A hint that carries only an open-chat-channel action for the given channel;
 * TSessiondumpHintPublishGameAction receives that action together with this hint's type tag and
 * publishes it.
 */
#include "tutorial/sessiondumphintswitchchannel.h"

#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactiontype.h"

#include <utility>

namespace quelm::tutorial
{

TSessiondumpHintSwitchChannel::TSessiondumpHintSwitchChannel(
    std::shared_ptr<chat::TChatChannelIdentifierBase> pChannelIdentifier)
    : TSessiondumpHintPublishGameAction(SessiondumpHintSwitchChannel,
                                        std::make_shared<input::TGameActionChatChannel>(
                                            input::GameActionOpenChatChannel, std::move(pChannelIdentifier)))
{
}

} // namespace quelm::tutorial
