/*
 * Converts between a move from one field to another and a direction number, with y growing
 * southward. getDirectionBetween classifies the coordinate difference, and stepExtentOf turns a
 * direction from 0 to 7 back into a one-field offset.
 */
#include "creatures/creaturemovedirection.h"

#include <array>
#include <cstdlib>

namespace quelm::creatures
{

ECreatureMoveDirection getDirectionBetween(const worldmap::TWorldMapCoordinate& From,
                                           const worldmap::TWorldMapCoordinate& To)
{
    const worldmap::TWorldMapExtent Delta = To.extentFrom(From);
    // Any difference beyond a same-floor neighbour is a far move, and x is checked first. So (3,
    // -5, 0) gives FarEast, and only a pure floor change such as (0, 0, 1) falls through to None.
    if (Delta.z != 0 || std::abs(Delta.x) > 1 || std::abs(Delta.y) > 1)
    {
        if (Delta.x > 0)
        {
            return ECreatureMoveDirection::FarEast;
        }
        if (Delta.x < 0)
        {
            return ECreatureMoveDirection::FarWest;
        }
        if (Delta.y < 0)
        {
            return ECreatureMoveDirection::FarNorth;
        }
        if (Delta.y > 0)
        {
            return ECreatureMoveDirection::FarSouth;
        }
        return ECreatureMoveDirection::None;
    }
    // Indexed by (dy + 1) * 3 + (dx + 1).
    static constexpr std::array<ECreatureMoveDirection, 9> Neighbours = {
        ECreatureMoveDirection::NorthWest, ECreatureMoveDirection::North, ECreatureMoveDirection::NorthEast,
        ECreatureMoveDirection::West,      ECreatureMoveDirection::None,  ECreatureMoveDirection::East,
        ECreatureMoveDirection::SouthWest, ECreatureMoveDirection::South, ECreatureMoveDirection::SouthEast};
    // Both deltas lie in -1..1 here, so (1, -1, 0) gives index 0 * 3 + 2 = 2, NorthEast.
    return Neighbours[static_cast<std::size_t>((Delta.y + 1) * 3 + (Delta.x + 1))];
}

worldmap::TWorldMapExtent stepExtentOf(quint32 MoveDirection)
{
    static constexpr std::array<std::array<qint32, 2>, 8> Steps = {
        {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
    // None and the far directions, 8 to 12, have no single step and yield no offset.
    if (MoveDirection >= Steps.size())
    {
        return worldmap::TWorldMapExtent(0, 0, 0);
    }
    return worldmap::TWorldMapExtent(Steps[MoveDirection][0], Steps[MoveDirection][1], 0);
}

} // namespace quelm::creatures
