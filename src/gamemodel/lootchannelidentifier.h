/*
 * Identifies the loot chat channel: a fixed translated name and LootKind as its kind, with no
 * stored data.
 */
#pragma once

#include "gamemodel/chatchannelidentifierbase.h"

namespace quelm::chat
{

class TLootChannelIdentifier : public TChatChannelIdentifierBase
{
public:
    TLootChannelIdentifier() = default;

    QString name() const override;
    int32_t kind() const override { return LootKind; }
};

} // namespace quelm::chat
