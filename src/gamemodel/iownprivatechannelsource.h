#pragma once

#include <memory>

namespace quelm::chat
{

class TChannelIDChatChannelIdentifier;

// The player's own private chat channel, or an empty pointer while the player owns none.
class IOwnPrivateChannelSource
{
public:
    virtual ~IOwnPrivateChannelSource() = default;

    virtual std::shared_ptr<TChannelIDChatChannelIdentifier> ownPrivateChannelIdentifier() const = 0;
};

} // namespace quelm::chat
