/*
 * Holds the battle list widget's stored settings. By default every kind of entry is shown and
 * sorting is by age ascending alone. tie() binds all fields as references, so equality is one
 * tuple comparison over every field.
 */
#pragma once

#include "config/optionenumerations.h"

#include <tuple>
#include <vector>

namespace quelm::config
{

struct TBattleListWidgetOptions
{
    int contentHeight = 0;
    std::vector<EBattleListSortKey> battleListSortOrder{EBattleListSortKey::ByAgeAscending};
    bool showFilters = true;
    bool showPlayers = true;
    bool showNPCs = true;
    bool showMonsters = true;
    bool showNonSkulledPlayers = true;
    bool showPartyMembers = true;

    // A field added to the struct must be added here too, or equality will ignore it.
    auto tie() const
    {
        return std::tie(contentHeight, battleListSortOrder, showFilters, showPlayers, showNPCs, showMonsters,
                        showNonSkulledPlayers, showPartyMembers);
    }
    bool operator==(const TBattleListWidgetOptions& Other) const { return tie() == Other.tie(); }
    bool operator!=(const TBattleListWidgetOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
