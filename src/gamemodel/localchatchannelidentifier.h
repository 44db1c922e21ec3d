/*
 * Identifies the local chat channel, which has a fixed translated name and reports LocalChatKind
 * as its kind.
 */
#pragma once

#include "gamemodel/chatchannelidentifierbase.h"

namespace quelm::chat
{

class TLocalChatChannelIdentifier : public TChatChannelIdentifierBase
{
public:
    TLocalChatChannelIdentifier() = default;

    QString name() const override;
    int32_t kind() const override { return LocalChatKind; }
};

} // namespace quelm::chat
