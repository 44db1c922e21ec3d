#pragma once

#include <QtGlobal>

namespace quelm::prey
{

// The bonus of an active prey slot; type 4 means no bonus.
struct TPreyBonus
{
    static constexpr qint32 NoBonusType = 4;

    qint32 type = NoBonusType;
    quint16 value = 0;
    quint8 grade = 0;

    bool operator==(const TPreyBonus& Other) const
    {
        return type == Other.type && value == Other.value && grade == Other.grade;
    }
    bool operator!=(const TPreyBonus& Other) const { return !(*this == Other); }
};

} // namespace quelm::prey
