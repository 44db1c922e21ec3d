/*
 * A chat message addressed to an NPC: the base holds the text under the fixed code
 * GameActionSendChatMessageToNpc, and this class adds the speaker's name and level.
 */
#pragma once

#include "gamemodel/gameactionsendchatmessage.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionSendChatMessageToNpc : public TGameActionSendChatMessage
{
public:
    TGameActionSendChatMessageToNpc(const QString& Text, const QString& SpeakerName,
                                    std::int16_t SpeakerLevel)
        : TGameActionSendChatMessage(GameActionSendChatMessageToNpc, Text), m_SpeakerName(SpeakerName),
          m_SpeakerLevel(SpeakerLevel)
    {
    }

    const QString& getSpeakerName() const { return m_SpeakerName; }
    std::int16_t getSpeakerLevel() const { return m_SpeakerLevel; }

private:
    QString m_SpeakerName;
    // Signed 16-bit, so a level above 32767 cannot be carried.
    std::int16_t m_SpeakerLevel;
};

} // namespace quelm::input
