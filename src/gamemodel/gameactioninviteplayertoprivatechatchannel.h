/*
 * Reuses the chat-channel invite action but reports its own type code, so private-channel invites
 * can be handled apart.
 */
#pragma once

#include "gamemodel/gameactioninviteplayertochatchannel.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionInvitePlayerToPrivateChatChannel : public TGameActionInvitePlayerToChatChannel
{
public:
    // Channel ID and player name go unchanged to the invite base.
    TGameActionInvitePlayerToPrivateChatChannel(std::uint16_t ChannelID, const QString& PlayerName)
        : TGameActionInvitePlayerToChatChannel(ChannelID, PlayerName)
    {
    }

    // Overriding getType is the only difference from the base invite action.
    std::int32_t getType() const override { return GameActionInvitePlayerToPrivateChatChannel; }
};

} // namespace quelm::input
