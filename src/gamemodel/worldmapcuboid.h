#pragma once

#include "gamemodel/worldmapcoordinate.h"

namespace quelm::worldmap
{

using TWorldMapExtent = ::shared::TExtent;

// A block of map fields: origin, extent and end (origin + extent, exclusive).
class TWorldMapCuboid
{
public:
    TWorldMapCuboid() = default;
    TWorldMapCuboid(const TWorldMapCoordinate& Origin, const TWorldMapExtent& Extent);

    const TWorldMapCoordinate& origin() const { return m_Origin; }
    const TWorldMapExtent& extent() const { return m_Extent; }
    const TWorldMapCoordinate& end() const { return m_End; }

    // Projects the coordinate onto the origin's floor and tests x and y against the extent.
    bool contains(const TWorldMapCoordinate& Coordinate) const;

    bool operator==(const TWorldMapCuboid& Other) const
    {
        return m_Origin == Other.m_Origin && m_Extent == Other.m_Extent;
    }

private:
    TWorldMapCoordinate m_Origin;
    TWorldMapExtent m_Extent;
    TWorldMapCoordinate m_End;
};

} // namespace quelm::worldmap
