/*
 * Holds the single panel flag as a value type that is compared field by field, with the flag
 * defaulting to false.
 */
#pragma once

namespace quelm::config
{

struct TPanelOptions
{
    bool controllButtonsVisible = false;

    bool operator==(const TPanelOptions& Other) const
    {
        return controllButtonsVisible == Other.controllButtonsVisible;
    }
    bool operator!=(const TPanelOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
