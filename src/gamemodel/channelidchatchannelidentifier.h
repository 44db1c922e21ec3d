#pragma once

#include "gamemodel/chatchannelidentifierbase.h"

namespace quelm::chat
{

// A channel the server numbers; the name takes part in equality, so a channel renamed by the server
// is a different channel.
class TChannelIDChatChannelIdentifier : public TChatChannelIdentifierBase
{
public:
    TChannelIDChatChannelIdentifier(uint16_t ChannelID, const QString& Name);

    int32_t kind() const override { return ChannelIDKind; }
    uint16_t channelID() const { return m_ChannelID; }

    static bool isPrivateChannelID(uint16_t ChannelID);

private:
    uint16_t m_ChannelID;
};

} // namespace quelm::chat
