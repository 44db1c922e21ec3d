#pragma once

#include "gamemodel/chatchannelidentifierbase.h"

namespace quelm::chat
{

// A private conversation; the name is the other player's and is compared case-sensitively.
class TMessageToChatChannelIdentifier : public TChatChannelIdentifierBase
{
public:
    explicit TMessageToChatChannelIdentifier(const QString& Name);

    int32_t kind() const override { return MessageToKind; }
};

} // namespace quelm::chat
