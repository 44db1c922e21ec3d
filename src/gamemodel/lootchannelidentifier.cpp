/*
 * Gives the loot channel its display name from the translation catalogue.
 */
#include "gamemodel/lootchannelidentifier.h"

namespace quelm::chat
{

QString TLootChannelIdentifier::name() const
{
    return qtTrId("chat_channel_name_loot");
}

} // namespace quelm::chat
