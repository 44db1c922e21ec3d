#pragma once

#include "config/optionenumerations.h"

#include <map>
#include <tuple>
#include <vector>

namespace quelm::config
{

// No column is taller than the client's window, and the options file places a window within 16 bits
// of height, as the window system sizes one: every height the layout keeps is read within this, so
// that a sum of them and a header never overflows.
constexpr int MaximumSidebarHeight = 65535;
// A column is numbered by 8 bits, the last number meaning none.
constexpr int MaximumSidebars = 255;

struct TSidebarWidgetsManagerOptions
{
    // One entry per sidebar: the optional widgets open in it, in order.
    std::vector<std::vector<ESidebarWidget>> openWidgetsOrderPerSidebar;
    // How the columns showed when the layout was saved, so that the next start shows what the last
    // one did: how many of each sidebar's widgets showed (those after them waited for room), how
    // tall each widget last showed with its header, and which widgets the player had minimised. A
    // file without them opens every widget only where it has room, as tall as the player set it.
    std::vector<int> shownWidgetsPerSidebar;
    std::map<ESidebarWidget, int> shownWidgetHeights;
    std::vector<ESidebarWidget> minimisedWidgets;

    bool operator==(const TSidebarWidgetsManagerOptions& Other) const
    {
        return std::tie(openWidgetsOrderPerSidebar, shownWidgetsPerSidebar, shownWidgetHeights,
                        minimisedWidgets) == std::tie(Other.openWidgetsOrderPerSidebar,
                                                      Other.shownWidgetsPerSidebar, Other.shownWidgetHeights,
                                                      Other.minimisedWidgets);
    }
    bool operator!=(const TSidebarWidgetsManagerOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
