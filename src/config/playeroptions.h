/*
 * Holds the combat mode, chase mode and inventory flag as a value type whose equality compares all
 * three; combatMode is a plain int that defaults to 2.
 */
#pragma once

#include <tuple>

namespace quelm::config
{

struct TPlayerOptions
{
    int combatMode = 2;
    bool chaseModeEnabled = true;
    bool minimizeInventory = false;

    bool operator==(const TPlayerOptions& Other) const
    {
        return std::tie(combatMode, chaseModeEnabled, minimizeInventory) ==
               std::tie(Other.combatMode, Other.chaseModeEnabled, Other.minimizeInventory);
    }
    bool operator!=(const TPlayerOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
