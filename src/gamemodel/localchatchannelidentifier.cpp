/*
 * Gives the local chat channel its display name from the translation catalogue.
 */
#include "gamemodel/localchatchannelidentifier.h"

namespace quelm::chat
{

QString TLocalChatChannelIdentifier::name() const
{
    return qtTrId("chat_channel_name_local_chat");
}

} // namespace quelm::chat
