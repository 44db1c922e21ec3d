/*
 * Asks for the marker-editing dialog; TGameActionForMinimapMarkerUsingFullMarkerData holds the
 * whole marker, and this class only supplies the code GameActionShowDialogEditMinimapMarker.
 */
#pragma once

#include "gamemodel/gameactionforminimapmarkerusingfullmarkerdata.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionShowDialogEditMinimapMarker : public TGameActionForMinimapMarkerUsingFullMarkerData
{
public:
    explicit TGameActionShowDialogEditMinimapMarker(const minimap::TMinimapMarker& Marker)
        : TGameActionForMinimapMarkerUsingFullMarkerData(GameActionShowDialogEditMinimapMarker, Marker)
    {
    }
};

} // namespace quelm::input
