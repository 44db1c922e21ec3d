/*
 * A chat-channel action whose channel identifier is built from a player name, so a private
 * conversation is named by the player rather than by a channel number.
 */
#pragma once

#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/messagetochatchannelidentifier.h"

#include <QtCore/QString>

#include <memory>

namespace quelm::input
{

// Open the private conversation with a player.
class TGameActionOpenMessageToChatChannel : public TGameActionChatChannel
{
public:
    // A new identifier is built for each action; two actions for the same player do not share
    // identifier objects.
    explicit TGameActionOpenMessageToChatChannel(const QString& PlayerName)
        : TGameActionChatChannel(GameActionOpenMessageToChatChannel,
                                 std::make_shared<chat::TMessageToChatChannelIdentifier>(PlayerName))
    {
    }
};

} // namespace quelm::input
