#pragma once

#include <cstdint>

namespace shared
{

// Coordinates and extents wrap around instead of overflowing, which would be undefined for signed
// integers: the sum and difference are taken on the unsigned values.
inline std::int32_t wrappingAdd(std::int32_t A, std::int32_t B)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(A) + static_cast<std::uint32_t>(B));
}

inline std::int32_t wrappingSubtract(std::int32_t A, std::int32_t B)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(A) - static_cast<std::uint32_t>(B));
}

} // namespace shared
