#pragma once

#include "shared/coordinate.h"

namespace shared
{

// The difference of two coordinates: the distances along x, y and z.
class TExtent : public TCoordinate
{
public:
    using TCoordinate::TCoordinate;
    TExtent() = default;

    TExtent operator+(const TExtent& Other) const;
};

// The direction of a step of one field on one floor: 0 north, then clockwise to 7 north-west
// (the values of the creatures' move direction). Any other extent is std::invalid_argument
// "<x,y,z> cannot be mapped to a single step!".
int toSingleStepDirection(const TExtent& Extent);

} // namespace shared
