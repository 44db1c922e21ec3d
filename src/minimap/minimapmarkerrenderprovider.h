#pragma once

#include "gamemodel/minimapmarker.h"

#include <memory>
#include <vector>

namespace quelm::minimap
{

class TMinimapMarkerStorage;
class TMinimapVisibleArea;

// The markers the visible area shows, with a margin so that symbols at the edge are drawn.
class TMinimapMarkerRenderProvider
{
public:
    TMinimapMarkerRenderProvider(std::shared_ptr<TMinimapVisibleArea> pVisibleArea,
                                 std::shared_ptr<TMinimapMarkerStorage> pMarkerStorage);
    virtual ~TMinimapMarkerRenderProvider();

    virtual std::vector<std::shared_ptr<TMinimapMarker>> visibleMarkers() const;

private:
    std::shared_ptr<TMinimapVisibleArea> m_pVisibleArea;
    std::shared_ptr<TMinimapMarkerStorage> m_pMarkerStorage;
};

} // namespace quelm::minimap
