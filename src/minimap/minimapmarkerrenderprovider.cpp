#include "minimap/minimapmarkerrenderprovider.h"

#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapvisiblearea.h"

namespace quelm::minimap
{

TMinimapMarkerRenderProvider::TMinimapMarkerRenderProvider(
    std::shared_ptr<TMinimapVisibleArea> pVisibleArea, std::shared_ptr<TMinimapMarkerStorage> pMarkerStorage)
    : m_pVisibleArea(std::move(pVisibleArea)), m_pMarkerStorage(std::move(pMarkerStorage))
{
}

TMinimapMarkerRenderProvider::~TMinimapMarkerRenderProvider() = default;

std::vector<std::shared_ptr<TMinimapMarker>> TMinimapMarkerRenderProvider::visibleMarkers() const
{
    return m_pMarkerStorage->markersInVisibleArea(*m_pVisibleArea);
}

} // namespace quelm::minimap
