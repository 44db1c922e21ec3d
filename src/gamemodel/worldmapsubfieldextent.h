#pragma once

#include "shared/extent.h"

namespace quelm::worldmap
{

// An offset inside the map in pixels (x, y) with an elevation (z).
class TWorldMapSubfieldExtent : public ::shared::TExtent
{
public:
    using ::shared::TExtent::TExtent;
    TWorldMapSubfieldExtent() = default;
};

} // namespace quelm::worldmap
