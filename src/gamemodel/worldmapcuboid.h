#pragma once

#include "gamemodel/worldmapcoordinate.h"
#include "gamemodel/worldmapextent.h"

#include <QMetaType>

namespace quelm::worldmap
{

// A box of fields. The origin's x and y are given in the frame of the origin floor: on floor
// origin.z + d the cuboid covers x from origin.x - d to end.x - d - 1, and likewise y, so every
// deeper floor is shifted one field up-left, where it is drawn. A zero or negative extent
// component means the cuboid holds no field; nothing clamps it.
class TWorldMapCuboid
{
public:
    TWorldMapCuboid() = default;
    TWorldMapCuboid(const TWorldMapCoordinate& Origin, const TWorldMapExtent& Extent);

    TWorldMapCoordinate origin() const { return m_Origin; }
    TWorldMapExtent extent() const { return m_Extent; }
    // Origin + extent, exclusive.
    const TWorldMapCoordinate& end() const { return m_End; }

    bool isEmpty() const;
    // W * H * D, 0 for an empty cuboid.
    qint64 numberOfFields() const;

    bool contains(const TWorldMapCoordinate& Coordinate) const;
    // Component-wise, without projection: origins' maximum to ends' minimum.
    TWorldMapCuboid intersected(const TWorldMapCuboid& Other) const;
    // Keeps x and y (from 0 upward) and cuts the floors to First .. First + Count - 1.
    TWorldMapCuboid restrictedToFloors(qint32 FirstFloor, qint32 Count) const;
    // The origin of the deepest floor in the frame of that floor.
    TWorldMapCoordinate lastFloorOrigin() const;

    // The Index-th field in the order in which map messages list them: y fastest, then x, then
    // the floor, from the origin floor down (fieldCoordinateAt) or from the deepest floor up
    // (fieldCoordinateAtTopDown). An index past the end wraps around. An empty cuboid throws
    // std::out_of_range, since it has no field to name.
    TWorldMapCoordinate fieldCoordinateAt(quint32 Index) const;
    TWorldMapCoordinate fieldCoordinateAtTopDown(quint32 Index) const;

    bool operator==(const TWorldMapCuboid& Other) const
    {
        return m_Origin == Other.m_Origin && m_Extent == Other.m_Extent;
    }
    bool operator!=(const TWorldMapCuboid& Other) const { return !(*this == Other); }

private:
    TWorldMapCoordinate fieldCoordinate(quint32 Index, bool DeepestFloorFirst) const;

    TWorldMapCoordinate m_Origin;
    TWorldMapCoordinate m_End;
    TWorldMapExtent m_Extent;
};

} // namespace quelm::worldmap

Q_DECLARE_METATYPE(quelm::worldmap::TWorldMapCuboid)
