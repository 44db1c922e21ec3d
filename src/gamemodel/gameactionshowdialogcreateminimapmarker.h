/*
 * Asks for the dialog that creates a minimap marker at a coordinate; all data handling lives in
 * TGameActionForMinimapMarkerUsingCoordinate, and this class only fixes the code
 * GameActionShowDialogCreateMinimapMarker.
 */
#pragma once

#include "gamemodel/gameactionforminimapmarkerusingcoordinate.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/worldmapcoordinate.h"

namespace quelm::input
{

class TGameActionShowDialogCreateMinimapMarker : public TGameActionForMinimapMarkerUsingCoordinate
{
public:
    explicit TGameActionShowDialogCreateMinimapMarker(const worldmap::TWorldMapCoordinate& Coordinate)
        : TGameActionForMinimapMarkerUsingCoordinate(GameActionShowDialogCreateMinimapMarker, Coordinate)
    {
    }
};

} // namespace quelm::input
