#pragma once

#include <cstdint>

namespace quelm::input
{

// The four combat settings that change together.
struct TTacticsData
{
    // 1 offensive, 2 balanced, 3 defensive
    std::int32_t combatMode = 2;
    std::int8_t chaseMode = 0;
    std::int8_t secureMode = 0;
    // 0 dove, 1 white hand, 2 yellow hand, 3 red fist
    std::int32_t pvpMode = 0;
};

} // namespace quelm::input
