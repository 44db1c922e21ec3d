/*
 * Maps chat message mode numbers to speech volumes and back with two switches, and throws
 * std::runtime_error carrying the offending number for anything outside them.
 */
#include "chat/chatmessagemode.h"

#include <QString>

#include <stdexcept>

namespace quelm::chat
{

ESpeechVolume speechVolumeOfChatmessageMode(EChatmessageMode Mode)
{
    switch (Mode)
    {
    case 1:
        return SpeechVolumeSay;
    case 2:
        return SpeechVolumeWhisper;
    case 3:
        return SpeechVolumeYell;
    case 9:
        return SpeechVolumeCast;
    // Modes 36 and 37 share the monster volume, so this direction is not one-to-one.
    case 36:
    case 37:
        return SpeechVolumeMonster;
    default:
        throw std::runtime_error(
            QString("EChatmessageMode %1 has no speech volume!").arg(unsigned(Mode)).toStdString());
    }
}

EChatmessageMode chatmessageModeOfSpeechVolume(ESpeechVolume Volume)
{
    switch (Volume)
    {
    // Only whisper, say and yell map back; monster and cast throw, even though modes above map
    // onto them.
    case SpeechVolumeWhisper:
        return 2;
    case SpeechVolumeSay:
        return 1;
    case SpeechVolumeYell:
        return 3;
    default:
        throw std::runtime_error(QString("ESpeechVolume %1 should not be converted to EChatmessageMode!")
                                     .arg(int32_t(Volume))
                                     .toStdString());
    }
}

} // namespace quelm::chat
