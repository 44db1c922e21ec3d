#pragma once

#include <set>
#include <tuple>

namespace quelm::config
{

struct TSkillsWidgetOptions
{
    int contentHeight = 0;
    // Skill codes of the skills widget whose progress bars are hidden.
    std::set<int> invisibleProgressBars;

    bool operator==(const TSkillsWidgetOptions& Other) const
    {
        return std::tie(contentHeight, invisibleProgressBars) ==
               std::tie(Other.contentHeight, Other.invisibleProgressBars);
    }
    bool operator!=(const TSkillsWidgetOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
