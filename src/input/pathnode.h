#pragma once

#include <climits>

namespace quelm::input
{

// One field of the path search window. The sums start at "never reached"; the search runs from
// the target towards the start, so the successor points one step closer to the target.
struct TPathNode
{
    static constexpr int Unreached = INT_MAX;

    int x = 0;
    int y = 0;
    bool blocked = true;
    int g = Unreached;
    int c = -1;
    int h = Unreached;
    int f = Unreached;
    TPathNode* successor = nullptr;
    int openListIndex = 0;
};

} // namespace quelm::input
