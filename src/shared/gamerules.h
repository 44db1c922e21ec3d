#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace shared
{

// Experience points needed to reach `level`: 100 * (L^3 - 6L^2 + 17L - 12) / 6; 0 for level 0.
std::uint64_t experienceForLevel(std::uint16_t Level);

// The facing (0 north, 1 east, 2 south, 3 west) a creature takes after a move in
// `moveDirection` (the creatures' move direction: 0 north clockwise to 7 north-west, 8 none,
// 9 to 12 far north, east, south, west). Diagonals turn east or west; any other code keeps
// `currentFacing`.
int facingForMoveDirection(int CurrentFacing, int MoveDirection);

// The first four digits of a version text as a number ("11.10" gives 1110); 0 without digits.
int clientVersionNumber(const QString& VersionText);

// 1 Windows, 2 macOS, 3 Linux, 0 anything else.
int operatingSystemId();

} // namespace shared
