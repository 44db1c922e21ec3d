#pragma once

#include "gamemodel/gameactionlist.h"
#include "gamemodel/minimapmarker.h"

namespace quelm::minimap
{

// The actions a click on the minimap offers: walk there (also as the smart click), the context
// menu, and creating a marker on a plain field or editing and deleting the clicked marker.
class TMinimapGameActionProvider
{
public:
    virtual ~TMinimapGameActionProvider();

    virtual input::TGameActionList gameActionsAt(const worldmap::TWorldMapCoordinate& Coordinate) const;
    virtual input::TGameActionList gameActionsForMarker(const TMinimapMarker& Marker) const;
};

} // namespace quelm::minimap
