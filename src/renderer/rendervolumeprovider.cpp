#include "renderer/rendervolumeprovider.h"

#include "renderer/itopvisiblefloorsource.h"
#include "renderer/iworldmapviewport.h"

#include <algorithm>

namespace quelm::renderer
{

TRenderVolumeProvider::TRenderVolumeProvider(std::shared_ptr<IWorldMapViewport> pViewport,
                                             std::shared_ptr<ITopVisibleFloorSource> pWorldMapStorage)
    : m_pViewport(std::move(pViewport)), m_pWorldMapStorage(std::move(pWorldMapStorage))
{
}

void TRenderVolumeProvider::update()
{
    const worldmap::TWorldMapCoordinate Centre = m_pViewport->centreField();
    // A floor outside the map from the storage is kept inside it.
    const qint32 Top = std::clamp(topVisibleFloor(*m_pWorldMapStorage, Centre), 0, NumberOfFloors - 1);
    const worldmap::TWorldMapCuboid Viewport = m_pViewport->volume();

    // The viewport's volume cut to the floors Top ... 15, unbounded in x and y.
    const qint32 FirstFloor = std::max(Viewport.origin().z, Top);
    const qint32 EndFloor = std::min(Viewport.end().z, NumberOfFloors);
    const ::shared::TExtent Extent(Viewport.extent().x, Viewport.extent().y,
                                   std::max(0, EndFloor - FirstFloor));

    // Seen from the centre's floor: x and y grow by that floor minus the origin's floor.
    const qint32 Shift = Centre.z - FirstFloor;
    const worldmap::TWorldMapCoordinate Origin(Viewport.origin().x + Shift, Viewport.origin().y + Shift,
                                               FirstFloor);
    m_RenderVolume = worldmap::TWorldMapCuboid(Origin, Extent);
}

worldmap::TWorldMapCuboid TRenderVolumeProvider::viewportVisibleVolume() const
{
    return m_pViewport->visibleVolume();
}

qint32 TRenderVolumeProvider::viewportLowestFloor() const
{
    return viewportVisibleVolume().origin().z;
}

qint32 TRenderVolumeProvider::topVisibleFloor(const ITopVisibleFloorSource& WorldMapStorage,
                                              const worldmap::TWorldMapCoordinate& Coordinate) const
{
    return WorldMapStorage.computeTopVisibleFloor(Coordinate);
}

} // namespace quelm::renderer
