/*
 * Holds the VIP widget's height, its sort keys in order and two display switches; equality goes
 * through tie, so the sort vectors must match element by element in order.
 */
#pragma once

#include "config/optionenumerations.h"

#include <tuple>
#include <vector>

namespace quelm::config
{

struct TVipWidgetOptions
{
    int contentHeight = 0;
    std::vector<EVipSortKey> vipSortOrder;
    bool hideOfflineVips = false;
    bool showGrouped = false;

    auto tie() const { return std::tie(contentHeight, vipSortOrder, hideOfflineVips, showGrouped); }
    bool operator==(const TVipWidgetOptions& Other) const { return tie() == Other.tie(); }
    bool operator!=(const TVipWidgetOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
