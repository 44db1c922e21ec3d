/*
 * Gives the server log channel its display name from the translation catalogue.
 */
#include "gamemodel/serverlogchannelidentifier.h"

namespace quelm::chat
{

QString TServerLogChannelIdentifier::name() const
{
    return qtTrId("chat_channel_name_server_log");
}

} // namespace quelm::chat
