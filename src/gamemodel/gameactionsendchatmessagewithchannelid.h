/*
 * A chat message bound to a numbered channel: the base holds the text under
 * GameActionSendChatMessageWithChannelID, and this class adds the channel id and a talk-mode flag.
 */
#pragma once

#include "gamemodel/gameactionsendchatmessage.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionSendChatMessageWithChannelID : public TGameActionSendChatMessage
{
public:
    TGameActionSendChatMessageWithChannelID(const QString& Text, std::uint16_t ChannelID,
                                            std::uint8_t TalkModeFlag)
        : TGameActionSendChatMessage(GameActionSendChatMessageWithChannelID, Text), m_ChannelID(ChannelID),
          m_TalkModeFlag(TalkModeFlag)
    {
    }

    std::uint16_t getChannelID() const { return m_ChannelID; }
    std::uint8_t getTalkModeFlag() const { return m_TalkModeFlag; }

private:
    std::uint16_t m_ChannelID;
    // Stored as the raw byte given; the class does not check its value.
    std::uint8_t m_TalkModeFlag;
};

} // namespace quelm::input
