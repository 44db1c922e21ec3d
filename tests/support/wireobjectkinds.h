#pragma once

#include <cstdint>
#include <unordered_set>

namespace quelm::test
{

// Which object type ids carry extra bytes on the wire: a count for cumulative objects, a liquid
// type for liquids, an animation phase for animated objects. The client learns these sets from
// the appearance data; tests choose them freely (cumulative and liquid must not share an id).
struct TWireObjectKinds
{
    std::unordered_set<std::uint16_t> cumulative;
    std::unordered_set<std::uint16_t> liquid;
    std::unordered_set<std::uint16_t> animated;

    bool isCumulative(std::uint32_t TypeId) const
    {
        return TypeId <= 0xFFFF && cumulative.count(static_cast<std::uint16_t>(TypeId)) != 0;
    }
    bool isLiquid(std::uint32_t TypeId) const
    {
        return TypeId <= 0xFFFF && liquid.count(static_cast<std::uint16_t>(TypeId)) != 0;
    }
    bool isAnimated(std::uint32_t TypeId) const
    {
        return TypeId <= 0xFFFF && animated.count(static_cast<std::uint16_t>(TypeId)) != 0;
    }
};

// The kinds from the client's own record of special appearances (or anything with its three
// members), without tying the test support library to the appearances library.
template <typename TSpecialAppearances>
TWireObjectKinds wireObjectKindsFrom(const TSpecialAppearances& Special)
{
    TWireObjectKinds kinds;
    kinds.cumulative.insert(Special.m_Cumulative.begin(), Special.m_Cumulative.end());
    kinds.liquid.insert(Special.m_Liquid.begin(), Special.m_Liquid.end());
    kinds.animated.insert(Special.m_Animated.begin(), Special.m_Animated.end());
    return kinds;
}

} // namespace quelm::test
