#pragma once

#include <cstdint>

namespace quelm::sessiondump
{

// The header of one recorded packet; positions are stream positions in the recording.
struct TSessiondumpPacketHeader
{
    bool headerRead = false;
    std::uint16_t length = 0;
    std::uint16_t remainingBodyBytes = 0;
    std::uint8_t type = 255;
    std::uint64_t timestamp = 0;
    std::uint32_t endPosition = 0;
    std::uint32_t bodyStartPosition = 0;
};

} // namespace quelm::sessiondump
