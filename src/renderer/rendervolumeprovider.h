#pragma once

#include "gamemodel/worldmapcuboid.h"

#include <memory>

namespace quelm::renderer
{

class ITopVisibleFloorSource;
class IWorldMapViewport;

// Which fields are drawn this frame: the viewport's fields from the highest floor visible above
// the player down to the deepest floor. The viewport gives its origin's x and y in the frame of
// its centre's floor; the render volume is a storage-style cuboid whose origin lies in the frame
// of its own first floor, so that `contains` and the field enumeration of the world-map cuboid
// apply to it. GUI thread, once per frame.
class TRenderVolumeProvider
{
public:
    static constexpr qint32 NumberOfFloors = 16;

    TRenderVolumeProvider(std::shared_ptr<IWorldMapViewport> pViewport,
                          std::shared_ptr<ITopVisibleFloorSource> pWorldMapStorage);
    virtual ~TRenderVolumeProvider() = default;

    virtual void update();
    virtual worldmap::TWorldMapCuboid volume() const { return m_RenderVolume; }
    virtual worldmap::TWorldMapCuboid viewportVisibleVolume() const;
    virtual qint32 viewportLowestFloor() const;
    virtual std::shared_ptr<IWorldMapViewport> viewport() const { return m_pViewport; }
    virtual qint32 topVisibleFloor(const ITopVisibleFloorSource& WorldMapStorage,
                                   const worldmap::TWorldMapCoordinate& Coordinate) const;

private:
    std::shared_ptr<IWorldMapViewport> m_pViewport;
    std::shared_ptr<ITopVisibleFloorSource> m_pWorldMapStorage;
    worldmap::TWorldMapCuboid m_RenderVolume{worldmap::TWorldMapCoordinate(0, 0, 0),
                                             worldmap::TWorldMapExtent(1, 1, 1)};
};

} // namespace quelm::renderer
