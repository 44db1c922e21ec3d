/*
 * Gives the help channel its fixed id and a display name looked up by translation id on each call.
 */
#include "gamemodel/helpchannelidentifier.h"

namespace quelm::chat
{

THelpChannelIdentifier::THelpChannelIdentifier() : TChannelIDChatChannelIdentifier(HelpChannelID, QString())
{
}

QString THelpChannelIdentifier::name() const
{
    return qtTrId("chat_channel_name_help");
}

} // namespace quelm::chat
