#pragma once

#include "config/optionenumerations.h"

#include <vector>

namespace quelm::config
{

struct TSidebarWidgetsManagerOptions
{
    // One entry per sidebar: the optional widgets open in it, in order.
    std::vector<std::vector<ESidebarWidget>> openWidgetsOrderPerSidebar;

    bool operator==(const TSidebarWidgetsManagerOptions& Other) const
    {
        return openWidgetsOrderPerSidebar == Other.openWidgetsOrderPerSidebar;
    }
    bool operator!=(const TSidebarWidgetsManagerOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
