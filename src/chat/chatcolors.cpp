/*
 * Two switch tables turn a chat message mode into a colour, one for chat lines and one for texts
 * shown over the map. Their case sets differ, so a mode can have a colour in one and throw in the
 * other: 7 is yellow as a chat line and throws as an overlay, while 21, 36 and 37 have overlay
 * colours but throw as chat lines. Any mode without a case throws std::runtime_error carrying its
 * number.
 */
#include "chat/chatcolors.h"

#include <QString>

#include <stdexcept>

namespace quelm::chat
{

QColor chatChannelColorForChatmessageMode(EChatmessageMode Mode)
{
    // Cases are the enum's numeric values; several modes share one colour by falling through.
    switch (Mode)
    {
    case 1:
    case 2:
    case 3:
    case 7:
    case 9:
        return ChatColors::Yellow;
    case 4:
    case 10:
    case 11:
        return ChatColors::Cyan;
    case 5:
    case 12:
    case 16:
        return ChatColors::Lavender;
    case 6:
    case 22:
    case 31:
    case 32:
    case 34:
    case 39:
        return ChatColors::Green;
    case 8:
        return ChatColors::Gold;
    case 13:
    case 14:
    case 15:
    case 18:
    case 20:
        return ChatColors::Red;
    case 17:
    case 19:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 33:
    case 35:
    case 38:
    case 43:
        return ChatColors::White;
    default:
        // The mode is printed as an unsigned number so that an unnamed value still shows.
        throw std::runtime_error(QString("No chat channel color selected for EChatmessageMode %1!")
                                     .arg(unsigned(Mode))
                                     .toStdString());
    }
}

QColor textOverlayColorForChatmessageMode(EChatmessageMode Mode)
{
    switch (Mode)
    {
    case 1:
    case 2:
    case 3:
    case 9:
        return ChatColors::Yellow;
    case 4:
    case 10:
    case 11:
        return ChatColors::Cyan;
    case 13:
    case 15:
    case 18:
    case 20:
        return ChatColors::Red;
    case 17:
    case 19:
    case 21:
    case 30:
    case 38:
        return ChatColors::White;
    case 22:
    case 31:
    case 32:
    case 34:
    case 39:
        return ChatColors::Green;
    case 36:
    case 37:
        return ChatColors::Orange;
    default:
        // The same mode can reach this throw while chatChannelColorForChatmessageMode returns a
        // colour for it.
        throw std::runtime_error(QString("No text overlay color selected for EChatmessageMode %1!")
                                     .arg(unsigned(Mode))
                                     .toStdString());
    }
}

} // namespace quelm::chat
