#pragma once

#include <cstdint>

namespace quelm::sessiondump
{

// The header of one recorded message, with its opcode read ahead.
struct TSessiondumpMessageHeader
{
    bool headerRead = false;
    std::uint16_t length = 0;
    std::uint8_t kind = 0;
    std::uint32_t endPosition = 0;
    std::uint32_t startPosition = 0;
    std::uint8_t opcode = 0;
};

} // namespace quelm::sessiondump
