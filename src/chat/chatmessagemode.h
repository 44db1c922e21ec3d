#pragma once

#include <cstdint>

namespace quelm::chat
{

// The message mode of the chat messages, 0 to 43, carried unchanged between the protocol and the
// client. The modes have no names of their own in this program: every routing table is written with
// the numbers, so the tables can be read side by side with the protocol.
using EChatmessageMode = uint8_t;

constexpr EChatmessageMode MaxChatmessageMode = 43;

// The volume of a spoken line; a 32-bit value inside game actions.
enum ESpeechVolume : int32_t
{
    SpeechVolumeWhisper = 0,
    SpeechVolumeSay = 1,
    SpeechVolumeYell = 2,
    SpeechVolumeMonster = 3,
    SpeechVolumeCast = 4,
};

// Both throw std::runtime_error for values outside their tables: callers only ask for modes their own
// routing gives a volume, so a throw marks a programming error.
ESpeechVolume speechVolumeOfChatmessageMode(EChatmessageMode Mode);
EChatmessageMode chatmessageModeOfSpeechVolume(ESpeechVolume Volume);

} // namespace quelm::chat
