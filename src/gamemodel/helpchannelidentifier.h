/*
 * Identifies the help chat channel by the fixed channel id 7 and overrides name for its display
 * text.
 */
#pragma once

#include "gamemodel/channelidchatchannelidentifier.h"

namespace quelm::chat
{

class THelpChannelIdentifier : public TChannelIDChatChannelIdentifier
{
public:
    static constexpr uint16_t HelpChannelID = 7;

    THelpChannelIdentifier();

    QString name() const override;
};

} // namespace quelm::chat
