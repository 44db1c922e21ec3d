#pragma once

#include "gamemodel/minimapmarker.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace quelm::minimap
{

class TMinimapMarkerStorage;
class TMinimapVisibleArea;

// The markers the visible area shows, with a margin so that symbols at the edge are drawn. A server
// may pin thousands of markers into one view, and every one shown is an item drawn on every frame:
// at most MaximumShownMarkers are shown, the player's own first, then those nearest the view's
// centre.
class TMinimapMarkerRenderProvider
{
public:
    // The panel is about 107 pixels square and a symbol 11: this many symbols cover it several
    // times over at every zoom level.
    static constexpr std::size_t MaximumShownMarkers = 500;

    TMinimapMarkerRenderProvider(std::shared_ptr<TMinimapVisibleArea> pVisibleArea,
                                 std::shared_ptr<TMinimapMarkerStorage> pMarkerStorage);
    virtual ~TMinimapMarkerRenderProvider();

    // In coordinate order.
    virtual std::vector<std::shared_ptr<TMinimapMarker>> visibleMarkers() const;

private:
    std::shared_ptr<TMinimapVisibleArea> m_pVisibleArea;
    std::shared_ptr<TMinimapMarkerStorage> m_pMarkerStorage;
};

} // namespace quelm::minimap
