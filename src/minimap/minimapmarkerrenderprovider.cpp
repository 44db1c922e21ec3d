/*
 * Asks the marker storage for the markers in the visible area and returns them as they are when at
 * most MaximumShownMarkers. Otherwise it ranks them, keeps the best MaximumShownMarkers and sorts
 * those back into coordinate order.
 */
#include "minimap/minimapmarkerrenderprovider.h"

#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapvisiblearea.h"

#include <algorithm>
#include <tuple>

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
    auto Markers = m_pMarkerStorage->markersInVisibleArea(*m_pVisibleArea);
    if (Markers.size() <= MaximumShownMarkers)
    {
        return Markers;
    }
    const worldmap::TWorldMapCoordinate Origin = m_pVisibleArea->origin();
    const worldmap::TWorldMapExtent Extent = m_pVisibleArea->extent();
    // The centre is computed in 64 bits so that an origin near the 32-bit limit plus half the
    // extent cannot overflow.
    const qint64 CentreX = qint64(Origin.x) + Extent.x / 2;
    const qint64 CentreY = qint64(Origin.y) + Extent.y / 2;
    // The coordinate decides between equals, so that the same markers stay shown from one refresh
    // to the next.
    const auto Rank = [CentreX, CentreY](const std::shared_ptr<TMinimapMarker>& pMarker)
    {
        const qint64 DeltaX = pMarker->coordinate.x - CentreX;
        const qint64 DeltaY = pMarker->coordinate.y - CentreY;
        // Tuples compare in order: false sorts first, so the player's markers lead, then the
        // squared distance to the centre, then the coordinate. With 600 markers, 10 of them the
        // player's, the 10 are kept plus the 490 nearest of the rest.
        return std::make_tuple(!pMarker->isSetByThePlayer(), DeltaX * DeltaX + DeltaY * DeltaY,
                               pMarker->coordinate);
    };
    // Only partitions: the first MaximumShownMarkers hold the lowest ranks, in no particular
    // order.
    std::nth_element(Markers.begin(), Markers.begin() + std::ptrdiff_t(MaximumShownMarkers), Markers.end(),
                     [&Rank](const auto& pLeft, const auto& pRight) { return Rank(pLeft) < Rank(pRight); });
    Markers.resize(MaximumShownMarkers);
    // Restores the coordinate order that callers receive when no markers are cut.
    std::sort(Markers.begin(), Markers.end(),
              [](const auto& pLeft, const auto& pRight) { return pLeft->coordinate < pRight->coordinate; });
    return Markers;
}

} // namespace quelm::minimap
