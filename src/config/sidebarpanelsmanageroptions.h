/*
 * Holds the order of sidebar panels; equality compares the vectors element by element, so the same
 * panels in a different order are unequal.
 */
#pragma once

#include "config/optionenumerations.h"

#include <vector>

namespace quelm::config
{

struct TSidebarPanelsManagerOptions
{
    std::vector<ESidebarPanel> panelsOrder;

    bool operator==(const TSidebarPanelsManagerOptions& Other) const
    {
        return panelsOrder == Other.panelsOrder;
    }
    bool operator!=(const TSidebarPanelsManagerOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
