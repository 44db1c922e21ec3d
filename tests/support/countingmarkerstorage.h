#pragma once

#include "minimap/minimapmarkerstorage.h"

#include <memory>
#include <vector>

namespace quelm::test
{

// A marker storage that counts the minimap's marker overlay refreshes: each asks for the markers
// in view once.
class TCountingMarkerStorage : public minimap::TMinimapMarkerStorage
{
public:
    std::vector<std::shared_ptr<minimap::TMinimapMarker>>
    markersInVisibleArea(const minimap::TMinimapVisibleArea& Area) const override
    {
        ++m_VisibleQueries;
        return TMinimapMarkerStorage::markersInVisibleArea(Area);
    }

    mutable int m_VisibleQueries = 0;
};

} // namespace quelm::test
