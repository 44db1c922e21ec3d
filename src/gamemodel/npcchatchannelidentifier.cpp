/*
 * Gives the non-player-character channel its display name from the translation catalogue.
 */
#include "gamemodel/npcchatchannelidentifier.h"

namespace quelm::chat
{

QString TNpcChatChannelIdentifier::name() const
{
    return qtTrId("chat_channel_name_npcs");
}

} // namespace quelm::chat
