#pragma once

#include "gamemodel/worldmapcuboid.h"

#include <QtGlobal>

namespace quelm::creatures
{

// The direction of a creature's step: the eight neighbours clockwise from north, no step, and the
// four directions of a jump over more than one field or to another floor.
enum class ECreatureMoveDirection : quint32
{
    North = 0,
    NorthEast = 1,
    East = 2,
    SouthEast = 3,
    South = 4,
    SouthWest = 5,
    West = 6,
    NorthWest = 7,
    None = 8,
    FarNorth = 9,
    FarEast = 10,
    FarSouth = 11,
    FarWest = 12
};

// The direction from one field to another; a neighbour on the same floor gives 0 to 7.
ECreatureMoveDirection getDirectionBetween(const worldmap::TWorldMapCoordinate& From,
                                           const worldmap::TWorldMapCoordinate& To);

// One field in the direction for 0 to 7; (0, 0, 0) for every other value.
worldmap::TWorldMapExtent stepExtentOf(quint32 MoveDirection);

} // namespace quelm::creatures
