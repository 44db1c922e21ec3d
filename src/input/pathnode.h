#pragma once

#include <climits>
#include <cstdint>

namespace quelm::input
{

// One field of the path search window. The sums start at "never reached"; the search runs from
// the target towards the start, so the successor points one step closer to the target.
struct TPathNode
{
    static constexpr int Unreached = INT_MAX;

    // Small fields, ordered without gaps: the search walks a window of some fifty thousand nodes,
    // and a node of 32 bytes keeps more of them in the cache. The offsets fit 16 bits, and so
    // does every waypoint cost; the rim beyond the window keeps the unset cost and stays blocked.
    std::int16_t x = 0;
    std::int16_t y = 0;
    int g = Unreached;
    int h = Unreached;
    int f = Unreached;
    int openListIndex = 0;
    std::uint16_t c = 0xFFFF;
    bool blocked = true;
    TPathNode* successor = nullptr;
};

} // namespace quelm::input
