#pragma once

#include <cstdint>

namespace quelm::protocol
{

// The marker in front of a creature on the wire says which of its three forms follows.
inline constexpr std::uint16_t CreatureFormNew = 97;
inline constexpr std::uint16_t CreatureFormKnown = 98;
inline constexpr std::uint16_t CreatureFormTurn = 99;

} // namespace quelm::protocol
