/*
 * A chat-channel moderation action with its own type code. The channel ID and player name are kept
 * by the moderation base.
 */
#pragma once

#include "gamemodel/gameactionchatchannelmoderation.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionExcludePlayerFromChatChannel : public TGameActionChatChannelModeration
{
public:
    TGameActionExcludePlayerFromChatChannel(std::uint16_t ChannelID, const QString& PlayerName)
        : TGameActionChatChannelModeration(ChannelID, PlayerName)
    {
    }

    // Overrides the type reported by the base with a fixed code, so the same moderation data
    // serves both exclusion and other moderation actions.
    std::int32_t getType() const override { return GameActionExcludePlayerFromChatChannel; }
};

} // namespace quelm::input
