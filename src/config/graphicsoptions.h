/*
 * Holds the graphics settings as a plain value type whose equality compares every field through
 * one tuple of references, so a change to any single field makes two option sets differ.
 */
#pragma once

#include <cstdint>
#include <tuple>

namespace quelm::config
{

struct TGraphicsOptions
{
    int renderer = 0;
    bool rendererChangeConfirmationRequired = false;
    bool lightEffects = true;
    float ambientLight = 0.25f;
    float levelSeparator = 0.8f;
    bool antialiasing = false;
    bool gameWindowFixedSize = false;
    uint8_t frameRateLimit = 50;
    // Stored inverted in the option file, as noFrameRateLimit.
    bool frameRateLimitEnabled = false;
    bool vSync = true;
    bool borderlessWindow = false;

    // Every field must be listed here; a field left out would be ignored by both == and !=.
    auto tie() const
    {
        return std::tie(renderer, rendererChangeConfirmationRequired, lightEffects, ambientLight,
                        levelSeparator, antialiasing, gameWindowFixedSize, frameRateLimit,
                        frameRateLimitEnabled, vSync, borderlessWindow);
    }
    bool operator==(const TGraphicsOptions& Other) const { return tie() == Other.tie(); }
    bool operator!=(const TGraphicsOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
