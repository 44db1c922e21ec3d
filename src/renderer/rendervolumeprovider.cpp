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
    // The viewport's volume (x and y in the frame of the centre's floor) cut to the floors
    // Top .. 15; a viewport that ends above Top leaves no floor.
    const worldmap::TWorldMapCuboid Floors =
        m_pViewport->volume().restrictedToFloors(Top, NumberOfFloors - Top);
    const worldmap::TWorldMapExtent Extent(Floors.extent().x, Floors.extent().y,
                                           std::max(0, Floors.extent().z));
    // Seen from the centre's floor, like every storage volume: the origin floor's x and y grow by
    // the centre floor minus the origin floor, so that the centre floor covers the viewport's x
    // and y exactly.
    m_RenderVolume = worldmap::TWorldMapCuboid(Floors.origin().projectedFromFloor(Centre.z), Extent);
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
