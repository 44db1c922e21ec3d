#pragma once

#include "gamemodel/worldmapcuboid.h"

// The volumes of fields around a player at p: what the model keeps (15 x 11 visible fields with a
// border of 1 field left and top and 2 fields right and bottom) and what each map message covers,
// for the player position after the move that the message follows. Map messages carry no volume
// of their own, so both ends derive it from the player position.
namespace quelm::worldmap
{

// (18, 14, 8) on the surface; underground (18, 14, min(15 - p.z, 2) + 3).
TWorldMapExtent visibleExtent(const TWorldMapCoordinate& Player);
// All floors 0 to 7 on the surface; floors p.z - 2 to min(p.z + 2, 15) underground.
TWorldMapCoordinate visibleOrigin(const TWorldMapCoordinate& Player);
TWorldMapCuboid visibleCuboid(const TWorldMapCoordinate& Player);

TWorldMapCuboid fullMapCuboid(const TWorldMapCoordinate& Player);
TWorldMapCuboid leftColumnCuboid(const TWorldMapCoordinate& Player);
TWorldMapCuboid rightColumnCuboid(const TWorldMapCoordinate& Player);
TWorldMapCuboid topRowCuboid(const TWorldMapCoordinate& Player);
TWorldMapCuboid bottomRowCuboid(const TWorldMapCoordinate& Player);
// The player has already moved one floor up (down): the floors that came into view.
TWorldMapCuboid topFloorCuboid(const TWorldMapCoordinate& Player);
TWorldMapCuboid bottomFloorCuboid(const TWorldMapCoordinate& Player);

} // namespace quelm::worldmap
