#pragma once

#include <vector>

namespace quelm::input
{

class IPathSearchMap;

// Step codes, counter-clockwise from east; y grows southwards.
enum EPathStep : int
{
    PathStepEast = 1,
    PathStepNorthEast = 2,
    PathStepNorth = 3,
    PathStepNorthWest = 4,
    PathStepWest = 5,
    PathStepSouthWest = 6,
    PathStepSouth = 7,
    PathStepSouthEast = 8,
};

enum EPathResult : int
{
    PathResultNoWay = -4,
    PathResultTargetOutOfRange = -3,
    PathResultTargetOnLowerFloor = -2,
    PathResultTargetOnHigherFloor = -1,
    PathResultNothingToDo = 0,
    PathResultComplete = 1,
    PathResultPartial = 2,
};

// The steps (at most ten) that lead from the start towards the target on the start's floor. Path is
// replaced when a route was searched or a single step decided, and left alone on an early failure.
int findPath(int StartX, int StartY, int StartZ, int TargetX, int TargetY, int TargetZ,
             bool AllowBlockedTarget, std::vector<int>& Path, bool AllowDiagonalStep,
             const IPathSearchMap& MinimapTileStorage);

} // namespace quelm::input
