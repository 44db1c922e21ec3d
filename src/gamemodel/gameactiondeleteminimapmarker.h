/*
 * Targets a minimap marker by its map coordinate alone, with a fixed type code on top of the
 * shared coordinate-based marker action.
 */
#pragma once

#include "gamemodel/gameactionforminimapmarkerusingcoordinate.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/worldmapcoordinate.h"

namespace quelm::input
{

class TGameActionDeleteMinimapMarker : public TGameActionForMinimapMarkerUsingCoordinate
{
public:
    // Only the coordinate is needed to find the marker; no other marker data is carried.
    explicit TGameActionDeleteMinimapMarker(const worldmap::TWorldMapCoordinate& Coordinate)
        : TGameActionForMinimapMarkerUsingCoordinate(GameActionDeleteMinimapMarker, Coordinate)
    {
    }
};

} // namespace quelm::input
