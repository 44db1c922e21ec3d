/*
 * A chat message with a speech volume: the base holds the text under
 * GameActionSendChatMessageWithSpeechVolume, and the volume is a signed 32-bit value passed
 * through unchecked.
 */
#pragma once

#include "gamemodel/gameactionsendchatmessage.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionSendChatMessageWithSpeechVolume : public TGameActionSendChatMessage
{
public:
    TGameActionSendChatMessageWithSpeechVolume(const QString& Text, std::int32_t SpeechVolume)
        : TGameActionSendChatMessage(GameActionSendChatMessageWithSpeechVolume, Text),
          m_SpeechVolume(SpeechVolume)
    {
    }

    std::int32_t getSpeechVolume() const { return m_SpeechVolume; }

private:
    std::int32_t m_SpeechVolume;
};

} // namespace quelm::input
