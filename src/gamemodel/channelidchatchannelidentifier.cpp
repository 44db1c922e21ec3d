/*
 * Builds numbered channel identifiers and tells which channel ids are private by their range.
 */
#include "gamemodel/channelidchatchannelidentifier.h"

namespace quelm::chat
{

TChannelIDChatChannelIdentifier::TChannelIDChatChannelIdentifier(uint16_t ChannelID, const QString& Name)
    : TChatChannelIdentifierBase(Name), m_ChannelID(ChannelID)
{
}

bool TChannelIDChatChannelIdentifier::isPrivateChannelID(uint16_t ChannelID)
{
    // The bounds are inclusive: 10 and 9999 count as private, 9 and 10000 do not.
    return ChannelID >= 10 && ChannelID <= 9999;
}

} // namespace quelm::chat
