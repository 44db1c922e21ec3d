/*
 * Holds the chat settings kept between sessions: the open channel ids in order and two flags,
 * compared over all three fields through tie().
 */
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

namespace quelm::config
{

struct TChatOptions
{
    std::vector<uint16_t> openChannels;
    bool chatModeOn = true;
    bool lootChannelOpen = false;

    auto tie() const { return std::tie(openChannels, chatModeOn, lootChannelOpen); }
    bool operator==(const TChatOptions& Other) const { return tie() == Other.tie(); }
    bool operator!=(const TChatOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
