#pragma once

#include <QtGlobal>

namespace quelm::game
{

// One skill as the server reports it; also the player's speed (value = speed, base value = base
// speed, percent always 0).
struct TSkillValue
{
    quint16 value = 0;
    quint16 baseValue = 0;
    // Progress to the next level, 0 to 100.
    quint16 percent = 0;

    bool operator==(const TSkillValue& Other) const
    {
        return value == Other.value && baseValue == Other.baseValue && percent == Other.percent;
    }
    bool operator!=(const TSkillValue& Other) const { return !(*this == Other); }
};

} // namespace quelm::game
