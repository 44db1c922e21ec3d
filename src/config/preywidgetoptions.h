/*
 * Plain option values for the prey widget: one content height, defaulting to 0, with equality and
 * inequality that compare only that height.
 */
#pragma once

namespace quelm::config
{

struct TPreyWidgetOptions
{
    int contentHeight = 0;

    bool operator==(const TPreyWidgetOptions& Other) const { return contentHeight == Other.contentHeight; }
    bool operator!=(const TPreyWidgetOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
