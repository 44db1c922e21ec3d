#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QtGlobal>

namespace quelm::effects
{

// What the effect handler needs of the world-map storage: the stacked elevation of a field in
// pixels (0 to 24; 0 for a field that is not stored).
class IFieldElevationProvider
{
public:
    virtual ~IFieldElevationProvider() = default;
    virtual quint8 fieldElevation(const worldmap::TWorldMapCoordinate& Coordinate) const = 0;
};

} // namespace quelm::effects
