/*
 * Identifies the chat channel of non-player characters: a fixed translated name and NpcChatKind as
 * its kind.
 */
#pragma once

#include "gamemodel/chatchannelidentifierbase.h"

namespace quelm::chat
{

class TNpcChatChannelIdentifier : public TChatChannelIdentifierBase
{
public:
    TNpcChatChannelIdentifier() = default;

    QString name() const override;
    int32_t kind() const override { return NpcChatKind; }
};

} // namespace quelm::chat
