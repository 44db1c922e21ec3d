#pragma once

#include "gamemodel/chatchannelidentifierbase.h"

namespace quelm::chat
{

// The player's own private channel as the server offers it before it is opened.
class TOwnPrivateChannelToOpenIdentifier : public TChatChannelIdentifierBase
{
public:
    explicit TOwnPrivateChannelToOpenIdentifier(const QString& Name);

    int32_t kind() const override { return OwnPrivateChannelToOpenKind; }
};

} // namespace quelm::chat
